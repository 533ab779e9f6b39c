/*
 * Holds one add-in through its life: its settings, the XML element that lists it and the library
 * that runs it. A record is written as a new file by storeToXML or merged back into its own
 * element by updateXML, and both go through one helper that replaces the file whole. Loading runs
 * from the library's full path through the permission check to the connection call; disconnect is
 * the way back, shared by unload and the destructor. The loaded flag steers that way back, so
 * whoever holds a copy of a record must mind the flag too.
 */
#include "vqAddin.h"
#include "vqAddinFile.h"
#include "vqAddinMgr.h"
#include "vqApplication_o.h"
#include "vqMain.h"
#include <vqinterface.h>
#include <CJxMessageBox.h>
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxXmlReader.h>
#include <JxAddinConfigFolder.h>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QBuffer>
#include <QTextStream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The constructor raises the counter first, so the first record gets cookie 1. A copied record
// keeps the cookie of its source.
int vqAddin::cookieCounter = 0;

namespace {

QString tr(const char* text) { return QCoreApplication::translate("vqAddin", text); }

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The file's permissions with writing left to its owner alone.
QFileDevice::Permissions withoutOthersWriting(QFileDevice::Permissions permissions)
{
  // Owner and User bits are both set, as Qt keeps them apart. A file at 0664 comes out as 0644:
  // the group loses writing and keeps reading.
  permissions |= QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
  permissions &= ~(QFileDevice::WriteGroup | QFileDevice::WriteOther);
  return permissions;
}

// The permission bits of Qt's permissions (the owner's as the user's).
unsigned modeOf(QFileDevice::Permissions permissions)
{
  unsigned mode = 0;
  // ReadOwner, WriteOwner and ReadGroup give 0400 | 0200 | 040 = 0640. Bits without a row here,
  // such as the User ones, are dropped.
  const std::pair<QFileDevice::Permission, unsigned> bits[] = {
    {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
    {QFileDevice::ReadGroup, 040},  {QFileDevice::WriteGroup, 020},  {QFileDevice::ExeGroup, 010},
    {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},   {QFileDevice::ExeOther, 01}};
  for (const auto& bit : bits)
    if (permissions & bit.first)
      mode |= bit.second;
  return mode;
}

// Writes the document through a temporary file that replaces whatever
// stands at the name in one step (a link there, never what it names); the
// file is then writable by its owner alone.
bool writeDocument(QString const& path, QDomDocument const& document, QFileDevice::Permissions permissions)
{
  CJxReplacingFile file(path);
  file.SetPermissions(modeOf(withoutOthersWriting(permissions)));
  if (!file.Open())
    return false;
  {
    // The stream holds text back in a buffer of its own: it is flushed, and gone with this block,
    // before Commit puts the file in its place.
    QTextStream stream(&file.Device());
    document.save(stream, 4);
    stream.flush();
  }
  if (!file.Commit())
    return false;
  QFile::setPermissions(path, withoutOthersWriting(permissions));
  return true;
}

// Whether an add-in element stands for the record: the same library, or for
// a component the same class id.
bool describes(QDomElement const& addin, vqAddin const& record)
{
  // Every child is tried, since storeToXML puts a button element before the com or cpp one.
  for (QDomElement child = addin.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    if (!record.isCom() && child.tagName() == QLatin1String("cpp") &&
        QDir::toNativeSeparators(child.attribute(QStringLiteral("pathname"))) == record.getDllPath())
      return true;
    // The record's id went through FixUuid when it was set, so the attribute must take the same
    // form before the two can be equal.
    if (record.isCom() && child.tagName() == QLatin1String("com") &&
        vqApplication_o::FixUuid(child.attribute(QStringLiteral("clsid"))) == record.getAddinCLSID())
      return true;
  }
  return false;
}

} // namespace

vqAddin::vqAddin()
  : m_cookie(++cookieCounter)
{
}

// A copy shares the library object and takes over the loaded flag. Unless the flag is cleared
// first, deleting the copy disconnects the add-in under the original.
vqAddin::vqAddin(vqAddin const& other) = default;
vqAddin& vqAddin::operator=(vqAddin const& other) = default;

vqAddin::~vqAddin()
{
  // A record still marked as loaded runs the add-in's exit function here; false leaves out the
  // message when the add-in refuses.
  disconnect(false);
}

void vqAddin::setLoadOnStartup(bool load)
{
  // Only a real change raises the flag, and setting the old value again does not lower it. Without
  // the flag updateXML writes nothing.
  if (load != m_bLoadOnStartup)
    m_bModified = true;
  m_bLoadOnStartup = load;
}

QString vqAddin::getDllPath() const
{
  return QDir::toNativeSeparators(m_dllPath);
}

void vqAddin::setAddinCLSID(QString const& id)
{
  m_clsid = vqApplication_o::FixUuid(id);
}

void vqAddin::ensureFolderExist(QString const& folder)
{
  const QString clean = QDir::cleanPath(folder);
  if (QFileInfo(clean).isDir())
    return;
  // Only a folder made here is set to 0700; one that was there keeps its permissions, and so do
  // the parents that mkpath makes on the way.
  if (QDir().mkpath(clean))
    QFile::setPermissions(clean, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool vqAddin::fileIsReadOnly(QString const& path)
{
  // Asked without opening it: a named pipe there would hold the opener.
  struct stat info;
  const QByteArray name = QFile::encodeName(path);
  // lstat looks at the name itself, so a link, a folder or a pipe counts as read-only whatever its
  // mode. A name with nothing there counts as writable.
  if (::lstat(name.constData(), &info) != 0)
    return false;
  return !S_ISREG(info.st_mode) || ::access(name.constData(), W_OK) != 0;
}

bool vqAddin::storeToXML(QString const& folder) const
{
  // Nothing is written where nothing would be read.
  if (!vqAddinFile::folderRefusal(folder).isEmpty())
    return false;
  ensureFolderExist(folder);
  const QString path = folder + QDir::toNativeSeparators(m_configFileName);
  // A taken name is left alone. exists() follows links and is false for one that leads nowhere, so
  // isSymLink is asked as well.
  if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
    return false;

  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("addinmanager"));
  document.appendChild(root);
  QDomElement group = document.createElement(QStringLiteral("vellmark"));
  group.setAttribute(QStringLiteral("version"), QString());
  root.appendChild(group);
  QDomElement addin = document.createElement(QStringLiteral("addin"));
  addin.setAttribute(QStringLiteral("name"), m_name);
  addin.setAttribute(QStringLiteral("help"), m_help);
  addin.setAttribute(QStringLiteral("startup"), m_bLoadOnStartup ? QStringLiteral("1") : QStringLiteral("0"));
  group.appendChild(addin);
  QDomElement button = document.createElement(QStringLiteral("button"));
  button.setAttribute(QStringLiteral("bitmap"), QDir::toNativeSeparators(m_bitmap));
  addin.appendChild(button);
  // The element gets either com or cpp, the same split by which describes later recognises it.
  if (m_bCom) {
    QDomElement com = document.createElement(QStringLiteral("com"));
    com.setAttribute(QStringLiteral("clsid"), m_clsid);
    addin.appendChild(com);
  } else {
    QDomElement cpp = document.createElement(QStringLiteral("cpp"));
    cpp.setAttribute(QStringLiteral("pathname"), getDllPath());
    cpp.setAttribute(QStringLiteral("uuid"), m_clsid);
    addin.appendChild(cpp);
  }
  // kOwnerOnly becomes 0400 | 0200 = 0600, so a new file can be neither read nor written by
  // others.
  return writeDocument(path, document, kOwnerOnly);
}

bool vqAddin::updateXML(QString const& folder) const
{
  // Only the startup attribute is brought up to date; the rest of the document is kept. False
  // covers nothing to do as well as failure. A file that does not parse, or has no element for the
  // record, is passed over without a message, while trouble with permissions, reading or writing
  // is shown.
  if (!m_bModified || !vqAddinFile::folderRefusal(folder).isEmpty())
    return false;
  ensureFolderExist(folder);
  const QString path = folder + QDir::toNativeSeparators(m_configFileName);
  // A file that others can change is no file of the user's to rewrite.
  if (vqAddinFile::canBeChangedByOthers(path))
    return false;

  if (QFileInfo::exists(path) && fileIsReadOnly(path)) {
    CJxMessageBox box(QMessageBox::Warning, tr("Warning"),
                      tr("%1 is read-only.\nWould you like to overwrite it anyway?").arg(path),
                      QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
      return false;
    // The owner's write bits are added to those the file has; the bits of group and others stay as
    // they were.
    if (!QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser)) {
      CJxMessageBox::critical(nullptr, tr("Error"), tr("Could not set permission to overwrite \"%1\".").arg(path));
      return false;
    }
  }

  // Read only from a regular file of its own at the name: a named pipe
  // there would hold the program.
  QByteArray bytes;
  if (!CJxRegularFile::ReadOwn(path, CJxXmlReader::kMaxFileBytes, bytes)) {
    CJxMessageBox::critical(nullptr, tr("Error"), tr("Could not overwrite \"%1\".").arg(path));
    return false;
  }
  QBuffer buffer(&bytes);
  QDomDocument document;
  const bool parsed = buffer.open(QIODevice::ReadOnly) && CJxXmlReader::ReadDocument(buffer, document);
  // Taken before the file is replaced, so the new one keeps the old read and run bits;
  // writeDocument removes writing for group and others.
  const QFileDevice::Permissions permissions = QFile::permissions(path);
  QDomElement root = document.documentElement();
  if (!parsed || root.tagName() != QLatin1String("addinmanager"))
    return false;

  // The record's own element: the one at its place among the elements the
  // reader took, when it still describes the record, else the first that does.
  QDomElement own;
  // Counts as readFile does: over the addin elements of all groups, up to the first group with a
  // version. With two add-ins in the first group, the first one of the second group has index 2.
  int index = 0;
  bool readable = true;
  for (QDomElement group = root.firstChildElement(QStringLiteral("vellmark")); !group.isNull() && own.isNull();
       group = group.nextSiblingElement(QStringLiteral("vellmark"))) {
    if (!group.attribute(QStringLiteral("version")).isEmpty())
      readable = false;
    for (QDomNode node = group.firstChild(); !node.isNull() && readable; node = node.nextSibling()) {
      QDomElement addin = node.toElement();
      if (addin.isNull() || addin.tagName() != QLatin1String("addin"))
        continue;
      // The index is raised first in the condition, so elements that do not match are counted too.
      if (index++ == m_elementIndex && describes(addin, *this)) {
        own = addin;
        break;
      }
    }
  }
  // Here the place no longer counts, which finds an element that moved since the file was read.
  // Groups are searched whatever their version.
  for (QDomElement group = root.firstChildElement(QStringLiteral("vellmark")); !group.isNull() && own.isNull();
       group = group.nextSiblingElement(QStringLiteral("vellmark")))
    for (QDomElement addin = group.firstChildElement(QStringLiteral("addin")); !addin.isNull();
         addin = addin.nextSiblingElement(QStringLiteral("addin")))
      if (describes(addin, *this)) {
        own = addin;
        break;
      }
  if (own.isNull())
    return false;
  own.setAttribute(QStringLiteral("startup"), m_bLoadOnStartup ? QStringLiteral("1") : QStringLiteral("0"));
  if (!writeDocument(path, document, permissions)) {
    CJxMessageBox::critical(nullptr, tr("Error"), tr("Could not overwrite \"%1\".").arg(path));
    return false;
  }
  return true;
}

QString vqAddin::getBitmapPathResoved() const
{
  // A configured picture is returned without a look at the disk. Otherwise one beside the library
  // is sought: completeBaseName cuts the last suffix only, so a.b.so looks for a.b.bmp, a.b.jpg,
  // a.b.ico and a.b.png. The listing is unsorted, so with several of them the choice is not fixed.
  // With none the result is empty.
  QString result = QDir::toNativeSeparators(m_bitmap);
  if (result.isEmpty()) {
    const QFileInfo library(getDllPath());
    if (library.exists()) {
      const QDir folder(library.absolutePath());
      const QString base = library.completeBaseName();
      const QStringList found =
        folder.entryList({base + QStringLiteral(".bmp"), base + QStringLiteral(".jpg"), base + QStringLiteral(".ico"),
                          base + QStringLiteral(".png")},
                         QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
      if (!found.isEmpty())
        result = folder.absolutePath() + QLatin1Char('/') + found.first();
    }
  }
  return QDir::toNativeSeparators(result);
}

QString vqAddin::absoluteFilePath(QString const& path)
{
  // The path as given comes first, then the same file name in the program's folder: with the
  // program in /opt/app, lib/x.so is tried as /opt/app/x.so. If neither exists the path comes back
  // unchanged, so callers still test for the file. The result may be relative; libraryFile makes
  // it absolute.
  if (QFileInfo::exists(path))
    return path;
  const QString beside = QCoreApplication::applicationDirPath() + QDir::separator() + QFileInfo(path).fileName();
  if (!QFileInfo(path).fileName().isEmpty() && QFileInfo::exists(beside))
    return beside;
  return path;
}

bool vqAddin::libraryExists() const
{
  if (m_bCom || m_dllPath.isEmpty())
    return false;
  return QFileInfo(absoluteFilePath(getDllPath())).isFile();
}

QString vqAddin::libraryFile() const
{
  // Once there is a library object its own file name counts, so the permission check looks at the
  // file that will be used, even if the path would now resolve elsewhere.
  if (m_library)
    return m_library->fileName();
  if (m_bCom || m_dllPath.isEmpty())
    return QString();
  return QFileInfo(absoluteFilePath(getDllPath())).absoluteFilePath();
}

bool vqAddin::libraryCanBeChangedByOthers() const
{
  const QString file = libraryFile();
  // A missing file answers false: it is reported as missing, not as open to change.
  return !file.isEmpty() && QFileInfo::exists(file) && JxAddinConfig::LibraryCanBeChangedByOthers(file);
}

bool vqAddin::load(int& error)
{
  // Both start as failure and turn only when the connection is made, so each early return below
  // leaves the record not loaded.
  error = vqAddinMgr::vqLoadAddin_NotLoaded;
  m_bLoaded = false;
  // Only a file that is there is opened, by its full path: the loader never
  // searches the system's folders for a name.
  const QString file = libraryFile();
  if (file.isEmpty() || (!m_library && !QFileInfo(file).isFile()))
    return false;
  // Code that someone else could have put there or changed is never opened,
  // not even once loaded before: what is in memory may be gone from disk.
  if (JxAddinConfig::LibraryCanBeChangedByOthers(file))
    return false;
  // The object outlives an unloading and is used again by the next load.
  if (!m_library)
    m_library = QSharedPointer<QLibrary>(new QLibrary(file));
  vqInterface_x* face = getVqInterfaceX();
  if (face && face->ConnectCppAddinToVellmark(m_library.data(), m_cookie))
    error = vqAddinMgr::vqLoadAddin_NoError;
  m_bLoaded = error == vqAddinMgr::vqLoadAddin_NoError;
  return m_bLoaded;
}

bool vqAddin::unload()
{
  if (!m_bLoaded)
    return false;
  return disconnect(true);
}

bool vqAddin::disconnect(bool report)
{
  if (!m_bLoaded)
    return false;
  // Cleared before the add-in's code runs, so a second call ends at the test above. The record
  // counts as not loaded even when the add-in refuses and its code stays in memory.
  m_bLoaded = false;
  if (!m_library)
    return false;
  typedef bool (*DisconnectEntry)();
  // Looked up by its plain name, so the add-in must export it with C linkage. Without it the
  // library is not unloaded and the answer is false.
  DisconnectEntry entry = reinterpret_cast<DisconnectEntry>(m_library->resolve("disconnectFromVellmark"));
  if (!entry)
    return false;
  bool allowed = false;
  // An exception counts as a refusal. Let through, it would end the program when the call comes
  // from the destructor.
  try {
    allowed = entry();
  } catch (...) {
    allowed = false;
  }
  // The library goes only after its exit function has returned, since that function's code lies in
  // it.
  if (allowed)
    return m_library->unload();
  if (report)
    vqAddinMgr::report(QCoreApplication::translate("vqAddinMgr", "%1 add-in did not allow its unloading and stays in memory.")
                         .arg(getDllPath()));
  return false;
}
