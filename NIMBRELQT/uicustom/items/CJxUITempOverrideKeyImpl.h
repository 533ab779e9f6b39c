#pragma once
// A temporary override key: keys that, held down, run one command macro and,
// released, another. Its collection keeps a group's keys in order (that of
// the file and of lookups), owns them from Add to Remove, runtime ones
// aside, and gives "TOK" uids to keys without one.
#include "CJxUICollectionImpl.h"
#include "CJxUIItemImpl.h"
#include <CJxUITempOverrideKey.h>
#include <CJxUITempOverrideKeysCollection.h>
#include <OdArray.h>
#include <QKeySequence>

class CJxUIGroupImpl;
class CJxUIXmlElement;

class CJxUITempOverrideKeyImpl : public CJxUIItemImpl<CJxUITempOverrideKey> {
public:
  explicit CJxUITempOverrideKeyImpl(const CJxString& uid);
  CJxUITempOverrideKeyImpl(const CJxUITempOverrideKeyImpl&) = delete;
  CJxUITempOverrideKeyImpl& operator=(const CJxUITempOverrideKeyImpl&) = delete;

  const CJxString& GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  const CJxString& GetDescription() const override { return m_description; }
  void SetDescription(const CJxString& description) override { m_description = description; }
  const QKeySequence& GetKeySequence() const override { return m_keys; }
  // A key of a group the UI manager holds takes its new keys to the
  // windows at once.
  void SetKeySequence(const QKeySequence& keys) override;
  const CJxString& GetKeyDownMacro() const override { return m_keyDown; }
  void SetKeyDownMacro(const CJxString& macro) override { m_keyDown = macro; }
  const CJxString& GetKeyUpMacro() const override { return m_keyUp; }
  void SetKeyUpMacro(const CJxString& macro) override { m_keyUp = macro; }

  // The "key" element: "uid", "name", "description", "accelerator" (the
  // keys in portable text), "macrodown", "macroup" and, when set,
  // "obsolete".
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& parent) const;
  // A CUI "Override": name, key code, description and the macros of the
  // definitions its "down" and "up" items name.
  bool LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // "name", "description", "accelerator", "macrodown", "macroup" where they
  // differ from the base.
  bool CreateDiff(CJxUIXmlElement& record, const CJxUITempOverrideKeyImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& record);

private:
  CJxString m_name;
  CJxString m_description;
  QKeySequence m_keys;
  CJxString m_keyDown;
  CJxString m_keyUp;
};

class CJxUITempOverrideKeysCollectionImpl
  : public CJxUICollectionImpl<CJxUITempOverrideKeysCollection, CJxUITempOverrideKeyImpl> {
public:
  CJxUITempOverrideKeysCollectionImpl() = default;
  CJxUITempOverrideKeysCollectionImpl(const CJxUITempOverrideKeysCollectionImpl&) = delete;
  CJxUITempOverrideKeysCollectionImpl& operator=(const CJxUITempOverrideKeysCollectionImpl&) = delete;
  ~CJxUITempOverrideKeysCollectionImpl() override;

  // Add, Remove and ApplyDiff place the shortcuts of a group the UI
  // manager holds again.
  bool Add(CJxUITempOverrideKey* key) override;
  // True in every case; the key is handed back, not destroyed.
  bool Remove(CJxUITempOverrideKey* key) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUITempOverrideKey* GetItem(const QKeySequence& keys) const override;
  CJxUITempOverrideKey* GetItem(unsigned int index) const override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"TOK"); }

  CJxUITempOverrideKeyImpl* GetItemImpl(unsigned int index) const;
  // The first key of that uid, or null.
  CJxUITempOverrideKeyImpl* FindByUID(const CJxString& uid) const;

  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& element) const;
  bool LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // Records keyed by "id": "changed" and "added" in this collection's
  // order, then "removed".
  bool CreateDiff(CJxUIXmlElement& container, const CJxUITempOverrideKeysCollectionImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& container);

private:
  OdArray<CJxUITempOverrideKeyImpl*> m_items;
};
