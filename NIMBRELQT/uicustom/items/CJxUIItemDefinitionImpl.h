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

class QAction;
class QObject;
class QWidget;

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
  QIcon& GetSmallIcon() override { return m_smallIcon; }
  QIcon& GetLargeIcon() override { return m_largeIcon; }
  CJxString GetSmallIconInfo(CJxString& resource) const override;
  void SetSmallIconInfo(const CJxString& name, const CJxString& resource) override;
  CJxString GetLargeIconInfo(CJxString& resource) const override;
  void SetLargeIconInfo(const CJxString& name, const CJxString& resource) override;
  CJxString GetDescription() const override { return m_description; }
  void SetDescription(const CJxString& description) override { m_description = description; }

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
  QAction* CreateMenuAction();
  // The action of a toolbar button; its command runs after the click has
  // been handled (queued), with the icon of the button size in use.
  QObject* CreateToolbarAction();
  // The list control of a control definition; null for every id that has
  // none.
  QWidget* CreateControl(QWidget* parent, bool preview);
  // The definition an action made here stands for; null for other actions.
  static CJxUIItemDefinitionImpl* FromAction(const QAction* action);

private:
  QAction* MakeAction(bool queued);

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
