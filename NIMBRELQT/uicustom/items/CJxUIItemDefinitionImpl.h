#pragma once
// A command definition: one command of the user interface with its name,
// macro, description, icons and the context that runs it. Items that point
// to it count themselves on it; a counted definition cannot be taken out of
// the groups. It makes the Qt actions through which menus and toolbars run
// it: each carries the definition's address as its data and reaches the
// command window's OnAcceleratorAction when triggered.
#include "CJxUIItemImpl.h"
#include <CJxUIItemDefinition.h>
#include <QIcon>
#include <map>

class QAction;
class QObject;
class QWidget;
class CJxUIXmlElement;

class CJxUIItemDefinitionImpl : public CJxUIItemImpl<CJxUIItemDefinition> {
public:
  CJxUIItemDefinitionImpl(const CJxString& id, CJxUIContext* context);
  // Copies the id, texts, context, icons and icon names; uid, owner, marks
  // and the count of users stay.
  CJxUIItemDefinitionImpl& operator=(const CJxUIItemDefinitionImpl& other);

  void SetID(const CJxString& id) override { m_id = id; }
  CJxString GetId() const override { return m_id; }
  CJxUIContext* GetContext() override { return m_context; }
  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  CJxString GetCommand() const override { return m_command; }
  void SetCommand(const CJxString& command) override;
  // The small icon, loaded on first use; the large one (as it stands) when
  // there is no small one.
  QIcon& GetSmallIcon() override;
  // The large icon, loaded on first use; the small one (loaded if need be)
  // when there is no large one.
  QIcon& GetLargeIcon() override;
  CJxString GetSmallIconInfo(CJxString& resource) const override;
  void SetSmallIconInfo(const CJxString& name, const CJxString& resource) override;
  CJxString GetLargeIconInfo(CJxString& resource) const override;
  void SetLargeIconInfo(const CJxString& name, const CJxString& resource) override;
  CJxString GetDescription() const override { return m_description; }
  void SetDescription(const CJxString& description) override { m_description = description; }

  // The "definition" element: every attribute, "obsolete" only when set. A
  // runtime definition writes nothing (false). "action_Repeat" is written,
  // and kept, without a command.
  bool SaveXML(CJxUIXmlElement& parent);
  bool LoadXML(const CJxUIXmlElement& element);
  // A "MenuMacro" element of an imported CUI file; image names that find no
  // icon are mapped to the application's own images.
  bool LoadCUI(const CJxUIXmlElement& menuMacro);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // Writes into the "changed" record the values that differ from base's;
  // true when it wrote any.
  bool CreateDiff(CJxUIXmlElement& record, CJxUIItemDefinitionImpl* base);
  void ApplyDiff(const CJxUIXmlElement& record);

  // Finds the icon of the name: as a path or resource, in the profile's
  // custom icon folder, in its support folders, without double quotes
  // (which then leave the name), beside the group's file for a name that
  // begins with "~", by its file name in the custom icon folder; else the
  // question-mark image, or none for a name that begins with "No Icon".
  void LoadIcon(QIcon& icon, CJxString& name, CJxString resource);
  void LoadIconResource(const CJxString& resource);
  // The application's own image for an image name of a CUI file
  // ("RCDATA_16_LINE" and the like); any other name comes back as it is.
  static CJxString MapIconName(const CJxString& name);

  void AddRef() { ++m_refs; }
  void DelRef() { --m_refs; }
  int NumRefs() const { return m_refs; }

  // Whether the command needs an open drawing: not for the commands that
  // open or make one (and help, about, quit), nor for the start-up group's.
  bool IsDocumentRequired() const;
  // A plain action: data, connection, large icon, name as tool tip and
  // description as status tip. Parented to the application object.
  QAction* CreateAction();
  // The action of a menu entry: the small icon (else the large one), undo,
  // redo and the in-place editing commands enabled as the drawing allows.
  QAction* CreateMenuAction(QObject* parent = nullptr);
  // The action of a toolbar button; its command runs after the click has
  // been handled (queued), with the icon of the button size in use. Undo,
  // redo and the in-place editing commands get the library's controls.
  QObject* CreateToolbarAction();
  // The list control of a control definition (colour, line type, line
  // weight, layer, plot style, text, dimension, multiline and table style);
  // null for every other id.
  QWidget* CreateControl(QWidget* parent, bool preview);
  // The definition an action made here stands for; null for other actions.
  static CJxUIItemDefinitionImpl* FromAction(const QAction* action);

private:
  QAction* MakeAction(bool queued, QObject* parent = nullptr);

  CJxString m_id;
  CJxString m_name;
  CJxUIContext* m_context;
  CJxString m_command;
  QIcon m_largeIcon;
  QIcon m_smallIcon;
  CJxString m_iconResource;
  CJxString m_largeIconName;
  CJxString m_smallIconName;
  CJxString m_description;
  int m_refs = 0;
};
