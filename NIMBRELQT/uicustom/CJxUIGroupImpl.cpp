#include "CJxUIGroupImpl.h"
#include "CJxMNPFileParser.h"
#include "CJxSystemFilesImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include "CJxMNIFileParser.h"
#include "CJxMNUFileParser.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIModelHook.h"
#include "CJxUIToolbarItemImpl.h"
#include "JxUIManager.h"
#include <CJxFile.h>
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxXmlReader.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxResources.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxUIGroupImpl", text); }

// The comment by which the XML form of an imported file names that file.
const QString kImportedFrom = QStringLiteral(" imported from: ");

// The containers of the button collections, in the order of the file: the
// mouse buttons before the tablet menus, the tablet buttons after them.
const char* const kMouseKeys[] = {"mouse_clicks", "mouse_shift_clicks", "mouse_ctrl_clicks",
                                  "mouse_ctrl_shift_clicks"};
const char* const kTabletKeys[] = {"tablet_clicks", "tablet_shift_clicks", "tablet_ctrl_clicks",
                                   "tablet_ctrl_shift_clicks"};

// Archives are read only while the resources allow them and DEBUGMODE's
// bit 0x40000000 is clear.
bool archivesAllowed()
{
  CJxResources* resources = GetJxResources();
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return !(resources && !resources->IsCUIXImportAllowed()) && !(host && (host->getDEBUGMODE() & 0x40000000));
}

QWidget* messageParent()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

QString messageTitle()
{
  QWidget* parent = messageParent();
  return parent ? parent->windowTitle() : QCoreApplication::applicationName();
}

} // namespace

CJxUIGroupImpl::CJxUIGroupImpl() { Initialize(true); }

CJxUIGroupImpl::CJxUIGroupImpl(const CJxString& name, const CJxString& fileName) : m_name(name), m_fileName(fileName)
{
  Initialize(false);
}

void CJxUIGroupImpl::Initialize(bool contextMenusAreMembers)
{
  m_id = JxCreateUniqueID();
  m_definitions.SetOwnerGroup(this);
  m_menus.SetOwnerGroup(this);
  m_toolbars.SetOwnerGroup(this);
  m_contextMenus.SetOwnerGroup(this);
  m_accelerators.SetOwnerGroup(this);
  m_doubleClickActions.SetOwnerGroup(this);
  for (CJxUIButtonsCollectionImpl& buttons : m_mouseClicks)
    buttons.SetOwnerGroup(this);
  for (CJxUIButtonsCollectionImpl& buttons : m_tabletClicks)
    buttons.SetOwnerGroup(this);
  m_tabletMenus.SetOwnerGroup(this);
  m_tempOverrideKeys.SetOwnerGroup(this);
  m_imageItems.SetOwnerGroup(this);
  m_menus.SetIsGroupMember(true);
  m_toolbars.SetIsGroupMember(true);
  m_contextMenus.SetIsGroupMember(contextMenusAreMembers);
  std::fill(std::begin(m_uidCounters), std::end(m_uidCounters), 1);
}

CJxUIGroupImpl::~CJxUIGroupImpl()
{
  // The middle button's use of its definition ends with the group; the
  // definition goes with the definitions, after every item.
  m_middleButtonAction = nullptr;
}

CJxUIItemDefinition* CJxUIGroupImpl::GetMiddleButtonDoubleClickAction() { return m_middleButtonAction; }

void CJxUIGroupImpl::SetMiddleButtonDoubleClickAction(CJxUIItemDefinition* definition)
{
  if (m_middleButtonAction)
    m_middleButtonAction->DelRef();
  m_middleButtonAction = dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
  if (m_middleButtonAction)
    m_middleButtonAction->AddRef();
}

void CJxUIGroupImpl::AddPartialFile(const CJxString& file)
{
  if (std::find(m_partialFiles.begin(), m_partialFiles.end(), file) == m_partialFiles.end())
    m_partialFiles.push_back(file);
}

void CJxUIGroupImpl::RemovePartialFile(const CJxString& file)
{
  auto it = std::find(m_partialFiles.begin(), m_partialFiles.end(), file);
  if (it != m_partialFiles.end())
    m_partialFiles.erase(it);
}

CJxUIMenuItem* CJxUIGroupImpl::ResolveAlias(const CJxString& name) const
{
  CJxString key = name;
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos)
    key = name.mid(dot + 1);
  auto it = m_aliases.find(key);
  return it == m_aliases.end() ? nullptr : it->second;
}

// The file

bool CJxUIGroupImpl::Load(const CJxString& path)
{
  const QFileInfo info(path.toQString());
  if (!info.exists())
    return false;
  m_xmlPath = path;
  const QString suffix = info.suffix();
  if (suffix.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
    return LoadXML(path);
  // A pipe or a device is no file of any format: nothing is read from it.
  if (!info.isFile()) {
    m_loadFailed = true;
    return false;
  }
  // A refused archive brings nothing, not even the group file an earlier
  // import of it wrote.
  if (suffix.compare(QLatin1String("cuix"), Qt::CaseInsensitive) == 0 && !archivesAllowed()) {
    m_loadFailed = true;
    return false;
  }
  // "a.b.cui" gives "a.b.xml": two files of one base name never share one.
  const QString form = info.path() + QDir::separator() + info.completeBaseName() + QStringLiteral(".xml");
  const CJxString fileName = m_fileName;
  m_fileName = CJxString(form);
  m_xmlPath = m_fileName;
  bool loaded = false;
  // The group file an import of this file wrote beside it holds the group as
  // it has been kept since: its id, by which workspaces name its menus and
  // toolbars, and the changes made to it. It is read in place of the file
  // unless the file changed after it was written.
  const QFileInfo written(form);
  CJxUIXmlDocument kept;
  if (written.isFile() && !written.isSymLink() && written.lastModified() >= info.lastModified() &&
      kept.ReadFile(form) && kept.GetComments().contains(kImportedFrom + info.fileName())) {
    loaded = LoadReadXML(m_xmlPath, kept, true);
    if (loaded)
      if (CJxUIModelHook* hook = CJxUIModelHook::Get())
        if (CJxUIGroupImpl* other = hook->GetGroupImpl(m_name))
          loaded = other == this;
    if (loaded)
      return true;
    m_loadFailed = true;
    m_fileName = fileName;
    m_xmlPath = path;
    return false;
  }
  // A loader that succeeds answers true though the file brought nothing
  // (an empty group, an archive without a CUI file at its top): the group
  // is written beside the file all the same.
  loaded = Import(info.filePath(), suffix.toLower());
  // A second file of a group the manager holds brings nothing.
  if (loaded)
    if (CJxUIModelHook* hook = CJxUIModelHook::Get())
      if (CJxUIGroupImpl* other = hook->GetGroupImpl(m_name))
        loaded = other == this;
  if (!loaded) {
    // Nothing is written in the group's name at the exit, and it claims no
    // group file beside the file: that may be another group's own.
    m_loadFailed = true;
    m_fileName = fileName;
    m_xmlPath = path;
    return false;
  }
  m_importedFrom = info.fileName();
  NameImportedItems();
  if (QFileInfo(form).isFile() && !QFileInfo(form).isSymLink()) {
    // A file of that name that an import of this file did not write is
    // someone's own: it is kept aside first. A link there is no one's file:
    // the save replaces it, and what it names is neither read nor copied.
    CJxUIXmlDocument existing;
    const bool ours = existing.ReadFile(form) && existing.GetComments().contains(kImportedFrom + m_importedFrom);
    if (ours) {
      // The file changed since: the group read anew keeps its id.
      const CJxUIXmlElement* group = existing.GetRoot() ? existing.GetRoot()->FindFirst(QStringLiteral("group")) : nullptr;
      if (group && !group->GetAttribute(QStringLiteral("id")).isEmpty())
        m_id = CJxString(group->GetAttribute(QStringLiteral("id")));
    } else {
      // Copied only from a regular file of its own, so a pipe in its place
      // cannot stop the load; what is no regular file is not kept. The copy
      // replaces whatever stands at its name: a link there (to the user's
      // own file, say) goes, and the file it names is neither read nor
      // written.
      QByteArray bytes;
      QString error;
      const QString aside = form + QStringLiteral(".bak");
      if (CJxRegularFile::ReadOwn(form, CJxXmlReader::kMaxFileBytes, bytes, &error) &&
          !CJxReplacingFile::Write(aside, bytes, &error))
        qWarning("The file %s could not be kept as %s: %s", qPrintable(QDir::toNativeSeparators(form)),
                 qPrintable(QDir::toNativeSeparators(aside)), qPrintable(error));
    }
  }
  SaveXML(m_xmlPath);
  return true;
}

bool CJxUIGroupImpl::Import(const QString& path, const QString& suffix)
{
  const CJxString file(path);
  if (suffix == QLatin1String("cui"))
    return LoadCUI(file);
  if (suffix == QLatin1String("cuix"))
    return archivesAllowed() && LoadCUIX(file);
  if (suffix == QLatin1String("mnu") || suffix == QLatin1String("mns"))
    return CJxMNUFileParser(this).LoadFile(file, false);
  if (suffix == QLatin1String("mni"))
    return CJxMNIFileParser(this).LoadFile(file, false);
  if (suffix == QLatin1String("mnp")) {
    // A palette file: the group is named after the file.
    if (m_name.empty())
      m_name = CJxString(QFileInfo(path).baseName());
    return CJxMNPFileParser().LoadFile(file, this);
  }
  return false;
}

void CJxUIGroupImpl::NameImportedItems()
{
  // Entries an import made without uid, and the later ones of entries that
  // share one, get uids none of the others has, as a group file read gives
  // them: the file written then reads back the same.
  std::set<CJxString> used;
  std::function<void(CJxUIMenuItemCollectionImpl*)> menuUids = [&](CJxUIMenuItemCollectionImpl* items) {
    for (unsigned int i = 0; i < items->GetCount(); ++i) {
      used.insert(items->GetItemImpl(i)->GetUID());
      menuUids(items->GetItemImpl(i)->GetChildrenImpl());
    }
  };
  menuUids(&m_menus);
  menuUids(&m_contextMenus);
  for (unsigned int i = 0; i < m_toolbars.GetCount(); ++i) {
    used.insert(m_toolbars.GetItemImpl(i)->GetUID());
    for (unsigned int j = 0; j < m_toolbars.GetItemImpl(i)->GetChildrenImpl()->GetCount(); ++j)
      used.insert(m_toolbars.GetItemImpl(i)->GetChildrenImpl()->GetItemImpl(j)->GetUID());
  }
  std::function<void(CJxUIImageItemCollectionImpl*)> imageUids = [&](CJxUIImageItemCollectionImpl* items) {
    for (unsigned int i = 0; i < items->GetCount(); ++i) {
      used.insert(items->GetItemImpl(i)->GetUID());
      imageUids(items->GetItemImpl(i)->GetChildrenImpl());
    }
  };
  imageUids(&m_imageItems);
  for (unsigned int i = 0; i < m_accelerators.GetCount(); ++i)
    used.insert(m_accelerators.GetItemImpl(i)->GetUID());
  for (unsigned int i = 0; i < m_doubleClickActions.GetCount(); ++i)
    used.insert(m_doubleClickActions.GetItem(i)->GetUID());
  for (unsigned int i = 0; i < m_tempOverrideKeys.GetCount(); ++i)
    used.insert(m_tempOverrideKeys.GetItemImpl(i)->GetUID());
  for (int k = 0; k < 4; ++k)
    for (CJxUIButtonsCollectionImpl* buttons : {&m_mouseClicks[k], &m_tabletClicks[k]})
      for (unsigned int i = 0; i < buttons->GetCount(); ++i)
        used.insert(buttons->GetItem(i)->GetUID());

  std::map<int, std::set<CJxString>> seen;
  // The item's uid, or a fresh one when it has none or an earlier item of
  // its kind has it.
  auto settle = [&](CounterKind kind, const wchar_t* prefix, CJxString uid) {
    if (uid.empty() || seen[kind].count(uid)) {
      do
        uid = CJxString(prefix) + CJxString(QStringLiteral("_%1").arg(m_uidCounters[kind]++));
      while (used.count(uid));
      used.insert(uid);
    }
    seen[kind].insert(uid);
    return uid;
  };
  std::function<void(CJxUIMenuItemCollectionImpl*)> nameMenus = [&](CJxUIMenuItemCollectionImpl* items) {
    for (unsigned int i = 0; i < items->GetCount(); ++i) {
      // A separator takes no uid; one that bears a uid (a nameless menu)
      // keeps it only while no earlier entry has it, as when read.
      CJxUIMenuItemImpl* item = items->GetItemImpl(i);
      if (!item->IsSeparator() || !item->GetUID().empty())
        item->SetUID(settle(kMenuItems, L"PMI", item->GetUID()));
      nameMenus(item->GetChildrenImpl());
    }
  };
  nameMenus(&m_menus);
  nameMenus(&m_contextMenus);
  for (unsigned int i = 0; i < m_toolbars.GetCount(); ++i) {
    CJxUIToolbarItemImpl* toolbar = m_toolbars.GetItemImpl(i);
    const CJxString uid = settle(kToolbarItems, L"TTB", toolbar->GetUID());
    if (uid != toolbar->GetUID()) {
      toolbar->SetUID(uid);
      toolbar->SetObjectName(m_id + CJxString(L"_") + uid);
    }
    CJxUIToolbarItemCollectionImpl* buttons = toolbar->GetChildrenImpl();
    for (unsigned int j = 0; j < buttons->GetCount(); ++j)
      if (!buttons->GetItemImpl(j)->IsSeparator() || !buttons->GetItemImpl(j)->GetUID().empty())
        buttons->GetItemImpl(j)->SetUID(settle(kToolbarItems, L"TTB", buttons->GetItemImpl(j)->GetUID()));
  }
  std::function<void(CJxUIImageItemCollectionImpl*)> nameImages = [&](CJxUIImageItemCollectionImpl* items) {
    for (unsigned int i = 0; i < items->GetCount(); ++i) {
      CJxUIImageItemImpl* item = items->GetItemImpl(i);
      if (!item->IsSeparator() || !item->GetUID().empty())
        item->SetUID(settle(kImageItems, L"IMI", item->GetUID()));
      nameImages(item->GetChildrenImpl());
    }
  };
  nameImages(&m_imageItems);
  for (unsigned int i = 0; i < m_accelerators.GetCount(); ++i)
    m_accelerators.GetItemImpl(i)->SetUID(settle(kAccelerators, L"MA", m_accelerators.GetItemImpl(i)->GetUID()));
  for (unsigned int i = 0; i < m_doubleClickActions.GetCount(); ++i)
    m_doubleClickActions.GetItem(i)->SetUID(
      settle(kDoubleClickActions, L"DCA", m_doubleClickActions.GetItem(i)->GetUID()));
  for (unsigned int i = 0; i < m_tempOverrideKeys.GetCount(); ++i)
    m_tempOverrideKeys.GetItemImpl(i)->SetUID(
      settle(kTempOverrideKeys, L"TOK", m_tempOverrideKeys.GetItemImpl(i)->GetUID()));
  for (int k = 0; k < 4; ++k)
    for (CJxUIButtonsCollectionImpl* buttons : {&m_mouseClicks[k], &m_tabletClicks[k]})
      for (unsigned int i = 0; i < buttons->GetCount(); ++i)
        buttons->GetItem(i)->SetUID(settle(kButtons, L"MB", buttons->GetItem(i)->GetUID()));
}

bool CJxUIGroupImpl::IsEmpty() const
{
  if (m_definitions.GetCount() || m_menus.GetCount() || m_toolbars.GetCount() || m_contextMenus.GetCount() ||
      m_accelerators.GetCount() || m_doubleClickActions.GetCount() || m_tabletMenus.GetCount() ||
      m_tempOverrideKeys.GetCount() || m_imageItems.GetCount())
    return false;
  for (int i = 0; i < 4; ++i)
    if (m_mouseClicks[i].GetCount() || m_tabletClicks[i].GetCount())
      return false;
  return true;
}

bool CJxUIGroupImpl::LoadXML(const CJxString& path)
{
  CJxUIXmlDocument document;
  const bool read = document.ReadFile(path.toQString());
  return LoadReadXML(path, document, read);
}

bool CJxUIGroupImpl::LoadReadXML(const CJxString& path, const CJxUIXmlDocument& document, bool read)
{
  if (!read) {
    m_loadFailed = true;
    const QString text = tr("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                           .arg(document.GetErrorMessage())
                           .arg(document.GetErrorLine())
                           .arg(document.GetErrorColumn())
                           .arg(path.toQString());
    CJxMessageBox::warning(messageParent(), messageTitle(), text, QMessageBox::Ok);
    return false;
  }
  for (const QString& comment : document.GetComments())
    if (comment.startsWith(kImportedFrom))
      m_importedFrom = comment.mid(kImportedFrom.size());
  const bool loaded = document.GetRoot() && LoadXML(*document.GetRoot());
  if (!loaded)
    m_loadFailed = true;
  if (loaded && IsPredefinedGroup(path)) {
    const QFileInfo info(path.toQString());
    const QString base = info.absolutePath() + QDir::separator() + info.completeBaseName();
    CreateBackUp(CJxString(base + QStringLiteral(".bak")));
    CreateBackUp(CJxString(base + QStringLiteral(".original")));
  }
  return loaded;
}

bool CJxUIGroupImpl::LoadXML(const CJxUIXmlElement& element)
{
  struct Loading {
    CJxUIGroupImpl& group;
    explicit Loading(CJxUIGroupImpl& g) : group(g) { group.m_loading = true; }
    ~Loading()
    {
      group.m_loading = false;
      group.m_loadedUids.clear();
      group.m_fileUids.clear();
    }
  } loading(*this);

  if (const CJxUIXmlElement* list = element.FindFirst(QStringLiteral("partial_file_list")))
    for (const CJxUIXmlElement* partial : list->GetChildElements(QStringLiteral("partial_file")))
      m_partialFiles.push_back(CJxString(partial->GetAttribute(QStringLiteral("file_name"))));
  const CJxUIXmlElement* group = element.FindFirst(QStringLiteral("group"));
  if (!group) {
    // A file without a group holds none of the collections.
    m_name = CJxString();
    m_id = CJxString();
    return true;
  }
  m_name = CJxString(group->GetAttribute(QStringLiteral("name")));
  m_id = CJxString(group->GetAttribute(QStringLiteral("id")));
  // The first element of each name below the group, in document order, as
  // a search from the group finds it: one walk over the file in place of one
  // for each section (most files lack several, which a search walks whole).
  std::map<QString, const CJxUIXmlElement*> firsts;
  {
    std::vector<const CJxUIXmlElement*> stack{group};
    while (!stack.empty()) {
      const CJxUIXmlElement* node = stack.back();
      stack.pop_back();
      if (node != group)
        firsts.emplace(node->GetName(), node);
      const std::vector<CJxUIXmlElement*> children = node->GetChildElements();
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back(*it);
    }
  }
  auto findFirst = [&firsts](const QString& name) -> const CJxUIXmlElement* {
    auto found = firsts.find(name);
    return found == firsts.end() ? nullptr : found->second;
  };
  // The uids the file gives, so that none is given twice.
  auto reserve = [&](const char* section, const char* item, const char* attribute, CounterKind kind) {
    if (const CJxUIXmlElement* found = findFirst(QString::fromLatin1(section)))
      for (const CJxUIXmlElement* element : found->FindAll(QString::fromLatin1(item))) {
        const QString uid = element->GetAttribute(QString::fromLatin1(attribute));
        if (!uid.isEmpty())
          m_fileUids[kind].insert(CJxString(uid));
      }
  };
  reserve("menus", "menu", "UID", kMenuItems);
  reserve("context_menus", "menu", "UID", kMenuItems);
  reserve("toolbars", "toolbar", "UID", kToolbarItems);
  reserve("shortcut_keys", "shortcut", "uid", kAccelerators);
  reserve("double_click_actions", "action", "uid", kDoubleClickActions);
  reserve("temp_override_keys", "key", "uid", kTempOverrideKeys);
  reserve("imagemenus", "imagemenu", "UID", kImageItems);
  for (const char* name : kMouseKeys)
    reserve(name, "click", "UID", kButtons);
  for (const char* name : kTabletKeys)
    reserve(name, "click", "UID", kButtons);

  static const CJxUIXmlElement empty{QString()};
  auto section = [&findFirst](const char* name) -> const CJxUIXmlElement& {
    const CJxUIXmlElement* found = findFirst(QString::fromLatin1(name));
    return found ? *found : empty;
  };
  bool loaded = m_definitions.LoadXML(section("definitions"));
  loaded = loaded && m_menus.LoadXML(section("menus"), this);
  loaded = loaded && m_toolbars.LoadXML(section("toolbars"), this, true);
  loaded = loaded && m_contextMenus.LoadXML(section("context_menus"), this);
  loaded = loaded && m_doubleClickActions.LoadXML(section("double_click_actions"), this);
  loaded = loaded && m_accelerators.LoadXML(section("shortcut_keys"), this);
  for (int i = 0; i < 4; ++i)
    loaded = loaded && m_mouseClicks[i].LoadXML(section(kMouseKeys[i]), this);
  loaded = loaded && m_tabletMenus.LoadXML(section("tablet_menus"), this);
  for (int i = 0; i < 4; ++i)
    loaded = loaded && m_tabletClicks[i].LoadXML(section(kTabletKeys[i]), this);
  loaded = loaded && m_tempOverrideKeys.LoadXML(section("temp_override_keys"), this);
  loaded = loaded && m_imageItems.LoadXML(section("imagemenus"), this);

  const CJxUIXmlElement* middle = findFirst(QStringLiteral("middle_button_double_click_action"));
  const CJxString middleId(middle ? middle->GetAttribute(QStringLiteral("id")) : QString());
  SetMiddleButtonDoubleClickAction(middleId.empty() ? nullptr : m_definitions.FindItem(middleId));
  return loaded;
}

bool CJxUIGroupImpl::SaveXML(const CJxString& path)
{
  CJxUIXmlDocument document;
  for (const QString& comment : CJxUIXmlDocument::GetXMLWarning())
    document.AddComment(comment);
  if (!m_importedFrom.isEmpty())
    document.AddComment(kImportedFrom + m_importedFrom);
  SaveXML(*document.CreateRoot(QStringLiteral("ui")));
  // Written first as "<complete base name>.bak2" beside the file; whatever
  // stands at either name (a link someone planted too) is replaced, never
  // written through.
  QString error;
  const QString temporary = QFileInfo(path.toQString()).completeBaseName() + QStringLiteral(".bak2");
  if (document.SaveFile(path.toQString(), &error, temporary))
    return true;
  CJxMessageBox::warning(messageParent(), messageTitle(),
                         tr("The customization file %1 could not be saved: %2\nThe file is kept as it was.")
                           .arg(QDir::toNativeSeparators(path.toQString()), error),
                         QMessageBox::Ok);
  return false;
}

bool CJxUIGroupImpl::SaveXML(CJxUIXmlElement& root)
{
  CJxUIXmlElement* list = root.AppendElement(QStringLiteral("partial_file_list"));
  for (const CJxString& file : m_partialFiles)
    list->AppendElement(QStringLiteral("partial_file"))->AppendAttribute(QStringLiteral("file_name"), file.toQString());
  CJxUIXmlElement* group = root.AppendElement(QStringLiteral("group"));
  group->AppendAttribute(QStringLiteral("name"), m_name.toQString());
  group->AppendAttribute(QStringLiteral("id"), m_id.toQString());
  m_menus.SaveXML(*group->AppendElement(QStringLiteral("menus")));
  m_toolbars.SaveXML(*group->AppendElement(QStringLiteral("toolbars")), true);
  m_contextMenus.SaveXML(*group->AppendElement(QStringLiteral("context_menus")));
  m_doubleClickActions.SaveXML(*group->AppendElement(QStringLiteral("double_click_actions")));
  m_accelerators.SaveXML(*group->AppendElement(QStringLiteral("shortcut_keys")));
  for (int i = 0; i < 4; ++i)
    m_mouseClicks[i].SaveXML(*group->AppendElement(QString::fromLatin1(kMouseKeys[i])));
  m_tabletMenus.SaveXML(*group->AppendElement(QStringLiteral("tablet_menus")));
  for (int i = 0; i < 4; ++i)
    m_tabletClicks[i].SaveXML(*group->AppendElement(QString::fromLatin1(kTabletKeys[i])));
  m_tempOverrideKeys.SaveXML(*group->AppendElement(QStringLiteral("temp_override_keys")));
  m_imageItems.SaveXML(*group->AppendElement(QStringLiteral("imagemenus")));
  group->AppendElement(QStringLiteral("middle_button_double_click_action"))
    ->AppendAttribute(QStringLiteral("id"), m_middleButtonAction ? m_middleButtonAction->GetId().toQString() : QString());
  m_definitions.SaveXML(*group);
  return true;
}

bool CJxUIGroupImpl::IsPredefinedGroup(const CJxString& path)
{
  CJxResources* resources = GetJxResources();
  const QFileInfo info(path.toQString());
  if (!resources || info.fileName().compare(resources->GetPredefinedUIGroupFileName().toQString(),
                                            Qt::CaseInsensitive) != 0)
    return false;
  const QString userData = QDir::toNativeSeparators(CJxSystemFilesImpl::GetPath(0, true, false, false).toQString());
  const QString folder = QDir::toNativeSeparators(info.absolutePath());
  return !userData.isEmpty() && folder.startsWith(userData, Qt::CaseInsensitive);
}

void CJxUIGroupImpl::CreateBackUp(const CJxString& target)
{
  const QString shipped =
    QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QDir::separator() +
                    QStringLiteral("../Default Files/UI/") + JxGetLanguageFolder(nullptr).toQString() +
                    QStringLiteral("application.xml"));
  // Made once, never in the place of what stands at the name.
  CJxReplacingFile::CopyNew(shipped, target.toQString());
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUIMenuItemCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kMenuItems);
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUIToolbarItemCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kToolbarItems);
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUIAcceleratorsCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kAccelerators);
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUITempOverrideKeysCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kTempOverrideKeys);
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUIImageItemCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kImageItems);
}

int& GetNextUIDIndex(CJxUIGroup* group, CJxUITabletMenusCollection*)
{
  return static_cast<CJxUIGroupImpl*>(group)->GetNextUIDIndex(CJxUIGroupImpl::kTabletMenus);
}

int& GetNextUIDIndex(CJxUIGroup*, CJxUIItemDefinitionCollection*)
{
  static int unused = 1;
  return unused;
}

