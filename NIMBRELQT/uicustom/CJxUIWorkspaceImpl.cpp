/*
 * Reads, writes and resolves a workspace: its texts, the status bar flag, the dockable windows and
 * the menus and toolbars it shows. The latter exist twice: as pairs of group id and item UID,
 * which are what the file stores, and as live items that belong to the groups. Load reads the
 * pairs and looks the items up through the model hook, so the groups have to be there first; Save
 * goes the other way and then writes the file. The LoadXML and SaveXML overloads work on the pairs
 * alone and need no hook.
 */
#include "CJxUIWorkspaceImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIModelHook.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxMainFrame.h>
#include <CJxReplacingFile.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxUIWorkspaceImpl", text); }

// Shared by reading and writing, so that the attribute names of a reference cannot drift apart.
const QString kGroupId = QStringLiteral("group_id");
const QString kUid = QStringLiteral("uid");

// Null without services or a main frame; the warning in WriteFile copes with that.
QWidget* messageParent()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

} // namespace

CJxUIWorkspaceImpl::CJxUIWorkspaceImpl() = default;

CJxUIWorkspaceImpl::CJxUIWorkspaceImpl(const CJxString& name, const CJxString& fileName)
  : m_name(name), m_fileName(fileName)
{
}

CJxUIWorkspaceImpl::~CJxUIWorkspaceImpl()
{
  // The items are the groups'.
  m_menus.Clear(false);
  m_toolbars.Clear(false);
}

// The collection is synchronized at each call, so callers should come here instead of keeping an
// earlier result. It stays a member of the workspace and is not the caller's to delete.
CJxUIDockableWindowCollection* CJxUIWorkspaceImpl::GetDockableWindows()
{
  m_dockableWindows.Synchronize();
  return &m_dockableWindows;
}

// The element level

bool CJxUIWorkspaceImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl*)
{
  // The sections stand below an inner workspace element that SaveXML adds under the root, which is
  // why they are searched for with FindFirst and not taken as direct children.
  const CJxUIXmlElement* name = element.FindFirst(QStringLiteral("name"));
  m_name = CJxString(name ? name->GetAttribute(QStringLiteral("workspace_name")) : QString());
  const CJxUIXmlElement* description = element.FindFirst(QStringLiteral("description"));
  m_description = CJxString(description ? description->GetAttribute(QStringLiteral("description")) : QString());
  const CJxUIXmlElement* statusBar = element.FindFirst(QStringLiteral("status_bar_visible"));
  const QString status = QStringLiteral("status_bar_visible");
  // Visible is the default: a missing element or attribute gives true. A value that is not a
  // number converts to 0 and so hides the bar, as "0" does.
  SetStatusBarVisible(!statusBar || !statusBar->HasAttribute(status) || statusBar->GetAttribute(status).toInt() != 0);
  m_rootMenus.clear();
  if (const CJxUIXmlElement* menus = element.FindFirst(QStringLiteral("root_menu_items"))) {
    // The first "menu" below, and every "menu" beside it.
    if (const CJxUIXmlElement* first = menus->FindFirst(QStringLiteral("menu")))
      for (const CJxUIXmlElement* menu : first->GetParent()->GetChildElements(QStringLiteral("menu"))) {
        // The list stays empty until the first menu is added, so a sibling standing ahead of it is
        // passed over.
        if (menu != first && m_rootMenus.empty())
          continue;
        m_rootMenus.push_back(Reference(CJxString(menu->GetAttribute(kGroupId)), CJxString(menu->GetAttribute(kUid))));
      }
  }
  m_rootToolbars.clear();
  if (const CJxUIXmlElement* toolbars = element.FindFirst(QStringLiteral("root_toolbar_items")))
    for (const CJxUIXmlElement* toolbar : toolbars->GetChildElements(QStringLiteral("toolbar")))
      m_rootToolbars.push_back(Reference(CJxString(toolbar->GetAttribute(kGroupId)), CJxString(toolbar->GetAttribute(kUid))));
  if (const CJxUIXmlElement* windows = element.FindFirst(QStringLiteral("dockable_windows")))
    m_dockableWindows.LoadXML(*windows);

  // The first state read is kept beside the file, for migrations.
  if (!m_fileName.empty()) {
    // For Drafting.xml the copies are Drafting.bak and Drafting.original. Each is made when its
    // name is still free, so later loads do not overwrite it. This has to come after the fields
    // are read, because CreateBackUp may write out the workspace's present state.
    const QFileInfo info(m_fileName.toQString());
    const QString base = info.absolutePath() + QDir::separator() + info.completeBaseName();
    for (const QString& suffix : {QStringLiteral(".bak"), QStringLiteral(".original")})
      if (!QFileInfo::exists(base + suffix))
        CreateBackUp(CJxString(base + suffix));
  }
  return true;
}

// Appends one workspace element holding the state that LoadXML reads back. Menus and toolbars come
// from the references, not from the live items, so items shown since the last load are missing
// unless Save has refreshed the references.
bool CJxUIWorkspaceImpl::SaveXML(CJxUIXmlElement& element, CJxUIGroupImpl*)
{
  CJxUIXmlElement* workspace = element.AppendElement(QStringLiteral("workspace"));
  workspace->AppendElement(QStringLiteral("name"))->AppendAttribute(QStringLiteral("workspace_name"), m_name.toQString());
  workspace->AppendElement(QStringLiteral("description"))
    ->AppendAttribute(QStringLiteral("description"), m_description.toQString());
  workspace->AppendElement(QStringLiteral("status_bar_visible"))
    ->AppendAttribute(QStringLiteral("status_bar_visible"), m_statusBarVisible ? QStringLiteral("1") : QStringLiteral("0"));
  workspace->AppendElement(QStringLiteral("groups"));
  CJxUIXmlElement* menus = workspace->AppendElement(QStringLiteral("root_menu_items"));
  // Written in list order, which Load follows when it fills the live collections.
  for (const Reference& reference : m_rootMenus) {
    CJxUIXmlElement* menu = menus->AppendElement(QStringLiteral("menu"));
    menu->AppendAttribute(kGroupId, reference.first.toQString());
    menu->AppendAttribute(kUid, reference.second.toQString());
  }
  CJxUIXmlElement* toolbars = workspace->AppendElement(QStringLiteral("root_toolbar_items"));
  for (const Reference& reference : m_rootToolbars) {
    CJxUIXmlElement* toolbar = toolbars->AppendElement(QStringLiteral("toolbar"));
    toolbar->AppendAttribute(kGroupId, reference.first.toQString());
    toolbar->AppendAttribute(kUid, reference.second.toQString());
  }
  m_dockableWindows.SaveXML(*workspace->AppendElement(QStringLiteral("dockable_windows")));
  return true;
}

// Files

bool CJxUIWorkspaceImpl::Load()
{
  if (m_fileName.empty() || !QFileInfo::exists(m_fileName.toQString()))
    return false;
  CJxUIXmlDocument document;
  if (!document.ReadFile(m_fileName.toQString()) || !document.GetRoot())
    return false;
  LoadXML(*document.GetRoot(), nullptr);

  CJxUIModelHook* ui = CJxUIModelHook::Get();
  // False because the groups own the items: the collection lets go of them without deleting them.
  m_menus.Clear(false);
  for (const Reference& reference : m_rootMenus) {
    // With no hook or an unknown group the inner loop does not run and nothing is shown for this
    // reference. The reference itself stays in m_rootMenus, from where Save carries it over.
    CJxUIGroupImpl* group = ui ? ui->GetGroupImplById(reference.first) : nullptr;
    CJxUIMenuItemCollectionImpl* menus = group ? group->GetMenusImpl() : nullptr;
    for (unsigned int i = 0; menus && i < menus->GetCount(); ++i)
      if (menus->GetItemImpl(i)->GetUID() == reference.second) {
        m_menus.Add(menus->GetItemImpl(i));
        break;
      }
  }
  m_toolbars.Clear(false);
  for (const Reference& reference : m_rootToolbars) {
    CJxUIGroupImpl* group = ui ? ui->GetGroupImplById(reference.first) : nullptr;
    CJxUIToolbarItemCollectionImpl* toolbars = group ? group->GetToolbarsImpl() : nullptr;
    for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i)
      if (toolbars->GetItemImpl(i)->GetUID() == reference.second) {
        m_toolbars.Add(toolbars->GetItemImpl(i));
        break;
      }
  }
  return true;
}

// Turns the live items back into references, merges them with those read earlier and writes the
// file. The references are updated even if the write then fails.
bool CJxUIWorkspaceImpl::Save()
{
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  // Finds the group that holds this very item and adds its reference. An item found in no group
  // adds none.
  auto referenceOf = [ui](auto* item, auto collectionOf, OdArray<Reference>& references) {
    if (!ui || !item)
      return;
    // The iterator is the caller's to delete, hence the unique_ptr; false leaves the start-up
    // group out.
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator(false));
    for (; !groups->Done(); groups->Next()) {
      auto* group = dynamic_cast<CJxUIGroupImpl*>(groups->GetItem());
      if (!group)
        continue;
      auto* collection = collectionOf(group);
      for (unsigned int i = 0; i < collection->GetCount(); ++i)
        if (collection->GetItemImpl(i)->GetUID() == item->GetUID()) {
          // An equal UID is not enough, as two groups can hold items with the same one. If the
          // object differs, the search goes on with the next group.
          if (collection->GetItemImpl(i) == item) {
            references.push_back(Reference(group->GetId(), item->GetUID()));
            return;
          }
          break;
        }
    }
  };
  // References to a group that is not there (its file did not read this
  // time) stay where they were, so that the menus and toolbars come back
  // with the group; the others follow the items shown now.
  auto merge = [ui](const OdArray<Reference>& read, const OdArray<Reference>& shown) {
    // Take A1, X1, B1 as read, with group X absent, and B1, A1, C1 as shown. A1's place takes B1,
    // X1 stays, B1's place takes A1 and C1 is appended: B1, X1, A1, C1. If fewer items are shown
    // than read, the spare places of present groups drop out. Without a hook all the read
    // references are kept.
    OdArray<Reference> merged;
    size_t next = 0;
    for (const Reference& reference : read) {
      if (!ui || !ui->GetGroupImplById(reference.first))
        merged.push_back(reference);
      else if (next < shown.size())
        merged.push_back(shown[next++]);
    }
    for (; next < shown.size(); ++next)
      merged.push_back(shown[next]);
    return merged;
  };
  OdArray<Reference> menus, toolbars;
  for (unsigned int i = 0; i < m_menus.GetCount(); ++i)
    referenceOf(m_menus.GetItemImpl(i), [](CJxUIGroupImpl* group) { return group->GetMenusImpl(); }, menus);
  for (unsigned int i = 0; i < m_toolbars.GetCount(); ++i)
    referenceOf(m_toolbars.GetItemImpl(i), [](CJxUIGroupImpl* group) { return group->GetToolbarsImpl(); }, toolbars);
  m_rootMenus = merge(m_rootMenus, menus);
  m_rootToolbars = merge(m_rootToolbars, toolbars);
  return WriteFile(m_fileName, true);
}

// Drops a group's references for good. Without this, Save would go on carrying them, since it
// takes a group that does not answer for one that may come back. The live collections are not
// touched.
void CJxUIWorkspaceImpl::ForgetGroup(const CJxString& groupId)
{
  for (OdArray<Reference>* references : {&m_rootMenus, &m_rootToolbars}) {
    OdArray<Reference> kept;
    for (const Reference& reference : *references)
      if (reference.first != groupId)
        kept.push_back(reference);
    *references = kept;
  }
}

// Reads references and settings from path without looking up any live items; Load does that.
bool CJxUIWorkspaceImpl::LoadXML(const CJxString& path)
{
  // Set before reading, because the element overload derives the names of the backup copies from
  // it. It keeps the new path even when the file then fails to load.
  m_fileName = path;
  CJxUIXmlDocument document;
  if (!document.ReadFile(path.toQString()) || !document.GetRoot())
    return false;
  return LoadXML(*document.GetRoot(), nullptr);
}

// Writes the present references to path without the warning comments and leaves m_fileName as it
// is.
bool CJxUIWorkspaceImpl::SaveXML(const CJxString& path) { return WriteFile(path, false); }

// An empty path gives false without a message; a failed save also warns the user.
bool CJxUIWorkspaceImpl::WriteFile(const CJxString& path, bool comments)
{
  if (path.empty())
    return false;
  CJxUIXmlDocument document;
  if (comments)
    for (const QString& comment : CJxUIXmlDocument::GetXMLWarning())
      document.AddComment(comment);
  // This root and the element SaveXML appends below it have the same name, so the file nests one
  // workspace in another.
  SaveXML(*document.CreateRoot(QStringLiteral("workspace")), nullptr);
  QString error;
  if (document.SaveFile(path.toQString(), &error))
    return true;
  QWidget* parent = messageParent();
  CJxMessageBox::warning(parent, parent ? parent->windowTitle() : QCoreApplication::applicationName(),
                         tr("The workspace file %1 could not be saved: %2\nThe file is kept as it was.")
                           .arg(QDir::toNativeSeparators(path.toQString()), error),
                         QMessageBox::Ok);
  return false;
}

// Adds the menus and toolbars that a CUI workspace names straight to the live collections, without
// clearing them. Groups are found by name here, not by id, and have to be loaded already; an entry
// whose group or UID is not found is skipped. The references are left alone until Save derives
// them from the live items.
bool CJxUIWorkspaceImpl::LoadCUI(const CJxUIXmlElement& element)
{
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  if (const CJxUIXmlElement* root = element.GetFirstChildElement(QStringLiteral("WSPopRoot")))
    for (const CJxUIXmlElement* pop : root->GetChildElements(QStringLiteral("WSPop"))) {
      CJxUIGroupImpl* group = ui ? ui->GetGroupImpl(CJxString(pop->GetAttribute(QStringLiteral("MenuGroup")))) : nullptr;
      CJxUIMenuItemCollectionImpl* menus = group ? group->GetMenusImpl() : nullptr;
      for (unsigned int i = 0; menus && i < menus->GetCount(); ++i)
        if (menus->GetItemImpl(i)->GetUID().toQString() == pop->GetAttribute(QStringLiteral("pUID"))) {
          m_menus.Add(menus->GetItemImpl(i));
          break;
        }
    }
  if (const CJxUIXmlElement* root = element.GetFirstChildElement(QStringLiteral("WSToolbarRoot")))
    for (const CJxUIXmlElement* bar : root->GetChildElements(QStringLiteral("WSToolbar"))) {
      CJxUIGroupImpl* group = ui ? ui->GetGroupImpl(CJxString(bar->GetAttribute(QStringLiteral("MenuGroup")))) : nullptr;
      CJxUIToolbarItemCollectionImpl* toolbars = group ? group->GetToolbarsImpl() : nullptr;
      for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i)
        if (toolbars->GetItemImpl(i)->GetUID().toQString() == bar->GetAttribute(QStringLiteral("pUID"))) {
          m_toolbars.Add(toolbars->GetItemImpl(i));
          break;
        }
    }
  return true;
}

// Prefers the shipped file of the same name to the workspace's own state, so the copy can differ
// from what was just read.
void CJxUIWorkspaceImpl::CreateBackUp(const CJxString& target)
{
  const QString fileName = QFileInfo(QDir::toNativeSeparators(m_fileName.toQString())).fileName();
  // With the program in /opt/app/bin this is /opt/app/Default Files/Workspace.
  const QDir shipped(QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QDir::separator() +
                                     QStringLiteral("../Default Files/Workspace/")));
  if (shipped.exists())
    for (const QString& entry : shipped.entryList(QStringList() << QStringLiteral("*.xml"), QDir::Files, QDir::Unsorted))
      if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
        // The names are compared without regard to case, so the entry's own spelling is used to
        // open it.
        CJxReplacingFile::CopyNew(shipped.filePath(entry), target.toQString());
        return;
      }
  // No shipped file has this name, as with a workspace the user made: the state in memory is
  // written instead.
  WriteFile(target, false);
}

// Removes the file alone. The copies beside it stay, and so does m_fileName, so a later Save would
// create the file again.
void CJxUIWorkspaceImpl::DeleteWorkspaceFile()
{
  if (!m_fileName.empty() && QFile::exists(m_fileName.toQString()))
    QFile::remove(m_fileName.toQString());
}
