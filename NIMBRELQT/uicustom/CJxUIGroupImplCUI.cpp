// Importing a group from a CUI file or from the CUI files of a CUIX archive.
// An archive is read in memory: its entries are never unpacked to disk, and
// only top-level entries with a plain name are looked at.
#include "CJxUIGroupImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxRegularFile.h>
#include <CJxUI.h>
#include <CJxZipReader.h>
#include <QFileInfo>
#include <map>

// Reads the file whole into memory, parses it and hands its root to the element overload. False
// when the read fails, the XML does not parse or there is no root; the group is then unchanged,
// since nothing is stored before that point.
bool CJxUIGroupImpl::LoadCUI(const CJxString& path)
{
  // Bounded as an archive's entries are.
  QByteArray bytes;
  if (!CJxRegularFile::Read(path.toQString(), CJxZipReader::kDefaultLimit, bytes))
    return false;
  CJxUIXmlDocument document;
  if (!document.Read(bytes) || !document.GetRoot())
    return false;
  return LoadCUI(*document.GetRoot());
}

// Adds the element's content to what the group already holds: nothing is cleared first, so
// LoadCUIX can call it once per archive entry. A name found here replaces the earlier one, so
// after several entries the last name read stands.
bool CJxUIGroupImpl::LoadCUI(const CJxUIXmlElement& element)
{
  if (element.GetName().compare(QLatin1String("MenuGroup"), Qt::CaseInsensitive) == 0 &&
      element.HasAttribute(QStringLiteral("Name"))) {
    m_name = CJxString(element.GetAttribute(QStringLiteral("Name")));
  } else if (const CJxUIXmlElement* group = element.FindFirst(QStringLiteral("MenuGroup"))) {
    // A MenuGroup without a Name leaves m_name as it was instead of blanking it.
    if (group->HasAttribute(QStringLiteral("Name")))
      m_name = CJxString(group->GetAttribute(QStringLiteral("Name")));
  }
  // The macros are read before the menu roots, so the group already holds them when it is handed
  // to the section loaders.
  for (const CJxUIXmlElement* macros : element.FindAll(QStringLiteral("MacroGroup")))
    m_definitions.LoadCUI(*macros);
  const std::vector<CJxUIXmlElement*> roots = element.FindAll(QStringLiteral("MenuRoot"));
  // Without any MenuRoot the sections are searched for from the element itself.
  if (roots.empty())
    LoadCUISubGroup(element);
  for (const CJxUIXmlElement* root : roots)
    LoadCUISubGroup(*root);
  return true;
}

// Loads the sections below one root. Each is optional: a missing one leaves its collection
// untouched, and of several with the same name the first found is taken.
void CJxUIGroupImpl::LoadCUISubGroup(const CJxUIXmlElement& element)
{
  if (const CJxUIXmlElement* keys = element.FindFirst(QStringLiteral("AcceleratorRoot")))
    m_accelerators.LoadCUI(*keys, this);
  if (const CJxUIXmlElement* overrides = element.FindFirst(QStringLiteral("OverrideRoot")))
    m_tempOverrideKeys.LoadCUI(*overrides, this);
  // The first four button groups give the plain, Shift, Ctrl and
  // Ctrl+Shift clicks.
  auto buttons = [this, &element](const char* rootName, CJxUIButtonsCollectionImpl* tables) {
    const CJxUIXmlElement* root = element.FindFirst(QString::fromLatin1(rootName));
    if (!root)
      return;
    const std::vector<CJxUIXmlElement*> groups = root->FindAll(QStringLiteral("ButtonGroup"));
    // The position alone picks the table. With six groups the last two are left out; with two,
    // tables[2] and tables[3] stay as they were.
    for (size_t i = 0; i < groups.size() && i < 4; ++i)
      tables[i].LoadCUI(*groups[i], this);
  };
  buttons("MouseButtonRoot", m_mouseClicks);
  buttons("DigitizerButtonRoot", m_tabletClicks);
  if (const CJxUIXmlElement* menus = element.FindFirst(QStringLiteral("PopMenuRoot")))
    LoadMenus(*menus);
  if (const CJxUIXmlElement* toolbars = element.FindFirst(QStringLiteral("ToolbarRoot")))
    LoadToolbars(*toolbars);
  if (const CJxUIXmlElement* tablets = element.FindFirst(QStringLiteral("TabletMenuRoot")))
    m_tabletMenus.LoadCUI(*tablets, this);
  if (const CJxUIXmlElement* actions = element.FindFirst(QStringLiteral("DoubleClickRoot")))
    m_doubleClickActions.LoadCUI(*actions, this);
}

// One alias from POP1 to POP499, in any letter case, makes the menu an ordinary one. "pop12" gives
// 12 and so false; "POP0", "POP500", "POP" and "FILE" do not count, and a menu with just such
// aliases is a context menu.
bool CJxUIGroupImpl::IsContextMenu(const OdArray<CJxString>& aliases)
{
  bool context = true;
  for (const CJxString& alias : aliases) {
    const QString text = alias.toQString();
    if (text.left(3).compare(QLatin1String("POP"), Qt::CaseInsensitive) != 0)
      continue;
    bool ok = false;
    const int number = text.mid(3).toInt(&ok);
    if (ok && number > 0 && number < 500)
      context = false;
  }
  return context;
}

void CJxUIGroupImpl::LoadMenus(const CJxUIXmlElement& root)
{
  // The menus without alias are the sub-menus others refer to: they wait in
  // a pool of their own until the references are resolved.
  CJxUIMenuItemCollectionImpl pool;
  for (const CJxUIXmlElement* child : root.GetChildElements(QStringLiteral("PopMenu"))) {
    CJxUI* ui = JxGetUI();
    auto* menu = static_cast<CJxUIMenuItemImpl*>(
      ui ? ui->CreateMenuItem(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString())
         : new CJxUIMenuItemImpl(CJxUI::kMenuItem, CJxString(), CJxString(), CJxString()));
    menu->LoadPopItem(*child, this);
    const OdArray<CJxString>& aliases = menu->GetAliases();
    // The empty list has to be tested first, because IsContextMenu answers true for it and the
    // sub-menus would land among the context menus.
    CJxUIMenuItemCollectionImpl& target = aliases.empty() ? pool : IsContextMenu(aliases) ? m_contextMenus : m_menus;
    if (target.Add(menu))
      continue;
    // A menu the collection refused still belongs to this loop and is released the way it was
    // made: through the manager if that created it, otherwise by delete.
    if (ui)
      ui->DestroyMenuItem(menu);
    else
      delete menu;
  }
  // References are resolved after the whole root is read, so a menu can refer to a sub-menu that
  // stands later in the file.
  for (unsigned int i = 0; i < m_contextMenus.GetCount(); ++i)
    m_contextMenus.GetItemImpl(i)->ResolveReferences(pool);
  for (unsigned int i = 0; i < m_menus.GetCount(); ++i)
    m_menus.GetItemImpl(i)->ResolveReferences(pool);
  // The pool has to stay filled until both loops above are done, as each looks its references up
  // in it.
  pool.Clear(true);
}

void CJxUIGroupImpl::LoadToolbars(const CJxUIXmlElement& root)
{
  for (const CJxUIXmlElement* child : root.GetChildElements(QStringLiteral("Toolbar"))) {
    CJxUI* ui = JxGetUI();
    auto* toolbar = static_cast<CJxUIToolbarItemImpl*>(ui ? ui->CreateToolbarItem(CJxUI::kToolbarButton, CJxString())
                                                          : new CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString()));
    toolbar->LoadToolbar(*child, this);
    if (m_toolbars.Add(toolbar))
      continue;
    if (ui)
      ui->DestroyToolbarItem(toolbar);
    else
      delete toolbar;
  }
  // A flyout names the toolbar it opens by an alias; a later toolbar of the
  // same alias wins.
  std::map<CJxString, CJxString> uids;
  // The map is built from all the group's toolbars, those of earlier CUI files included, and
  // before any flyout is looked at, so a flyout may name a toolbar that follows it.
  for (unsigned int i = 0; i < m_toolbars.GetCount(); ++i) {
    CJxUIToolbarItemImpl* toolbar = m_toolbars.GetItemImpl(i);
    for (const CJxString& alias : toolbar->GetAliases())
      uids[alias] = toolbar->GetUID();
  }
  for (unsigned int i = 0; i < m_toolbars.GetCount(); ++i) {
    CJxUIToolbarItemCollectionImpl* children = m_toolbars.GetItemImpl(i)->GetChildrenImpl();
    for (unsigned int j = 0; j < children->GetCount(); ++j) {
      CJxUIToolbarItemImpl* child = children->GetItemImpl(j);
      if (child->GetType() != CJxUI::kToolbarFlyout)
        continue;
      // Until here the flyout ID is the alias read from the file. If a toolbar with alias "TB_X"
      // has the UID "U1", a flyout holding "TB_X" now holds "U1"; an ID that matches no alias is
      // left alone.
      auto found = uids.find(child->GetFlyoutID());
      if (found != uids.end())
        child->SetFlyoutID(found->second);
    }
  }
}

// Merges the CUI entries of the archive into this group, in archive order. False means there is no
// current profile; an archive that cannot be read, or holds no usable entry, adds nothing and
// still gives true.
bool CJxUIGroupImpl::LoadCUIX(const CJxString& path)
{
  if (!CJxProfileManagerImpl::GetServicesCurrentProfile())
    return false;
  CJxZipReader archive(path.toQString());
  for (int i = 0; archive.isReadable() && i < archive.count(); ++i) {
    const CJxZipReader::EntryInfo info = archive.entryInfoAt(i);
    // A file of a sub-folder is not taken, nor a name that would leave the
    // archive's own folder.
    if (info.isDir || info.isSymLink || !CJxZipReader::IsSafeEntryName(info.filePath) ||
        info.filePath.contains(QLatin1Char('/')) || info.filePath.contains(QLatin1Char('\\')))
      continue;
    if (QFileInfo(info.filePath).suffix().compare(QLatin1String("cui"), Qt::CaseInsensitive) != 0)
      continue;
    // Empty data is passed over, and an entry that does not parse is skipped below without
    // stopping the rest.
    const QByteArray data = archive.fileData(info.filePath);
    if (data.isEmpty())
      continue;
    CJxUIXmlDocument document;
    if (document.Read(data) && document.GetRoot())
      LoadCUI(*document.GetRoot());
  }
  archive.close();
  return true;
}
