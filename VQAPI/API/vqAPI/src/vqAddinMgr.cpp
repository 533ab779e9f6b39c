/*
 * Owns the add-in records: reads them from the XML files of one folder, loads and unloads them,
 * writes changed ones back and reports trouble. generateAddinList fills the list that loadAddins
 * then walks. Loads pass through loadUnderProtocol, which checks the library, marks the record
 * being loaded and tells the application of the start and the end. openDllFile brings in a library
 * by its path and lists it only once it has loaded. Messages go to the application's command line
 * if they can, else they are collected or shown in a box.
 */
#include "vqAddinMgr.h"
#include "vqAddin.h"
#include "vqAddinFile.h"
#include "vqApplication_o.h"
#include "vqVisibleAddinList.h"
#include "vqAddinPropertiesDlg.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <vqCommandMessage.h>
#include <CJxMessageBox.h>
#include <CJxRegularFile.h>
#include <CJxXmlReader.h>
#include <JxAddinConfigFolder.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("vqAddinMgr", text); }

} // namespace

vqAddinMgr::vqAddinMgr() = default;

// Copies the records themselves, so the copy can be changed and deleted on its own, though each
// record still shares its library. The order is kept because copySettings pairs the records by
// position. Saved records and pending messages are not taken over.
vqAddinMgr::vqAddinMgr(vqAddinMgr const& other)
{
  for (vqAddin* record : other.m_addinList)
    m_addinList.append(new vqAddin(*record));
}

vqAddinMgr::~vqAddinMgr()
{
  clear();
}

QString vqAddinMgr::getPluginsXmlFolder()
{
  // Ends with a separator, since callers put the file name straight after it.
  return QDir::toNativeSeparators(JxAddinConfig::Folder()) + QDir::separator();
}

// ------------------------------------------------------------------ reading

void vqAddinMgr::generateAddinList()
{
  const QString folder = getPluginsXmlFolder();
  // A folder in which others could put a file of theirs, or from which they
  // could take the user's, would let them choose what loads: none of its
  // files is read.
  const QString refusal = vqAddinFile::folderRefusal(folder);
  if (!refusal.isEmpty()) {
    reportInline(tr("The add-in folder %1 is not used: %2. It must be writable by you alone.")
                   .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), refusal));
    return;
  }
  // Links are left out. The listing is unsorted, so when two files name the same library it is not
  // fixed which of them is read first and wins.
  const QStringList entries =
    QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
  // One counter for all files, so that made-up names do not start again at 1 with each file.
  int nameCounter = 1;
  for (const QString& entry : entries)
    readFile(folder, entry, nameCounter);
}

void vqAddinMgr::readFile(QString const& folder, QString const& entry, int& nameCounter)
{
  const QString path = folder + entry;
  if (vqAddinFile::canBeChangedByOthers(path)) {
    reportInline(tr("%1 can be changed by other users and is not read.").arg(path));
    return;
  }
  // Only a regular file of its own is read: a named pipe put there between
  // the listing and the reading would hold the program.
  QByteArray bytes;
  // Refers to bytes without copying them, so it must be opened after ReadOwn has filled them; the
  // order of the tests below sees to that.
  QBuffer file(&bytes);
  QDomDocument document;
  if (!CJxRegularFile::ReadOwn(path, CJxXmlReader::kMaxFileBytes, bytes) || !file.open(QIODevice::ReadOnly) ||
      !CJxXmlReader::ReadDocument(file, document) ||
      document.documentElement().tagName() != QLatin1String("addinmanager"))
    return; // not an add-in configuration file: skipped without a message
  const QDomElement root = document.documentElement();
  // Runs on over all groups and counts duplicates too, because updateXML counts the same way to
  // find the element again.
  int elementIndex = 0;
  for (QDomElement group = root.firstChildElement(QStringLiteral("vellmark")); !group.isNull();
       group = group.nextSiblingElement(QStringLiteral("vellmark"))) {
    // A group of another version ends the reading of the file.
    if (!group.attribute(QStringLiteral("version")).isEmpty())
      break;
    for (QDomNode node = group.firstChild(); !node.isNull(); node = node.nextSibling()) {
      const QDomElement element = node.toElement();
      if (element.isNull() || element.tagName() != QLatin1String("addin"))
        continue;
      auto* record = new vqAddin;
      record->setConfigFileName(entry);
      record->setName(element.attribute(QStringLiteral("name")));
      record->setGroupName(record->getName());
      record->setHelp(element.attribute(QStringLiteral("help")));
      // Only "1" means yes; a missing attribute or "true" means no.
      record->setLoadOnStartup(element.attribute(QStringLiteral("startup")) == QLatin1String("1"));
      record->setHidden(element.attribute(QStringLiteral("hidden"), QStringLiteral("0")) == QLatin1String("1"));
      record->setElementIndex(elementIndex++);
      // With both a com and a cpp child, the later one decides the kind.
      for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("com")) {
          record->setCom(true);
          record->setAddinCLSID(child.attribute(QStringLiteral("clsid")));
        } else if (child.tagName() == QLatin1String("cpp")) {
          record->setCom(false);
          record->setDllPath(child.attribute(QStringLiteral("pathname")));
          record->setAddinCLSID(child.attribute(QStringLiteral("uuid")));
          if (record->getName().isEmpty()) {
            // A path of /opt/a/tool.so gives the name tool.so. An element without a path is
            // numbered instead, and the counter moves only then.
            QString name = QFileInfo(record->getDllPath()).fileName();
            if (name.isEmpty())
              name = tr("XML Add-in %1").arg(nameCounter++);
            record->setName(name);
          }
        } else if (child.tagName() == QLatin1String("button")) {
          record->setBitmap(child.attribute(QStringLiteral("bitmap")));
        }
      }
      // Libraries are told apart by path alone: two with the same uuid but different paths both
      // stay. The record read first wins.
      const bool duplicate =
        record->isCom() ? (findAddInByCLSID(record->getAddinCLSID()) || findAddInByFileName(record->getDllPath()))
                        : findAddInByFileName(record->getDllPath()) != nullptr;
      if (duplicate) {
        reportInline(tr("%1 add-in is already loaded in Vellmark.").arg(record->getDllPath()));
        delete record;
        continue;
      }
      // A missing library is no reason to leave the record out: it shows
      // when the add-in is loaded.
      m_addinList.append(record);
    }
  }
}

void vqAddinMgr::storeAddinList()
{
  const QString folder = getPluginsXmlFolder();
  // Called for each record, but updateXML returns at once for those without a change.
  for (vqAddin* record : m_addinList)
    record->updateXML(folder);
}

vqAddin* vqAddinMgr::findAddInByFileName(QString const& path) const
{
  // getDllPath returns native separators, so the path is converted before it is compared.
  const QString native = QDir::toNativeSeparators(path);
  for (vqAddin* record : m_addinList)
    if (record->getDllPath() == native)
      return record;
  return nullptr;
}

vqAddin* vqAddinMgr::findAddInByCLSID(QString const& id) const
{
  for (vqAddin* record : m_addinList)
    if (record->getAddinCLSID() == id)
      return record;
  // The record being loaded is looked at too, since openDllFile puts a new one into the list only
  // after its load has succeeded.
  if (m_pLoadingAddin && m_pLoadingAddin->getAddinCLSID() == id)
    return m_pLoadingAddin;
  return nullptr;
}

// ------------------------------------------------------------------ loading

bool vqAddinMgr::refuseChangeable(vqAddin* record)
{
  if (!record->libraryCanBeChangedByOthers())
    return false;
  // The reason is given here, so a caller that gets true has nothing more to report.
  reportInline(tr("%1 can be changed by other users and is not loaded.").arg(record->getDllPath()));
  return true;
}

int vqAddinMgr::loadUnderProtocol(vqAddin* record, bool* refused)
{
  int error = vqLoadAddin_NotLoaded;
  // Every load the manager makes passes here: a library that others could
  // have changed is refused with its reason, before anything of it is opened.
  if (refuseChangeable(record)) {
    // Tells openDllFile that the user has heard the reason, so it does not call the library
    // invalid as well.
    if (refused)
      *refused = true;
    return error;
  }
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (app)
    app->addinLoadingStarted();
  // Set only while load runs: code called during the connection can then reach the record by
  // findAddInByCLSID and give it an id by setCurrentAddinUuid.
  m_pLoadingAddin = record;
  record->load(error);
  m_pLoadingAddin = nullptr;
  if (app)
    app->addinLoadingFinished();
  return error;
}

int vqAddinMgr::loadAddin(vqAddin* record)
{
  if (!record)
    return vqLoadAddin_NotLoaded;
  return loadUnderProtocol(record);
}

void vqAddinMgr::loadAddins()
{
  loadComAddins();
  loadCppAddins();
}

void vqAddinMgr::loadComAddins()
{
  // No component system here: such a record stays listed and not loaded.
  for (vqAddin* record : QList<vqAddin*>(m_addinList))
    if (record->isCom() && record->isLoadOnStartup())
      loadUnderProtocol(record);
}

void vqAddinMgr::loadCppAddins()
{
  // Walks a copy of the list, so the loop stays valid if an add-in's code changes the list while
  // it loads.
  for (vqAddin* record : QList<vqAddin*>(m_addinList)) {
    if (record->isCom() || !record->isLoadOnStartup() || record->isLoaded())
      continue;
    // A start-up load that fails is silent: the record stays listed, not
    // loaded, and the add-in dialog shows it so.
    if (!record->libraryExists())
      continue;
    loadUnderProtocol(record);
  }
}

// The records stay in the list, so loadAddins can start the start-up ones again.
void vqAddinMgr::unloadAddins()
{
  unloadComAddins();
  unloadCppAddins();
}

void vqAddinMgr::unloadComAddins()
{
  for (vqAddin* record : QList<vqAddin*>(m_addinList))
    if (record->isCom() && record->isLoaded())
      record->unload();
}

void vqAddinMgr::unloadCppAddins()
{
  for (vqAddin* record : QList<vqAddin*>(m_addinList))
    if (!record->isCom() && record->isLoaded())
      record->unload();
}

vqAddin* vqAddinMgr::makeAddin(QString const& path) const
{
  // Belongs to the caller until it is put into the list.
  auto* record = new vqAddin;
  const QString fileName = QFileInfo(path).fileName();
  // Cut at the first dot, not the last: tool.v2.so is stored in tool.xml.
  record->setConfigFileName(fileName.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".xml"));
  record->setName(fileName);
  record->setGroupName(fileName);
  record->setDllPath(path);
  record->setCom(false);
  record->setLoadOnStartup(true);
  return record;
}

bool vqAddinMgr::openDllFile(QString const& path)
{
  // The answer is true when the add-in is loaded at the end, now or from before. A listed add-in
  // is loaded without a question; an unlisted one must exist, pass the permission check, be agreed
  // to and be named first.
  vqAddin* record = findAddInByFileName(path);
  if (record && record->isLoaded()) {
    reportInline(tr("%1 add-in is already loaded in Vellmark.").arg(path));
    return true;
  }
  bool refused = false;
  if (record) {
    loadUnderProtocol(record, &refused);
  } else {
    // Not in the list yet, so each early return below has to delete it.
    record = makeAddin(path);
    if (!record->libraryExists()) {
      delete record;
      reportInline(tr("Add-in library %1 does not exist.").arg(path));
      return false;
    }
    // Nothing to ask about a library that others could have changed.
    if (refuseChangeable(record)) {
      delete record;
      return false;
    }
    // A library that no configuration file lists runs only when the user
    // says so: it gets every right of the application.
    CJxMessageBox question(QMessageBox::Question, tr("Load Add-in"),
                           tr("Load the add-in library %1?\nAn add-in runs with all your rights: load only a library "
                              "you trust.")
                             .arg(QDir::toNativeSeparators(vqAddin::absoluteFilePath(record->getDllPath()))),
                           QMessageBox::Yes | QMessageBox::No);
    // Enter, Escape and closing the box all decline, so only a deliberate Yes goes on.
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    // Declined, the library is not loaded: the answer says so.
    if (question.exec() != QMessageBox::Yes) {
      delete record;
      return false;
    }
    // The user names the add-in; Cancel adds nothing.
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    vqAddinPropertiesDlg properties(record, frame ? frame->GetQWidget() : nullptr);
    if (properties.run() != QDialog::Accepted) {
      delete record;
      return false;
    }
    // Stored and listed only after a successful load, so a library that does not connect leaves no
    // file behind. On failure the pointer is cleared, or the test below would read a deleted
    // record.
    if (loadUnderProtocol(record, &refused) != vqLoadAddin_NoError) {
      delete record;
      record = nullptr;
    } else {
      // If a file of that name is there already, nothing is written, and the add-in is listed all
      // the same.
      record->storeToXML(getPluginsXmlFolder());
      m_addinList.append(record);
    }
  }
  if (record && record->isLoaded())
    return true;
  if (refused)
    return false;
  reportInline(tr("%1 is not a valid add-in.").arg(path));
  return false;
}

void vqAddinMgr::setCurrentAddinUuid(QString const& uuid)
{
  // An id from the configuration file is kept; only a record without one takes the id given here.
  // Outside a load the call does nothing.
  if (m_pLoadingAddin && m_pLoadingAddin->getAddinCLSID().isEmpty())
    m_pLoadingAddin->setAddinCLSID(uuid);
}

void vqAddinMgr::SaveLoadedAddins()
{
  m_savedList.clear();
  for (vqAddin* record : QList<vqAddin*>(m_addinList))
    if (record->isLoaded()) {
      // Noted whether or not the unloading then succeeds, so RestoreLoadedAddins also tries an
      // add-in that refused to go.
      m_savedList.append(record);
      record->unload();
    }
}

void vqAddinMgr::RestoreLoadedAddins()
{
  // A copy is walked, as in the other loops. The test against the list compares pointers only, so
  // a record deleted meanwhile is skipped without being read.
  const QList<vqAddin*> saved = m_savedList;
  for (vqAddin* record : saved)
    if (m_addinList.contains(record))
      loadUnderProtocol(record);
  m_savedList.clear();
}

void vqAddinMgr::copySettings(vqAddinMgr const& copy)
{
  // Records are paired by position, so the copy must have been made from this manager with neither
  // list changed in its order since. Records past the shorter list are left alone.
  const int n = qMin(m_addinList.size(), copy.m_addinList.size());
  for (int i = 0; i < n; ++i) {
    vqAddin* own = m_addinList.at(i);
    vqAddin* theirs = copy.m_addinList.at(i);
    // Raises the modified flag only where the choice differs, so storeAddinList then rewrites only
    // files with a changed record.
    own->setLoadOnStartup(theirs->isLoadOnStartup());
    // Only a difference leads to action: loaded here and unticked in the copy means unload, the
    // reverse means load.
    if (own->isLoaded() == theirs->isLoaded())
      continue;
    if (theirs->isLoaded())
      loadUnderProtocol(own);
    else
      own->unload();
  }
}

void vqAddinMgr::resetIsLoaded()
{
  // Nothing is unloaded: with the flag clear, disconnect returns at once, so deleting these
  // records leaves the libraries running.
  for (vqAddin* record : m_addinList)
    record->setLoaded(false);
}

void vqAddinMgr::clear()
{
  // The lists are emptied before the records die. A destructor may run an add-in's exit function,
  // and a search from there then finds no deleted record.
  const QList<vqAddin*> records = m_addinList;
  m_addinList.clear();
  m_savedList.clear();
  qDeleteAll(records);
}

vqVisibleAddinList vqAddinMgr::getVisibleAddinList()
{
  return vqVisibleAddinList(m_addinList);
}

// ---------------------------------------------------------------- reporting

QStringList vqAddinMgr::takePendingMessages()
{
  QStringList messages;
  // Hands the messages over and empties the store in one step, so each is taken once.
  messages.swap(m_pendingMessages);
  return messages;
}

bool vqAddinMgr::printLine(QString const& text)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  vqCommandMessage* message = nullptr;
  // False if there is no application, no message object or the printing fails; callers then choose
  // another way.
  return app && app->GetCommandMessage(&message) && message && message->PrintLine(text);
}

void vqAddinMgr::reportInline(QString const& text)
{
  showMessage(text, QString(), 0, QMessageBox::Critical, QMessageBox::Ok);
}

void vqAddinMgr::showMessage(QString const& text, QString const& title, int code, QMessageBox::Icon icon,
                             QMessageBox::StandardButtons buttons)
{
  if (printLine(text))
    return;
  // A collected message keeps its text alone; title, code, icon and buttons count only for a box.
  if (m_bCollecting)
    m_pendingMessages.append(text);
  else
    showMessageBox(text, title, code, icon, buttons);
}

bool vqAddinMgr::printMessage(QString const& text)
{
  if (printLine(text))
    return true;
  // Unlike showMessage this opens no box: false means the text went nowhere and the caller still
  // has it to show.
  if (!m_bCollecting)
    return false;
  m_pendingMessages.append(text);
  return true;
}

int vqAddinMgr::showMessageBox(QString const& text, QString const& title, int code, QMessageBox::Icon icon,
                               QMessageBox::StandardButtons buttons)
{
  // Code 5 with the text "No file" gives "Error 5: No file"; code 0 shows the text alone. The text
  // goes in last, so a %1 within it is not replaced.
  const QString shown = code != 0 ? tr("Error %1: %2").arg(code).arg(text) : text;
  CJxMessageBox box(icon, QString(), shown, buttons, nullptr);
  if (!title.isEmpty())
    box.setWindowTitle(title);
  return box.exec();
}

void vqAddinMgr::report(QString const& text)
{
  // For callers that hold no manager, such as a record being unloaded: the application's manager
  // then decides between printing, collecting and a box. Without an application the box is shown
  // directly.
  if (vqApplication_o* app = vqApplication_o::GetVqApplication()) {
    app->getAddinMgr().showMessage(text, QString(), 0, QMessageBox::Warning, QMessageBox::Ok);
    return;
  }
  showMessageBox(text, QString(), 0, QMessageBox::Warning, QMessageBox::Ok);
}
