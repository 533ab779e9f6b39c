#pragma once
// A shortcut key: a key sequence bound to a command definition of its group.
// Once it has keys (and is not obsolete) it has a shortcut object on every
// accelerator window, named by the keys; the newest binding of a key holds
// the key. Its keys are written in Qt's portable text and read as portable,
// then as native text.
#include "CJxUIItemImpl.h"
#include <CJxUIAccelerator.h>
#include <QKeySequence>
#include <QList>

class CJxUIGroupImpl;
class CJxUIXmlElement;
class QWidget;

class CJxUIAcceleratorImpl : public CJxUIItemImpl<CJxUIAccelerator> {
public:
  explicit CJxUIAcceleratorImpl(const CJxString& uid);
  // The keys leave every window; another binding of the same keys takes
  // them again.
  ~CJxUIAcceleratorImpl() override;
  CJxUIAcceleratorImpl(const CJxUIAcceleratorImpl&) = delete;
  CJxUIAcceleratorImpl& operator=(const CJxUIAcceleratorImpl&) = delete;

  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  // Counts a use of the new definition, gives back the old one's; keys that
  // are placed follow the new definition.
  void SetDefinition(CJxUIItemDefinition* definition) override;
  CJxUIItemDefinition* GetDefinition() const override { return m_definition; }
  const QKeySequence& GetKeySequence() const override { return m_keys; }
  // Places the shortcut objects of the keys on every accelerator window
  // (an obsolete binding only takes the keys' old objects away). Keys whose
  // name would not read back as them (a damaged file's) are none.
  void SetKeySequence(const QKeySequence& keys) override;
  void SetOwnerGroup(CJxUIGroup* group) override;

  // Takes the bindings' shortcut objects of the keys off every accelerator
  // window, whichever binding placed them; a fixed function key left
  // without an object gets its own back.
  static void RemoveKeySequence(const QKeySequence& keys);
  // The windows that carry shortcut objects: the main window, the second
  // command window and, while drawings have windows of their own, the
  // command window, the properties window, the Tool Matrix and the drawing
  // windows.
  static QList<QWidget*> GetAcceleratorWindows();
  // Gives every accelerator window the fixed function keys it has lost.
  static void RestorePredefinedKeys();
  // Keys from their text: portable, else the platform's native text.
  static QKeySequence KeysFromText(const QString& text);

  // The "shortcut" element.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& parent);
  // A "MenuAccelerator" of an imported CUI file; false when its macro names
  // no definition of the group.
  bool LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  bool CreateDiff(CJxUIXmlElement& record, CJxUIAcceleratorImpl* base);
  void ApplyDiff(const CJxUIXmlElement& record);

private:
  static void PlaceKeys(const QKeySequence& keys, CJxUIAcceleratorImpl* binding);

  CJxUIItemDefinition* m_definition = nullptr;
  CJxString m_name;
  QKeySequence m_keys;
};
