/*
 * Keeps one QMenu that lists the open drawings, then New and Open, then the recent files. The
 * single object is made on demand and hooked to the document manager; each document callback
 * rebuilds the whole menu through update, with the CJxUIImpl that an earlier update stored. Until
 * one update has found a workspace with menus, the callbacks do nothing. New and Open are created
 * before the old entries are cleared but appended after the drawings, so update has to look after
 * them in between.
 */
#include "CJxDockMenu.h"
#include "CJxOpenedDocumentAction.h"
#include "CJxRecentFileAction.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRecentFiles.h>
#include <CJxSystemServices.h>
#include <CJxUIMenuItem.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIWorkspace.h>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

CJxUIImplDockMenu* CJxUIImplDockMenu::m_instance = nullptr;

CJxUIImplDockMenu::CJxUIImplDockMenu() : m_dockMenu(new QMenu) {}

CJxUIImplDockMenu* CJxUIImplDockMenu::instance()
{
  // Registration is tried once, on the first call: later calls find m_instance set and skip this
  // block, so the document manager has to exist by then for the callbacks to arrive.
  if (!m_instance) {
    m_instance = new CJxUIImplDockMenu;
    CJxSystemServices* services = GetJxSystemServices();
    if (CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr)
      documents->AddReactor(m_instance);
  }
  return m_instance;
}

void CJxUIImplDockMenu::DocumentCreated(CJxDocument*)
{
  if (m_ui)
    update(m_ui);
}

void CJxUIImplDockMenu::DocumentDestroyed(CJxDocument*, const CJxString&)
{
  if (m_ui)
    update(m_ui);
}

void CJxUIImplDockMenu::DocumentActivated(CJxDocument*)
{
  if (m_ui)
    update(m_ui);
}

void CJxUIImplDockMenu::update(CJxUIImpl* ui)
{
  // If a link of this chain is missing, the old menu and the stored m_ui stay as they were, since
  // nothing is touched before menus is known.
  CJxUIWorkspace* workspace = ui ? ui->GetCurrentWorkspace() : nullptr;
  CJxUIMenuItemCollection* menus = workspace ? workspace->GetMenus() : nullptr;
  if (!menus)
    return;
  m_ui = ui;

  // New and Open as the File menu has them; the last of each counts.
  QAction* newAction = nullptr;
  QAction* openAction = nullptr;
  CJxUIMenuItem* file = nullptr;
  for (unsigned int i = 0; i < menus->GetCount() && !file; ++i)
    if (CJxUIMenuItem* item = menus->GetItem(i))
      if (item->GetUID() == CJxString(L"ID_MnFile"))
        file = item;
  CJxUIMenuItemCollection* children = file ? file->GetChildren() : nullptr;
  for (unsigned int i = 0; children && i < children->GetCount(); ++i) {
    CJxUIMenuItem* child = children->GetItem(i);
    auto* definition = child ? dynamic_cast<CJxUIItemDefinitionImpl*>(child->GetDefinition()) : nullptr;
    if (!definition)
      continue;
    QAction** slot = definition->GetId() == CJxString(L"ID_NEW")    ? &newAction
                     : definition->GetId() == CJxString(L"ID_OPEN") ? &openAction
                                                                     : nullptr;
    if (!slot)
      continue;
    // A second ID_NEW replaces the action made for the first; when there was none yet, *slot is
    // null and the delete does nothing.
    delete *slot;
    *slot = definition->CreateMenuAction();
    if (*slot) {
      // The menu owns what it shows.
      (*slot)->setParent(m_dockMenu);
      if ((*slot)->text().isEmpty())
        (*slot)->setText(child->GetName().toQString());
    }
  }

  // QMenu::clear deletes the actions that the menu both owns and lists. The fresh New and Open
  // have the menu as parent but are not listed yet, so they survive.
  m_dockMenu->clear();
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  bool complete = true;
  if (documents) {
    CJxDocument* active = documents->GetActiveDocument();
    for (CJxDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step()) {
      CJxDocument* document = it->Document();
      CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
      // A document without a database ends the rebuild: the drawings added so far stay, while New,
      // Open and the recent files are left out.
      if (!database) {
        complete = false;
        break;
      }
      CJxFileData* data = database->GetFileData();
      QString label = data ? data->GetFileName().toQString() : QString();
      // For /work/plan.dwg the last slash is at 5, so mid(6) leaves plan.dwg; a name without a
      // slash gives -1 + 1 = 0 and stays whole.
      label = label.mid(label.lastIndexOf(QLatin1Char('/')) + 1);
      if (data && data->IsReadOnly())
        label += QCoreApplication::translate("CJxUIMenuItemImpl", " - Read Only");
      auto* action = new CJxOpenedDocumentAction(CJxString(label), document);
      action->setParent(m_dockMenu);
      if (QWidget* window = document->GetDocumentWindow()) {
        // Minimised is the drawing window itself or the frame the user
        // minimises: its sub-window in the area, or its own top-level window.
        QWidget* frame = window->parentWidget();
        const bool minimized = window->isMinimized() || (frame && frame->isMinimized());
        action->setCheckable(true);
        action->setChecked(!minimized && document == active);
      }
      m_dockMenu->addAction(action);
    }
  }
  if (!complete) {
    // Not listed in the menu, these two would escape the next clear and pile up as its children.
    delete newAction;
    delete openAction;
    return;
  }
  if (!m_dockMenu->isEmpty())
    m_dockMenu->addSeparator();
  if (newAction)
    m_dockMenu->addAction(newAction);
  if (openAction)
    m_dockMenu->addAction(openAction);

  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* fixed = profiles ? profiles->ProfileGetFixed() : nullptr;
  CJxRecentFiles* recent = fixed ? fixed->GetRecentFiles() : nullptr;
  const std::vector<CJxString> names = recent ? recent->GetFileNames() : std::vector<CJxString>();
  if (!names.empty()) {
    QMenu* submenu = m_dockMenu->addMenu(QCoreApplication::translate("QObject", "Open Recent"));
    for (const CJxString& name : names) {
      // The label gets the platform's separators; the action also receives the name as the list
      // holds it.
      auto* action = new CJxRecentFileAction(CJxString(QDir::toNativeSeparators(name.toQString())), name);
      action->setParent(submenu);
      submenu->addAction(action);
    }
  }
  // This platform has no dock menu to hand it to.
}
