// Toolbars added by add-ins: making and listing them, their places in the
// toolbar position file, and taking an add-in's interface away again.
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqToolbarItem_o.h"
#include "vqUIReactor.h"
#include "vqUiText.h"
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRegularFile.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <CJxUIWorkspace.h>
#include <CJxXmlReader.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <CJxReplacingFile.h>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamWriter>
#include <algorithm>
#include <memory>

vqToolbarItemRegistry vqApplication_o::m_ToolbarItems;
QHash<QString, bool> vqApplication_o::m_ToolbarStates;
bool vqApplication_o::m_bBlockToolbarStateUpdate = false;

namespace {

CJxUI* uiManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

// The position file as last read: toolbars made one after another read it
// once, not once each. Writing the file or resetting the profile forgets it.
struct ParsedPositions
{
  // A "toolbar" element's values as a toolbar takes them.
  struct Place
  {
    bool visible = false;
    CJxUI::_Orientation orientation = CJxUI::kFloating;
    int x = 0, y = 0, rows = 0, dockRow = 0, dockColumn = 0, matrixIndex = 0;
    bool inMatrix = false;
  };
  // One "addin" element: its id (when it has one) and its first "toolbar"
  // element of each UID.
  struct Addin
  {
    bool hasUuid = false;
    QString uuid;
    QHash<QString, Place> toolbars;
  };
  bool filled = false;
  bool parsed = false;
  QDomDocument document;
  QVector<Addin> addins;
  // What the file held after the last write of the document; empty when
  // the document was read from the file instead.
  QByteArray written;
};

// The position file holds a few lines per toolbar; a larger one is none.
const qint64 kMaxPositionFileBytes = qint64(4) << 20;

ParsedPositions& parsedPositions()
{
  static ParsedPositions cache;
  return cache;
}

CJxUI::_Orientation orientationOf(QString const& text);
int number(QDomElement const& element, QString const& name);

ParsedPositions::Place placeOf(QDomElement const& e)
{
  ParsedPositions::Place place;
  place.visible = number(e, QStringLiteral("on_by_default")) != 0;
  place.orientation = orientationOf(e.attribute(QStringLiteral("orientation")));
  place.x = number(e, QStringLiteral("def_x_location"));
  place.y = number(e, QStringLiteral("def_y_location"));
  place.rows = number(e, QStringLiteral("rows"));
  place.dockRow = number(e, QStringLiteral("dock_row"));
  place.dockColumn = number(e, QStringLiteral("dock_column"));
  place.inMatrix = number(e, QStringLiteral("is_in_matrix")) != 0;
  place.matrixIndex = number(e, QStringLiteral("matrix_index"));
  return place;
}

// Indexes the cached document's add-ins and the places of their toolbars
// (read once here, not by every toolbar made).
void indexPositions(ParsedPositions& cache)
{
  cache.addins.clear();
  const QDomNodeList addins = cache.document.elementsByTagName(QStringLiteral("addin"));
  for (int a = 0; a < addins.count(); ++a) {
    const QDomElement addin = addins.at(a).toElement();
    ParsedPositions::Addin entry;
    entry.hasUuid = addin.hasAttribute(QStringLiteral("API_UUID"));
    entry.uuid = addin.attribute(QStringLiteral("API_UUID"));
    const QDomNodeList toolbars = addin.elementsByTagName(QStringLiteral("toolbar"));
    for (int t = 0; t < toolbars.count(); ++t) {
      const QDomElement toolbar = toolbars.at(t).toElement();
      const QString uid = toolbar.attribute(QStringLiteral("UID"));
      if (!entry.toolbars.contains(uid))
        entry.toolbars.insert(uid, placeOf(toolbar));
    }
    cache.addins.append(entry);
  }
}

// The position file as a document; a missing or unreadable file gives an
// empty one. A file that is there but does not parse is moved aside as
// ".corrupt" by a writer, so that it never saves an empty document over it.
// A writer gets the cached document itself: writePositions makes what it
// wrote the cache, or forgets the cache when the file could not be written.
bool readPositions(QDomDocument* document, bool forWriting)
{
  ParsedPositions& cache = parsedPositions();
  if (!cache.filled || (forWriting && !cache.parsed)) {
    const QString path = vqApplication_o::GetVqToolBarPositionPath();
    cache = ParsedPositions();
    cache.filled = true;
    // Only a regular file of its own is read (a named pipe in its place
    // would stop the program here, and what a link there names is not the
    // user's positions), of a size a position file has; anything else there
    // is moved aside by a writer as a file that does not parse (a link
    // itself, never what it names).
    QByteArray bytes;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
      QDomDocument parsed;
      QBuffer buffer(&bytes);
      cache.parsed = CJxRegularFile::ReadOwn(path, kMaxPositionFileBytes, bytes) &&
                     buffer.open(QIODevice::ReadOnly) && CJxXmlReader::ReadDocument(buffer, parsed);
      if (cache.parsed) {
        cache.document = parsed;
        indexPositions(cache);
      } else if (forWriting && !QFileInfo(path).isDir()) {
        // (A folder in its place is left where it is: no file replaces it.)
        const QString aside = path + QStringLiteral(".corrupt");
        QFile::remove(aside);
        QFile::rename(path, aside);
      }
    }
  }
  *document = cache.document;
  return cache.parsed;
}

// An element with its attributes in name order: the DOM keeps them in a
// hash whose order changes from run to run, and the file is to read the
// same for the same positions.
void writeElement(QXmlStreamWriter& out, QDomElement const& element)
{
  out.writeStartElement(element.tagName());
  const QDomNamedNodeMap attributes = element.attributes();
  QVector<QPair<QString, QString>> sorted;
  sorted.reserve(attributes.count());
  for (int i = 0; i < attributes.count(); ++i) {
    const QDomAttr attribute = attributes.item(i).toAttr();
    sorted.append({attribute.name(), attribute.value()});
  }
  std::sort(sorted.begin(), sorted.end(),
            [](QPair<QString, QString> const& a, QPair<QString, QString> const& b) { return a.first < b.first; });
  for (auto const& attribute : qAsConst(sorted))
    out.writeAttribute(attribute.first, attribute.second);
  for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
    if (child.isElement())
      writeElement(out, child.toElement());
    else if (child.isText())
      out.writeCharacters(child.toText().data());
  }
  out.writeEndElement();
}

QByteArray serialisePositions(QDomDocument const& document)
{
  // Written as text and encoded once: a writer on bytes encodes every
  // piece it writes on its own.
  QString text;
  {
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(4);
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling())
      if (node.isElement())
        writeElement(out, node.toElement());
  }
  // The writer opens with a line break when no declaration comes first.
  QByteArray bytes = text.toUtf8().trimmed();
  bytes.append('\n');
  return bytes;
}

// Writes the document to the file at path. changed is false when the
// writer left the cached document as it was written last: its bytes are
// then those of that write, and only the file is checked again.
void writePositions(QDomDocument const& document, QString const& path, bool changed)
{
  ParsedPositions& cache = parsedPositions();
  const bool known = !changed && cache.parsed && document == cache.document && !cache.written.isEmpty();
  const QByteArray bytes = known ? cache.written : serialisePositions(document);
  // A file that already says the same is left as it is.
  QByteArray held;
  bool same = CJxRegularFile::ReadOwn(path, kMaxPositionFileBytes, held) && held == bytes;
  // The user's own layout, the user's alone, in the place of whatever stands
  // at the name (a link there, never what it names).
  if (!same)
    same = CJxReplacingFile::Write(path, bytes, nullptr, 0600);
  // The next reader finds what the file holds: the document written, or
  // the file read again when it could not be written.
  if (same && known)
    return;
  QDomDocument written = document;
  cache = ParsedPositions();
  if (same) {
    cache.filled = cache.parsed = true;
    cache.document = written;
    cache.written = bytes;
    indexPositions(cache);
  }
}

// "orientation" is read as hexadecimal; only the four dock sides stand,
// everything else floats.
CJxUI::_Orientation orientationOf(QString const& text)
{
  bool ok = false;
  const int value = text.toInt(&ok, 16);
  switch (ok ? value : 0) {
  case 1: return CJxUI::kLeft;
  case 2: return CJxUI::kRight;
  case 4: return CJxUI::kTop;
  case 8: return CJxUI::kBottom;
  default: return CJxUI::kFloating;
  }
}

// Toolbars an add-in makes one after another are mostly numbered: their
// names differ in length or at the end, where the comparison starts.
bool sameName(CJxString const& a, CJxString const& b)
{
  const size_t size = a.size();
  if (size != b.size())
    return false;
  const wchar_t* p = a.c_str();
  const wchar_t* q = b.c_str();
  for (size_t i = size; i > 0; --i)
    if (p[i - 1] != q[i - 1])
      return false;
  return true;
}

int number(QDomElement const& element, QString const& name)
{
  return element.attribute(name).toInt();
}

// Gives the toolbar a stored place.
void placeToolbar(CJxUIToolbarItem* toolbar, ParsedPositions::Place const& place)
{
  toolbar->SetVisible(place.visible);
  toolbar->SetOrientation(place.orientation);
  toolbar->SetDefXLocation(place.x);
  toolbar->SetDefYLocation(place.y);
  toolbar->SetRows(place.rows);
  toolbar->SetDockRow(place.dockRow);
  toolbar->SetDockColumn(place.dockColumn);
  toolbar->SetInMatrixToolbar(place.inMatrix);
  toolbar->SetMatrixToolbarIndex(place.matrixIndex);
}

} // namespace

vqToolbarItem_o* vqApplication_o::FindToolbarItem(CJxUIToolbarItem* item, bool create)
{
  if (vqToolbarItem_o* object = m_ToolbarItems.find(item))
    return object;
  if (!create || !item)
    return nullptr;
  auto* object = new vqToolbarItem_o(item);
  m_ToolbarItems.add(object);
  return object;
}

void vqApplication_o::InitializeDefaultToolbar(CJxUIToolbarItem* item, vqUIState_e)
{
  if (!item)
    return;
  item->SetMovable(true);
  item->SetOrientation(CJxUI::kTop);
  item->SetDefXLocation(0);
  item->SetDefYLocation(0);
  item->SetRows(1);
  item->SetDockRow(-1);
  item->SetDockColumn(0);
  item->SetOnByDefault(true);
  item->SetInMatrixToolbar(false);
  item->SetMatrixToolbarIndex(0);
  item->SetVisible(true);
}

void vqApplication_o::RemoveToolbarPositionFile()
{
  QFile::remove(GetVqToolBarPositionPath());
  parsedPositions() = ParsedPositions();
}

QString vqApplication_o::GetVqToolBarPositionPath()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  const QString folder = files ? files->GetUserDataPath().toQString() : QString();
  return folder + QStringLiteral("/vqApiToolbarsPosition.xml");
}

int vqApplication_o::AddToolbar(QString const& apiUuid, vqUIState_e state, QString const& name, vqToolbar** toolbar)
{
  CJxUI* ui = uiManager();
  if (!toolbar || !ui)
    return 0;
  const QString uuid = FixUuid(apiUuid);
  SetLastPassedAddinUuid(uuid);
  CJxUIGroup* group = nullptr;
  if (state == vqUIState_Frame)
    group = ui->GetStartUpGroup();
  else if (state == vqUIState_Document)
    group = GetRuntimeUiGroup(uuid);
  CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
  if (!toolbars)
    return 0;
  const CJxString wanted(name);
  for (unsigned i = 0, count = toolbars->GetCount(); i < count; ++i) {
    CJxUIToolbarItem* existing = toolbars->GetItem(i);
    if (!existing)
      continue;
    if (!sameName(existing->GetName(), wanted))
      continue;
    vqToolbarItem_o* object = FindToolbarItem(existing, false);
    if (!object || object->GetVqApiUuid() != uuid)
      return 0;
    *toolbar = object;
    return 1;
  }
  CJxUIToolbarItem* item = ui->CreateRuntimeToolbar(name, group->GetName());
  if (!item)
    return 0;
  // The name is the toolbar's UID, so that the position written for it is
  // found again on the next run.
  if (item->GetUID().empty())
    item->SetUID(name);
  vqToolbarItem_o* object = FindToolbarItem(item, true);
  object->SetUiState(state);
  object->SetVqApiUuid(uuid);
  if (!m_ToolbarStates.contains(name))
    m_ToolbarStates.insert(name, true);
  if (!LoadVqApiToolbar(item, state) && GetUIState() != state) {
    CJxUIWorkspace* workspace = state == vqUIState_Document ? ui->GetCurrentWorkspace() : ui->GetStartUpWorkspace();
    if (CJxUIToolbarItemCollection* placed = workspace ? workspace->GetToolbars() : nullptr)
      placed->Add(item);
  }
  QList<CJxUIToolbarItem*>& recorded = m_AddinToolbarItems[uuid];
  if (!recorded.contains(item))
    recorded.append(item);
  if (!m_bIsUIBlocked)
    ui->Update(false);
  *toolbar = object;
  return 1;
}

void vqApplication_o::AddToolbarsFromGroup(CJxUIGroup* group, vqUIState_e state, QList<vqToolbar*>* list)
{
  CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
  if (!toolbars || !list)
    return;
  for (unsigned i = 0; i < toolbars->GetCount(); ++i) {
    vqToolbarItem_o* object = FindToolbarItem(toolbars->GetItem(i), true);
    if (!object)
      continue;
    object->SetUiState(state);
    list->append(object);
  }
}

int vqApplication_o::GetToolbars(vqUIState_e state, QList<vqToolbar*>* list)
{
  CJxUI* ui = uiManager();
  if (!list || !ui)
    return 0;
  list->clear();
  if (state == vqUIState_Document) {
    CJxUIGroup* startUp = ui->GetStartUpGroup();
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; groups && !groups->Done(); groups->Next())
      if (groups->GetItem() != startUp)
        AddToolbarsFromGroup(groups->GetItem(), state, list);
  } else {
    AddToolbarsFromGroup(ui->GetStartUpGroup(), state, list);
  }
  return 1;
}

bool vqApplication_o::LoadVqApiToolbar(CJxUIToolbarItem* toolbar, vqUIState_e)
{
  if (!toolbar)
    return false;
  vqToolbarItem_o* object = FindToolbarItem(toolbar, false);
  if (!object)
    return false;
  const QString name = vqUiText(toolbar->GetName());
  QDomDocument document;
  readPositions(&document, false);
  bool found = false;
  for (ParsedPositions::Addin const& addin : qAsConst(parsedPositions().addins)) {
    if (addin.hasUuid && addin.uuid != object->GetVqApiUuid())
      continue;
    auto stored = addin.toolbars.constFind(name);
    if (stored == addin.toolbars.constEnd())
      continue;
    placeToolbar(toolbar, *stored);
    found = true;
    if (m_ToolbarStates.contains(name))
      m_ToolbarStates[name] = toolbar->IsVisible();
  }
  if (!found)
    InitializeDefaultToolbar(toolbar, vqUIState_Document);
  return found;
}

bool vqApplication_o::SaveToolbarPositionToBaseGroup(QString const& uuid, QDomElement& element)
{
  CJxUIGroup* group = GetRuntimeUiGroup(uuid);
  CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
  if (!toolbars)
    return false;
  vqToolbarElementIndex index(element);
  bool changed = false;
  for (unsigned i = 0; i < toolbars->GetCount(); ++i) {
    vqToolbarItem_o* object = FindToolbarItem(toolbars->GetItem(i), false);
    if (object && object->GetVqApiUuid() == uuid)
      changed |= object->SaveVqToolbarPosition(element, index);
  }
  return changed;
}

void vqApplication_o::SaveVqApiToolbars(QString const& uuid)
{
  const QString path = GetVqToolBarPositionPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QDomDocument document;
  bool changed = false;
  if (!readPositions(&document, true) || document.documentElement().isNull()) {
    document = QDomDocument();
    document.appendChild(document.createElement(QStringLiteral("root")));
    changed = true;
  }
  QDomElement root = document.documentElement();
  bool matched = false;
  const QDomNodeList addins = document.elementsByTagName(QStringLiteral("addin"));
  for (int a = 0; a < addins.count(); ++a) {
    QDomElement addin = addins.at(a).toElement();
    if (addin.attribute(QStringLiteral("API_UUID"), uuid) != uuid)
      continue;
    matched = true;
    changed |= SaveToolbarPositionToBaseGroup(uuid, addin);
  }
  if (!matched) {
    QDomElement addin = document.createElement(QStringLiteral("addin"));
    addin.setAttribute(QStringLiteral("API_UUID"), uuid);
    root.appendChild(addin);
    SaveToolbarPositionToBaseGroup(uuid, addin);
    changed = true;
  }
  writePositions(document, path, changed);
}

void vqApplication_o::RemoveToolbar(vqToolbarItem_o* object)
{
  if (!object)
    return;
  CJxUIToolbarItem* item = object->GetUIItem();
  CJxUIToolbarItemCollection* children = item ? item->GetChildren() : nullptr;
  if (children) {
    for (int i = int(children->GetCount()) - 1; i >= 0; --i) {
      CJxUIToolbarItem* child = children->GetItem(unsigned(i));
      vqToolbarItem_o* childObject = FindToolbarItem(child, false);
      if (!childObject)
        continue;
      children->Remove(child);
      RemoveToolbar(childObject);
    }
  }
  if (item) {
    auto recorded = m_AddinToolbarItems.find(object->GetVqApiUuid());
    if (recorded != m_AddinToolbarItems.end())
      recorded->removeAll(item);
    if (CJxUI* ui = uiManager())
      ui->DestroyRuntimeToolbarItem(item);
  }
  m_ToolbarItems.remove(object);
  delete object;
}

void vqApplication_o::RemoveAddInItemsFromToolbarCollection(QString const& uuid, CJxUIToolbarItemCollection* collection)
{
  if (!collection)
    return;
  for (int i = int(collection->GetCount()) - 1; i >= 0; --i) {
    CJxUIToolbarItem* item = collection->GetItem(unsigned(i));
    vqToolbarItem_o* object = item ? FindToolbarItem(item, false) : nullptr;
    if (!object)
      continue;
    // A button keeps its id as the add-in gave it: the add-in's own are
    // those whose id names the same UUID.
    if (FixUuid(object->GetVqApiUuid()) == uuid) {
      collection->Remove(item);
      RemoveToolbar(object);
    } else if (CJxUIToolbarItemCollection* children = item->GetChildren()) {
      if (children->GetCount() > 0)
        RemoveAddInItemsFromToolbarCollection(uuid, children);
    }
  }
}

void vqApplication_o::RemoveLispFunctions(QString const& uuid)
{
  QList<vqDocument*> documents;
  GetDocuments(&documents);
  for (vqDocument* document : qAsConst(documents))
    if (auto* apiDocument = dynamic_cast<vqDocument_o*>(document))
      apiDocument->RemoveLispFunctions(uuid);
}

int vqApplication_o::RemoveUserInterface(QString const& apiUuid)
{
  const QString uuid = FixUuid(apiUuid);
  // An empty id is what every object made by listing carries: it would
  // reach the base menus and toolbars.
  if (uuid.trimmed().isEmpty())
    return 0;
  SetLastPassedAddinUuid(uuid);
  CJxUI* ui = uiManager();
  if (!ui)
    return 0;
  SaveVqApiToolbars(uuid);
  TakeBackUserInterface(uuid);
  RemoveLispFunctions(uuid);
  if (!m_bIsUIBlocked)
    ui->Update(false);
  return 1;
}

void vqApplication_o::TakeBackUserInterface(QString const& uuid)
{
  CJxUI* ui = uiManager();
  if (!ui)
    return;
  RemoveAddinMenus(uuid);
  {
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; groups && !groups->Done(); groups->Next())
      RemoveAddInItemsFromToolbarCollection(uuid, groups->GetItem()->GetToolbars());
  }
  if (CJxUIGroup* startUp = ui->GetStartUpGroup())
    RemoveAddInItemsFromToolbarCollection(uuid, startUp->GetToolbars());
  auto recorded = m_AddinToolbarItems.find(uuid);
  if (recorded != m_AddinToolbarItems.end()) {
    const QList<CJxUIToolbarItem*> left = *recorded;
    m_AddinToolbarItems.erase(recorded);
    for (CJxUIToolbarItem* item : left) {
      if (vqToolbarItem_o* object = FindToolbarItem(item, false)) {
        m_ToolbarItems.remove(object);
        delete object;
      }
      ui->DestroyRuntimeToolbarItem(item);
    }
  }
  RemoveAddinUserCommands(uuid);
}

// The macro toolbar of the UI reactor: stored as the add-ins' toolbars are,
// under an element named "Macro" (translated) with the module's own id.

namespace {

QString macroTag() { return QCoreApplication::translate("CJxMainWindowImplVq", "Macro"); }

} // namespace

bool vqUIReactor::LoadMacroRecordingToolbar(CJxUIToolbarItem* toolbar)
{
  if (!toolbar)
    return false;
  vqApplication_o::FindToolbarItem(toolbar, true);
  const QString name = vqUiText(toolbar->GetName());
  const QString uuid = QString::fromLatin1(MacroUuid);
  QDomDocument document;
  readPositions(&document, false);
  bool found = false;
  const QDomNodeList owners = document.elementsByTagName(macroTag());
  for (int a = 0; a < owners.count(); ++a) {
    const QDomElement owner = owners.at(a).toElement();
    if (owner.attribute(QStringLiteral("API_UUID"), uuid) != uuid)
      continue;
    const QDomNodeList toolbars = owner.elementsByTagName(QStringLiteral("toolbar"));
    for (int t = 0; t < toolbars.count(); ++t) {
      const QDomElement e = toolbars.at(t).toElement();
      if (e.attribute(QStringLiteral("UID")) != name)
        continue;
      placeToolbar(toolbar, placeOf(e));
      found = true;
      if (vqApplication_o::m_ToolbarStates.contains(name))
        vqApplication_o::m_ToolbarStates[name] = toolbar->IsVisible();
      break;
    }
  }
  if (!found) {
    vqApplication_o::InitializeDefaultToolbar(toolbar, vqUIState_Frame);
    // The macro toolbar shows only once the user asked for it.
    toolbar->SetVisible(false);
  }
  return found;
}

bool vqUIReactor::SaveToolbarPositionToBaseGroup(QDomElement& element)
{
  if (!m_pMacroGroup || !m_pMacroToolbar)
    return false;
  vqToolbarItem_o* object = vqApplication_o::FindToolbarItem(m_pMacroToolbar, true);
  return object && object->SaveVqToolbarPosition(element);
}

void vqUIReactor::SaveMacroRecordingToolbar()
{
  const QString path = vqApplication_o::GetVqToolBarPositionPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QDomDocument document;
  bool changed = false;
  if (!readPositions(&document, true) || document.documentElement().isNull()) {
    document = QDomDocument();
    document.appendChild(document.createElement(QStringLiteral("root")));
    changed = true;
  }
  const QString uuid = QString::fromLatin1(MacroUuid);
  bool matched = false;
  const QDomNodeList owners = document.elementsByTagName(macroTag());
  for (int a = 0; a < owners.count(); ++a) {
    QDomElement owner = owners.at(a).toElement();
    if (owner.attribute(QStringLiteral("API_UUID"), uuid) != uuid)
      continue;
    matched = true;
    changed |= SaveToolbarPositionToBaseGroup(owner);
  }
  if (!matched) {
    QDomElement owner = document.createElement(macroTag());
    owner.setAttribute(QStringLiteral("API_UUID"), uuid);
    document.documentElement().appendChild(owner);
    SaveToolbarPositionToBaseGroup(owner);
    changed = true;
  }
  writePositions(document, path, changed);
}

void vqApplication_o::HideAddinToolbars()
{
  CJxUI* ui = uiManager();
  if (!ui)
    return;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    CJxUIToolbarItemCollection* toolbars = group && group->IsRuntimeGroup() ? group->GetToolbars() : nullptr;
    for (unsigned i = 0; toolbars && i < toolbars->GetCount(); ++i) {
      CJxUIToolbarItem* toolbar = toolbars->GetItem(i);
      if (!toolbar || !toolbar->IsRuntime() || !m_ToolbarStates.contains(vqUiText(toolbar->GetName())))
        continue;
      m_bBlockToolbarStateUpdate = true;
      toolbar->SetVisible(false);
      m_bBlockToolbarStateUpdate = false;
    }
  }
}
