/*
 * Holds one command definition, with its names, command text and two icons, and turns it into the
 * actions and controls that menus and toolbars show. Icons load lazily: a setter drops the loaded
 * icon, and the next getter sends the name through LoadIcon's search. The XML and patch methods
 * share their attribute names, while LoadCUI fills the same fields from another format. Actions
 * come from MakeAction, which stores the definition's address in them for FromAction to read back
 * and connects them to the command window if there is one.
 */
#include "CJxUIItemDefinitionImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIModelHook.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include "JxImageFile.h"
#include "JxUIResources.h"
#include <CJxCommandContext.h>
#include <CJxComponentControl.h>
#include <CJxDatabase.h>
#include <CJxDatabaseHistory.h>
#include <CJxRefEditHistory.h>
#include <CJxDocument.h>
#include <CJxGroupHandler.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <CJxStyleLists.h>
#include <CJxUndoRedoControl.h>
#include <CJxXmlReader.h>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <cwctype>

namespace {

// Whether the text is the name, ignoring case, without copying either
// (entries are made anew at every showing of a menu).
bool sameNoCase(const CJxString& text, const wchar_t* name)
{
  const std::wstring& s = text.str();
  size_t i = 0;
  // Stops at the first mismatch or at the end of the shorter text. The final test wants both at
  // their end, so "ID_UNDO" is not "ID_U" although the first four letters agree.
  for (; i < s.size() && name[i]; ++i)
    if (std::towupper(wint_t(s[i])) != std::towupper(wint_t(name[i])))
      return false;
  return i == s.size() && !name[i];
}

// Ids of the commands that never need a drawing (exact comparison).
const wchar_t* const kNoDocumentIds[] = {L"ID_OPEN", L"ID_NEW",     L"ID_RNEW",  L"ID_RECOVER",  L"ID_HELP",
                                         L"ID_TOOLBAR", L"ID_ABOUT", L"ID_QUIT", L"ID_REPORTBUG"};

const QString kFallbackIcon = QStringLiteral(":/images/icons/command/question.png");

// The attributes of a "definition" element.
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kCommand = QStringLiteral("command");
// The key as files and patches hold it, letter for letter; under another spelling, definitions
// already saved would load without their resource.
const QString kIconResource = QStringLiteral("iconRecource");
const QString kIconName = QStringLiteral("iconName");
const QString kSmallIconName = QStringLiteral("smallIconName");
const QString kDescription = QStringLiteral("description");
const QString kObsolete = QStringLiteral("obsolete");

CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

// The active document when it has a drawing; null otherwise.
CJxDocument* documentWithDrawing()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document && document->GetJxDatabase() ? document : nullptr;
}

bool largeToolbarButtons()
{
  // Without a current profile the answer is false, and toolbars get small icons.
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile && profile->GetPreferences()->Display()->GetUseLargeToolbarsButtons();
}

QWidget* mainWidget()
{
  CJxMainFrame* window = JxGetMainFrame();
  return window ? window->GetQWidget() : nullptr;
}

// One image file as an icon; null when it cannot be read.
void LoadImage(const CJxString& path, QIcon& icon)
{
  const QImage image = JxImageFile::Read(path.toQString());
  icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool exists(const QString& path) { return !path.isEmpty() && QFile::exists(path); }

// The icon mapping table: CUI image names to the application's images.
struct CJxIconName {
  CJxString smallPath;
  CJxString largePath;
};

std::map<CJxString, CJxIconName>& GetIconMappingTable()
{
  // Made at first use and kept for the life of the process; MapIconName fills it when it is first
  // needed.
  static std::map<CJxString, CJxIconName> lIconMapping;
  return lIconMapping;
}

void fillIconMappingTable(std::map<CJxString, CJxIconName>& table)
{
  // Comes before the open, since Qt finds ":/" paths only in registered resources.
  JxInitUIResources();
  QFile file(QStringLiteral(":/mapping/iconmapping.xml"));
  if (!file.open(QIODevice::ReadOnly))
    return;
  CJxXmlReader reader(&file);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.depth() != 2 ||
        reader.name() != QLatin1String("map"))
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString large = attributes.value(QLatin1String("mappedName")).toString();
    // Without a small name of its own, an entry uses the large one for both sizes.
    const QString small = attributes.hasAttribute(QLatin1String("smallMappingName"))
                            ? attributes.value(QLatin1String("smallMappingName")).toString()
                            : large;
    table[CJxString(attributes.value(QLatin1String("name")).toString())] = CJxIconName{CJxString(small), CJxString(large)};
  }
  // A parse error discards what was read so far rather than leave half a table. As an empty table
  // counts as not yet filled, the next MapIconName that needs it reads the file again.
  if (reader.hasError())
    table.clear();
}

} // namespace

CJxUIItemDefinitionImpl::CJxUIItemDefinitionImpl(const CJxString& id, CJxUIContext* context)
  : m_id(id), m_context(context)
{
}

// Copies the content and the loaded icons, but does not touch the owner group or the runtime and
// obsolete states, which stay the target's own. The id is copied too, so a target held by a
// collection would still be filed there under its old id.
CJxUIItemDefinitionImpl& CJxUIItemDefinitionImpl::operator=(const CJxUIItemDefinitionImpl& other)
{
  if (this == &other)
    return *this;
  m_id = other.m_id;
  m_name = other.m_name;
  m_context = other.m_context;
  m_command = other.m_command;
  m_largeIcon = other.m_largeIcon;
  m_smallIcon = other.m_smallIcon;
  m_iconResource = other.m_iconResource;
  m_largeIconName = other.m_largeIconName;
  m_smallIconName = other.m_smallIconName;
  m_description = other.m_description;
  return *this;
}

void CJxUIItemDefinitionImpl::SetCommand(const CJxString& command)
{
  // Only trailing white space goes: "LINE  " becomes "LINE", leading blanks stay, and a text of
  // blanks alone becomes empty.
  std::wstring text = command.str();
  while (!text.empty() && std::iswspace(wint_t(text.back())))
    text.pop_back();
  m_command = CJxString(std::move(text));
}

CJxString CJxUIItemDefinitionImpl::GetSmallIconInfo(CJxString& resource) const
{
  resource = m_iconResource;
  return m_smallIconName;
}

void CJxUIItemDefinitionImpl::SetSmallIconInfo(const CJxString& name, const CJxString& resource)
{
  // Both sizes share one resource, so this changes the large icon's as well, though a large icon
  // already loaded is kept. Clearing the small icon makes GetSmallIcon load it anew under the new
  // name.
  m_smallIconName = name;
  m_iconResource = resource;
  m_smallIcon = QIcon();
}

CJxString CJxUIItemDefinitionImpl::GetLargeIconInfo(CJxString& resource) const
{
  resource = m_iconResource;
  return m_largeIconName;
}

void CJxUIItemDefinitionImpl::SetLargeIconInfo(const CJxString& name, const CJxString& resource)
{
  // Mirrors SetSmallIconInfo; whichever of the two is called last decides the shared resource.
  m_largeIconName = name;
  m_iconResource = resource;
  m_largeIcon = QIcon();
}

// Icons

QIcon& CJxUIItemDefinitionImpl::GetSmallIcon()
{
  // An icon that is still null after loading is tried again at the next call. The large icon
  // stands in just as it is, without being loaded here, so the result can be null where
  // GetLargeIcon would still find an image; callers therefore ask both.
  if (m_smallIcon.isNull())
    LoadIcon(m_smallIcon, m_smallIconName, m_iconResource);
  return m_smallIcon.isNull() ? m_largeIcon : m_smallIcon;
}

QIcon& CJxUIItemDefinitionImpl::GetLargeIcon()
{
  if (m_largeIcon.isNull())
    LoadIcon(m_largeIcon, m_largeIconName, m_iconResource);
  if (!m_largeIcon.isNull())
    return m_largeIcon;
  // Without a large icon the small one stands in, loaded if need be, so a
  // large button of a command that has only a small image shows it.
  if (m_smallIcon.isNull())
    LoadIcon(m_smallIcon, m_smallIconName, m_iconResource);
  return m_smallIcon;
}

void CJxUIItemDefinitionImpl::LoadIconResource(const CJxString& resource)
{
  if (CJxUIModelHook* ui = CJxUIModelHook::Get())
    ui->AddDynamicResource(resource.toQString());
}

// The first existing file wins, in this order: the name as given, the custom icon folder, the
// support folders, the name without quotes, the folder of the group's file for "~" names, and the
// bare file name in the custom folder. The question mark comes last. A file that exists but cannot
// be read ends the search too and leaves the icon null.
void CJxUIItemDefinitionImpl::LoadIcon(QIcon& icon, CJxString& name, CJxString resource)
{
  // Needed before the first test, so that the ":/" names MapIconName returns can be found.
  JxInitUIResources();
  if (!resource.empty())
    LoadIconResource(resource);
  if (name.empty())
    return;
  const QString given = name.toQString();
  if (exists(given)) {
    LoadImage(name, icon);
    return;
  }
  // A name that exists as given needs no profile; everything from here on does, even the fallback
  // image, so without one the icon is left as it was.
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  if (!profile)
    return;
  const QString sep = QDir::separator();
  const QString customFolder = profile->GetSystemFiles()->GetCustomIconPath().toQString();
  if (!customFolder.isEmpty()) {
    // cleanPath folds the joined path: folder "/icons" and name "sub/../a.png" give
    // "/icons/a.png".
    const QString custom = QDir::cleanPath(customFolder + sep + given);
    if (exists(custom)) {
      LoadImage(CJxString(custom), icon);
      return;
    }
  }
  for (const CJxString& folder : profile->GetSystemFiles()->GetSupportPath()) {
    if (folder.empty())
      continue;
    const QString supported = QDir::cleanPath(folder.toQString() + sep + given);
    if (exists(supported)) {
      LoadImage(CJxString(supported), icon);
      return;
    }
  }
  QString unquoted = given;
  unquoted.remove(QLatin1Char('"'));
  if (exists(unquoted)) {
    // The name is the caller's own member, so the unquoted form is kept: later loads succeed at
    // the first test, and SaveXML writes it without quotes.
    name = CJxString(unquoted);
    LoadImage(name, icon);
    return;
  }
  // A leading "~" stands for the folder of the group's file: with "/menus/main.xml", the name
  // "~pics/a.png" becomes "/menus/pics/a.png". Without an owner group of the expected class this
  // step is passed over.
  if (unquoted.startsWith(QLatin1Char('~'))) {
    unquoted.remove(QLatin1Char('~'));
    auto* group = dynamic_cast<CJxUIGroupImpl*>(GetOwnerGroup());
    if (group) {
      const QString beside = QFileInfo(group->GetFileName().toQString()).absolutePath() + sep + unquoted;
      if (exists(beside)) {
        LoadImage(CJxString(beside), icon);
        return;
      }
    }
  }
  // For names whose folder part does not fit here: "old/pics/a.png" is now looked for as "a.png"
  // directly in the custom folder.
  if (!customFolder.isEmpty()) {
    const QString byFileName = QDir::cleanPath(customFolder + sep + QFileInfo(given).fileName());
    if (exists(byFileName)) {
      LoadImage(CJxString(byFileName), icon);
      return;
    }
  }
  // A name that begins with this text, in the current translation, stays without an icon instead
  // of getting the question mark.
  const QString noIcon = QCoreApplication::translate("definitions", "No Icon");
  if (!given.startsWith(noIcon, Qt::CaseInsensitive))
    LoadImage(CJxString(kFallbackIcon), icon);
}

// Turns a CUI resource name into the path of a built-in image. A name without the "RCDATA_"
// prefix, or one the table does not know, comes back unchanged, so the result can be used in
// either case.
CJxString CJxUIItemDefinitionImpl::MapIconName(const CJxString& name)
{
  const QString text = name.toQString();
  if (!text.startsWith(QLatin1String("RCDATA_"), Qt::CaseInsensitive))
    return name;
  // The prefix has 7 characters. "RCDATA_16_LINE" leaves "16_LINE", which is small and has the key
  // "LINE"; "RCDATA_32_LINE" has the same key but takes the large path. Only the first underscore
  // splits, so "16_LINE_A" gives "LINE_A", and a rest without one is the key itself.
  const QString rest = text.mid(7);
  const bool small = rest.startsWith(QLatin1String("16"), Qt::CaseInsensitive);
  const int underscore = rest.indexOf(QLatin1Char('_'));
  const QString key = underscore < 0 ? rest : rest.mid(underscore + 1);
  if (key.isEmpty())
    return name;
  std::map<CJxString, CJxIconName>& table = GetIconMappingTable();
  if (table.empty())
    fillIconMappingTable(table);
  auto it = table.find(CJxString(key));
  if (it == table.end())
    return name;
  return small ? CJxString(QStringLiteral(":/images/small_icons/") + it->second.smallPath.toQString())
               : CJxString(QStringLiteral(":/images/icons/") + it->second.largePath.toQString());
}

// The group file

bool CJxUIItemDefinitionImpl::SaveXML(CJxUIXmlElement& parent)
{
  if (IsRuntime())
    return false;
  // Empties the member itself, not just the written text, so the definition has no command after
  // saving. CreateDiff does the same before it compares.
  if (m_id == L"action_Repeat")
    m_command.clear();
  CJxUIXmlElement* element = parent.AppendElement(QStringLiteral("definition"));
  // Room for the seven attributes that are always written and the optional "obsolete".
  element->ReserveAttributes(8);
  element->AppendAttribute(kId, m_id.toQString());
  element->AppendAttribute(kName, m_name.toQString());
  element->AppendAttribute(kCommand, m_command.toQString());
  element->AppendAttribute(kIconResource, m_iconResource.toQString());
  element->AppendAttribute(kIconName, m_largeIconName.toQString());
  element->AppendAttribute(kSmallIconName, m_smallIconName.toQString());
  element->AppendAttribute(kDescription, m_description.toQString());
  if (IsObsolete())
    element->AppendAttribute(kObsolete, QStringLiteral("true"));
  return true;
}

bool CJxUIItemDefinitionImpl::LoadXML(const CJxUIXmlElement& element)
{
  m_id = CJxString(element.GetAttribute(kId));
  m_name = CJxString(element.GetAttribute(kName));
  SetCommand(CJxString(element.GetAttribute(kCommand)));
  m_iconResource = CJxString(element.GetAttribute(kIconResource));
  // Going through the setters drops icons loaded under earlier names; both get the same resource,
  // as there is just one member for it.
  SetLargeIconInfo(CJxString(element.GetAttribute(kIconName)), m_iconResource);
  SetSmallIconInfo(CJxString(element.GetAttribute(kSmallIconName)), m_iconResource);
  m_description = CJxString(element.GetAttribute(kDescription));
  // Only "true", in any letter case, counts. The state is set either way, so loading again also
  // clears an earlier mark.
  SetObsolete(element.HasAttribute(kObsolete) &&
              element.GetAttribute(kObsolete).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
  return true;
}

bool CJxUIItemDefinitionImpl::LoadCUI(const CJxUIXmlElement& menuMacro)
{
  m_id = CJxString(menuMacro.GetAttribute(QStringLiteral("UID")));
  // Everything but the id comes from the first "Macro" below. The two helpers return an empty
  // string when the macro or the element asked for is absent, so such a definition gets its id and
  // empty fields.
  const CJxUIXmlElement* macro = menuMacro.FindFirst(QStringLiteral("Macro"));
  auto text = [macro](const char* name) {
    const CJxUIXmlElement* found = macro ? macro->FindFirst(QString::fromLatin1(name)) : nullptr;
    return found ? found->GetText() : QString();
  };
  auto imageName = [macro](const char* name) {
    const CJxUIXmlElement* found = macro ? macro->FindFirst(QString::fromLatin1(name)) : nullptr;
    return found ? found->GetAttribute(QStringLiteral("Name")) : QString();
  };
  m_name = CJxString(text("Name"));
  m_description = CJxString(text("HelpString"));
  m_command = CJxString(text("Command"));
  const CJxString smallName(imageName("SmallImage"));
  const CJxString largeName(imageName("LargeImage"));
  bool mapped = false;
  if (!smallName.empty()) {
    SetSmallIconInfo(smallName, CJxString());
    // This loads the small icon during the import, to see whether the name gives one. Resource
    // names go to MapIconName in any case, and setting the mapped name drops the icon just loaded.
    if (GetSmallIcon().isNull() || smallName.toQString().startsWith(QLatin1String("RCDATA_"), Qt::CaseInsensitive)) {
      SetSmallIconInfo(MapIconName(smallName), CJxString());
      mapped = true;
    }
  }
  if (!largeName.empty()) {
    SetLargeIconInfo(largeName, CJxString());
    if (mapped)
      SetLargeIconInfo(MapIconName(largeName), CJxString());
  }
  return true;
}

bool CJxUIItemDefinitionImpl::CreateDiff(CJxUIXmlElement& record, CJxUIItemDefinitionImpl* base)
{
  // The id is not compared: the collection has already paired the two by it.
  if (!base)
    return false;
  if (m_id == L"action_Repeat")
    m_command.clear();
  bool written = false;
  auto differs = [&](const QString& attribute, const CJxString& mine, const CJxString& theirs) {
    // The record takes this side's value, even an empty one: a description cleared here is written
    // as an empty attribute, and ApplyDiff, which asks whether the attribute is there and not
    // whether it has text, clears the field in turn.
    if (mine.compare(theirs) != 0) {
      record.SetAttribute(attribute, mine.toQString());
      written = true;
    }
  };
  differs(kName, m_name, base->m_name);
  differs(kCommand, m_command, base->m_command);
  differs(kIconResource, m_iconResource, base->m_iconResource);
  differs(kIconName, m_largeIconName, base->m_largeIconName);
  differs(kSmallIconName, m_smallIconName, base->m_smallIconName);
  differs(kDescription, m_description, base->m_description);
  return written;
}

void CJxUIItemDefinitionImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  if (record.HasAttribute(kName))
    m_name = CJxString(record.GetAttribute(kName));
  if (record.HasAttribute(kCommand))
    SetCommand(CJxString(record.GetAttribute(kCommand)));
  // Taken over before the icon names, because the two setters below store the resource they are
  // handed along with the name.
  if (record.HasAttribute(kIconResource))
    m_iconResource = CJxString(record.GetAttribute(kIconResource));
  if (record.HasAttribute(kIconName))
    SetLargeIconInfo(CJxString(record.GetAttribute(kIconName)), m_iconResource);
  if (record.HasAttribute(kSmallIconName))
    SetSmallIconInfo(CJxString(record.GetAttribute(kSmallIconName)), m_iconResource);
  if (record.HasAttribute(kDescription))
    m_description = CJxString(record.GetAttribute(kDescription));
}

// Actions and controls

bool CJxUIItemDefinitionImpl::IsDocumentRequired() const
{
  for (const wchar_t* id : kNoDocumentIds)
    if (m_id == id)
      return false;
  CJxUI* ui = JxGetUI();
  // Other ids need a drawing unless the definition belongs to the manager's start-up group. The
  // owner is tested by itself so that a definition without a group does not match a start-up group
  // that is null too.
  return !(ui && GetOwnerGroup() && GetOwnerGroup() == ui->GetStartUpGroup());
}

QAction* CJxUIItemDefinitionImpl::MakeAction(bool queued, QObject* parent)
{
  // Owned by the parent given, else by the application object (the Qt
  // application of the manager's application); a triggered action goes to
  // the main window's command window.
  if (!parent && CJxUIModelHook::Get())
    parent = QCoreApplication::instance();
  auto* action = new QAction(parent);
  // The address goes in as a number. The action's data must not be put to other use, and the
  // definition has to be alive whenever FromAction's result is used.
  action->setData(QVariant(qulonglong(reinterpret_cast<quintptr>(this))));
  CJxMainFrame* window = JxGetMainFrame();
  // Toolbar actions are queued: the slot runs once control is back in the receiver's event loop,
  // not inside the click that triggered it. Without a command window the action is made but not
  // connected.
  if (window && window->GetCommandWindow())
    QObject::connect(action, SIGNAL(triggered()), window->GetCommandWindow(), SLOT(OnAcceleratorAction()),
                     queued ? Qt::QueuedConnection : Qt::AutoConnection);
  action->setToolTip(m_name.toQString());
  action->setStatusTip(m_description.toQString());
  return action;
}

QAction* CJxUIItemDefinitionImpl::CreateAction()
{
  QAction* action = MakeAction(false);
  // Reads the member and not the getter, so no image file is searched for here; an icon not loaded
  // yet is left out.
  if (!m_largeIcon.isNull())
    action->setIcon(m_largeIcon);
  return action;
}

QAction* CJxUIItemDefinitionImpl::CreateMenuAction(QObject* parent)
{
  QAction* action = MakeAction(false, parent);
  // The large icon is asked for separately, since GetSmallIcon does not load it.
  if (!GetSmallIcon().isNull())
    action->setIcon(GetSmallIcon());
  else if (!GetLargeIcon().isNull())
    action->setIcon(GetLargeIcon());

  // The states set below are taken once, as the action is made; nothing here updates them later.
  CJxDocument* document = documentWithDrawing();
  CJxHostAppServices* host = hostServices();
  // Asked only for the entries that depend on them.
  auto refEdit = [host]() { return host && !host->getREFEDITNAME().isEmpty(); };
  // Without host services both answer false, as if no edit were open.
  auto blockEdit = [host]() { return host && !host->getBEDITNAME().isEmpty(); };
  auto is = [this](const wchar_t* id) { return sameNoCase(m_id, id); };
  if (is(L"ID_U") || is(L"ID_REDO")) {
    bool enabled = false;
    if (document) {
      auto* context = dynamic_cast<CJxCommandContext*>(document);
      OdDbDatabase* database = document->GetJxDatabase();
      // Undo and redo wait for a running command to finish; a document that is no command context
      // counts as idle. ID_U looks at the undo side of the database, ID_REDO at the other.
      enabled = (!context || context->IsQuiescent()) && (is(L"ID_U") ? database->hasUndo() : database->hasRedo());
    }
    action->setEnabled(enabled);
  } else if (is(L"ID_EDITCOMPONENT")) {
    // Opening an edit and working in one exclude each other: this entry needs both names empty,
    // the four entries below need a reference edit and no block edit.
    action->setEnabled(document && !refEdit() && !blockEdit());
  } else if (is(L"ID_SAVECOMPONENT") || is(L"ID_CLOSECOMPONENT") || is(L"ID_ADDELEMENTS") ||
             is(L"ID_REMOVEELEMENTS")) {
    action->setEnabled(document && refEdit() && !blockEdit());
  } else if (is(L"ID_EDITBASEPOINT")) {
    // The base point of an external reference edited in place stays; an
    // edit without settings on the stack has nothing that says otherwise.
    bool enabled = document && refEdit();
    if (enabled) {
      CJxDatabaseHistory* histories = document->GetJxDatabase()->GetDatabaseHistory();
      auto* edits = histories ? dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(L"REFEDIT"))) : nullptr;
      CJxRefEditSettings* top = edits ? edits->Top() : nullptr;
      enabled = !(top && top->IsXref());
    }
    action->setEnabled(enabled);
  } else if (is(L"ID_QUICKGROUP")) {
    // Without a drawing the action keeps Qt's default and stays enabled.
    if (document)
      action->setEnabled(CJxGroupHandler::canGroup());
  } else if (is(L"ID_QUICKUNGROUP")) {
    if (document)
      action->setEnabled(CJxGroupHandler::canUngroup());
  } else if (is(L"ID_QUICKGROUP_ADD") || is(L"ID_QUICKGROUP_REMOVE") || is(L"ID_QUICKGROUP_RENAME")) {
    // These three are hidden rather than greyed out, by the same test that enables
    // ID_QUICKUNGROUP.
    if (document)
      action->setVisible(CJxGroupHandler::canUngroup());
  }
  return action;
}

QObject* CJxUIItemDefinitionImpl::CreateToolbarAction()
{
  // Upper case once, so the plain comparisons below ignore case. The return type is QObject
  // because some ids yield a control and the rest a QAction.
  const CJxString id = m_id.upper();
  static const struct {
    const wchar_t* id;
    int code;
  } kComponents[] = {{L"ID_EDITCOMPONENT", 0}, {L"ID_SAVECOMPONENT", 4}, {L"ID_CLOSECOMPONENT", 5},
                     {L"ID_ADDELEMENTS", 1},   {L"ID_REMOVEELEMENTS", 2}, {L"ID_EDITBASEPOINT", 3}};
  if (id == L"ID_U" || id == L"ID_REDO") {
    // One class serves both commands; the last argument is true for redo and false for undo.
    auto* control = new CJxUndoRedoControl(mainWidget(), this, id == L"ID_REDO");
    control->SetDisabledOnCommand(true);
    return control;
  }
  for (const auto& component : kComponents)
    if (id == component.id) {
      auto* control = new CJxComponentControl(mainWidget(), this, component.code);
      control->SetDisabledOnCommand(true);
      return control;
    }
  QAction* action = MakeAction(true);
  // GetLargeIcon already falls back to the small image, so it needs no second try. The preference
  // is read just once, so an action already made keeps its icon when the setting changes.
  if (largeToolbarButtons()) {
    action->setIcon(GetLargeIcon());
  } else if (!GetSmallIcon().isNull()) {
    action->setIcon(GetSmallIcon());
  } else if (!GetLargeIcon().isNull()) {
    action->setIcon(GetLargeIcon());
  }
  return action;
}

QWidget* CJxUIItemDefinitionImpl::CreateControl(QWidget* parent, bool preview)
{
  const CJxString id = m_id.upper();
  CJxDatabase* const noDatabase = nullptr;
  CJxQtStyleComboBox* list = nullptr;
  if (id == L"CONTROL_OPTCOLOR") {
    // Here and below, the preview class and the plain one must be related by inheritance, or the
    // conditional expression has no common pointer type.
    list = preview ? new CJxQtStandardColorComboBoxPreview(parent, noDatabase, true)
                   : new CJxQtStandardColorComboBox(parent, noDatabase, true);
  } else if (id == L"CONTROL_LINETYPE") {
    list = preview ? new CJxQtLineTypeComboBoxPreview(parent, noDatabase, true)
                   : new CJxQtLineTypeComboBox(parent, noDatabase, true);
    list->SetShowSamples(true);
  } else if (id == L"CONTROL_LINEWEIGHT") {
    list = preview ? new CJxQtStandardLineWeightComboboxPreview(parent, noDatabase)
                   : new CJxQtStandardLineWeightCombobox(parent, noDatabase);
  } else if (id == L"CONTROL_LAYER") {
    list = preview ? new CJxQtDetailedLayerComboBoxPreview(parent, noDatabase, true)
                   : new CJxQtDetailedLayerComboBox(parent, noDatabase, true);
  } else if (id == L"CONTROL_PLOTSTYLE") {
    list = preview ? new CJxQtPlotStylePropertiesComboBoxPreview(true, true, parent, noDatabase, true, nullptr)
                   : new CJxQtPlotStylePropertiesComboBox(true, true, parent, noDatabase, true, nullptr);
  } else if (id == L"CONTROL_TEXTSTYLE") {
    list = preview ? new CJxQtTextStyleComboboxPreview(parent, noDatabase, true)
                   : new CJxQtTextStyleCombobox(parent, noDatabase, true);
  } else if (id == L"CONTROL_DIMSTYLE") {
    list = preview ? new CJxQtDimStyleComboboxPreview(parent, noDatabase, true)
                   : new CJxQtDimStyleCombobox(parent, noDatabase, true);
  } else if (id == L"CONTROL_RLSTYLE") {
    list = preview ? new CJxQtRichLineStyleComboboxPreview(parent, noDatabase, true)
                   : new CJxQtRichLineStyleCombobox(parent, noDatabase, true);
  } else if (id == L"CONTROL_TABLESTYLE") {
    list = preview ? new CJxQtTableStyleComboboxPreview(parent, noDatabase, true)
                   : new CJxQtTableStyleCombobox(parent, noDatabase, true);
  }
  // An id that names no list gives null, which callers have to expect.
  if (!list)
    return nullptr;
  // The width follows 15 characters and an icon, not the longest entry, so a long layer name does
  // not stretch the toolbar.
  list->setMinimumContentsLength(15);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->SetDisabledOnCommand(true);
  list->SetVARIESString(CJxString());
  return list;
}

CJxUIItemDefinitionImpl* CJxUIItemDefinitionImpl::FromAction(const QAction* action)
{
  if (!action)
    return nullptr;
  // Meant for actions made by MakeAction. The type must be the one whose address was stored, since
  // a trip through an integer adjusts nothing between base and derived class. An action without
  // data yields 0 and so null.
  return reinterpret_cast<CJxUIItemDefinitionImpl*>(quintptr(action->data().toULongLong()));
}
