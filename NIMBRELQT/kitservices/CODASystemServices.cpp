/*
 * Answers the kit's requests for files, message texts, modules and warnings by passing them to the
 * kernel library, Qt and the application's own services. Module loads and unloads share one map
 * from name to result: loadModule answers from it before it asks the kit's loader, and
 * unloadModule removes or marks what no longer holds. The application's services are fetched anew
 * at each use and may be absent; then the code page is undefined, a load goes unannounced and a
 * warning is dropped.
 */
#include "CODASystemServices.h"
#include "JxKitMessages.h"
#include <CJxFile.h>
#include <CJxFileBuf.h>
#include <OdError.h>
#include <QDateTime>
#include <CJxSystemServices.h>
#include <CJxMainFrame.h>
#include <OdKit.h>
#include <OdRxModule.h>
#include <QBackingStore>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QWidget>
#include <unistd.h>

CODASystemServices::CODASystemServices() = default;
CODASystemServices::~CODASystemServices() { m_modules.clear(); }

OdStreamBufPtr CODASystemServices::createFile(const OdString& name, Oda::FileAccessMode access,
                                              Oda::FileShareMode share, Oda::FileCreationDisposition disposition)
{
  if (name.isEmpty())
    throw OdError(eNoFileName);
  CJxFileBufPtr buffer = CJxFileBuf::createObject();
  if (!buffer->Open(CJxString(name), int(access), int(disposition), int(share)))
    throw OdError(eCantOpenFile);
  return OdStreamBufPtr(buffer.get());
}

bool CODASystemServices::accessFile(const OdString& name, int accessMode)
{
  const bool read = (unsigned(accessMode) & unsigned(Oda::kFileRead)) != 0;
  const bool write = (unsigned(accessMode) & unsigned(Oda::kFileWrite)) != 0;
  QIODevice::OpenMode mode = QIODevice::NotOpen;
  // In Qt, WriteOnly by itself implies truncation; with Append added, a mere question about access
  // does not ask for the file to be emptied.
  if (read && write)
    mode = QIODevice::ReadWrite | QIODevice::Append;
  else if (write)
    mode = QIODevice::WriteOnly | QIODevice::Append;
  else if (read)
    mode = QIODevice::ReadOnly;
  return CJxFile::access(CJxString(name), mode);
}

namespace {

long fileSeconds(const QFileInfo& info, QFileDevice::FileTime which)
{
  if (!info.exists())
    return -1;
  const qint64 seconds = info.fileTime(which).toSecsSinceEpoch();
  // A time outside the unsigned 32-bit range becomes 4294967295 where long has 64 bits. A file
  // dated one second before 1970 thus does not give -1, which stands for a missing file.
  if (seconds < 0 || seconds > qint64(0xFFFFFFFFu))
    return long(0xFFFFFFFFu);
  return long(seconds);
}

// Draws the widget now, unless its window is being painted (a module
// loaded while a drawing is drawn): a paint never starts inside a paint,
// and the widget is drawn with the next one.
void repaintUnlessPainting(QWidget* widget)
{
  if (!widget)
    return;
  QBackingStore* store = widget->window()->backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  // update() waits for the event loop, which does not run while a module loads, so the text would
  // show too late; repaint() draws before it returns. A window without a backing store counts as
  // not being painted.
  if (device && device->paintingActive())
    widget->update();
  else
    widget->repaint();
}

} // namespace

// The birth time's validity is tested apart from its number, because fileSeconds returns a number
// for an existing file even when no such time is known.
long CODASystemServices::getFileCTime(const OdString& name)
{
  const QFileInfo info(CJxString(name).toQString());
  const long birth = fileSeconds(info, QFileDevice::FileBirthTime);
  // Not every file system keeps a creation time; the last status change
  // stands in for it.
  return birth >= 0 && info.birthTime().isValid() ? birth : fileSeconds(info, QFileDevice::FileMetadataChangeTime);
}

long CODASystemServices::getFileMTime(const OdString& name)
{
  return fileSeconds(QFileInfo(CJxString(name).toQString()), QFileDevice::FileModificationTime);
}

OdInt64 CODASystemServices::getFileSize(const OdString& name)
{
  const QFileInfo info(CJxString(name).toQString());
  return info.exists() ? OdInt64(info.size()) : OdInt64(-1);
}

OdString CODASystemServices::formatMessage(unsigned int code, va_list* args)
{
  // Guards the table index below; code is unsigned, so the upper bound is enough.
  if (code >= NJxKitMessages::kCount)
    return CJxString::format(L"Unknown message (code: %u)", code).toOdString();
  const NJxKitMessages::Entry& entry = NJxKitMessages::kEntries[code];
  QString pattern;
  switch (entry.kind) {
  case NJxKitMessages::Kind::None:
    return OdString();
  case NJxKitMessages::Kind::Translated:
    pattern = QCoreApplication::translate("CODASystemServices", entry.text);
    break;
  // QString::arg fills the lowest numbered marker left, so extra1 goes to %1 and extra2 to %2. An
  // empty extra2 means that the text has a single marker to fill.
  case NJxKitMessages::Kind::TranslatedFills:
    pattern = QCoreApplication::translate("CODASystemServices", entry.text).arg(QLatin1String(entry.extra1));
    if (*entry.extra2)
      pattern = pattern.arg(QLatin1String(entry.extra2));
    break;
  case NJxKitMessages::Kind::TranslatedSuffix:
    pattern = QCoreApplication::translate("CODASystemServices", entry.text) + QLatin1String(entry.extra1);
    break;
  case NJxKitMessages::Kind::Fixed:
    pattern = QLatin1String(entry.text);
    break;
  }
  // Without arguments the pattern goes back as it is, its printf markers unfilled.
  if (!args)
    return CJxString(pattern).toOdString();
  const std::wstring format = pattern.toStdWString();
  // Formatting uses up a va_list, so it works on a copy and the caller's list stays where it was.
  va_list copy;
  va_copy(copy, *args);
  const CJxString text = CJxString::vformat(format.c_str(), copy);
  va_end(copy);
  return text.toOdString();
}

OdCodePageId CODASystemServices::systemCodePage() const
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetSystemCodepage() : CP_UNDEFINED;
}

// Looks the name up, then loads through the base class with the status bar showing the name, and
// keeps the result. The status text and the assert function must be put back on both ways out,
// return and exception.
OdRxModule* CODASystemServices::loadModule(const OdString& moduleName, bool silent)
{
  const OdString key = createModuleName(CJxString(moduleName)).toOdString();
  auto it = m_modules.find(key);
  // A stored null is an answer as well: a name whose load returned null is not tried again. An
  // entry marked unloaded falls through to a new load.
  if (it != m_modules.end() && !it->second.unloaded)
    return it->second.module;

  CJxStatusBar* statusBar = nullptr;
  QWidget* statusWidget = nullptr;
  if (CJxSystemServices* hub = GetJxSystemServices()) {
    if (CJxMainFrame* frame = hub->GetMainFrame()) {
      statusBar = frame->GetStatusBar();
      // The main window's status bar is a widget too, drawn at once below.
      statusWidget = dynamic_cast<QWidget*>(statusBar);
    }
  }
  // Widgets may be touched on the application's main thread alone; a load from another thread runs
  // without the announcement.
  const bool announce = statusBar && QCoreApplication::instance() &&
                        QThread::currentThread() == QCoreApplication::instance()->thread();
  CJxString saved;
  if (announce) {
    saved = statusBar->GetText(true);
    statusBar->SetText(CJxString(QCoreApplication::translate("CODASystemServices", "Loading %1...")
                                   .arg(QString::fromStdWString(key.str()))), true);
    repaintUnlessPainting(statusWidget);
  }
  // No assert function is set while the module loads; the previous one is kept here to be
  // restored.
  const OdAssertFuncPtr previous = odSetAssertFunc(nullptr);
  OdRxModule* module = nullptr;
  try {
    module = OdRxSystemServices::loadModule(key, silent);
  } catch (...) {
    odSetAssertFunc(previous);
    if (announce) {
      statusBar->SetText(saved, true);
      repaintUnlessPainting(statusWidget);
    }
    // Leaves before the map is written, so a load that threw is tried again at the next call.
    throw;
  }
  odSetAssertFunc(previous);
  if (announce) {
    statusBar->SetText(saved, true);
    repaintUnlessPainting(statusWidget);
  }
  // Assigning by key also replaces an entry marked unloaded, which makes it answer again.
  m_modules[key] = Entry{module, false};
  return module;
}

void CODASystemServices::unloadModule(OdRxModule* module)
{
  if (!module)
    return;
  const OdString key = createModuleName(CJxString(module->moduleName())).toOdString();
  // The entry may be kept under the bare file name while the module reports a path: for
  // "/kit/a.tx" the second try erases "a.tx".
  if (m_modules.erase(key) == 0) {
    const QString fileName = QFileInfo(QString::fromStdWString(key.str())).fileName();
    m_modules.erase(OdString(fileName.toStdWString()));
  }
  // An entry under a name the module does not report (or a second name
  // that gave the same object) stays, but is never answered from again: a
  // later load of its name goes to the kit's loader.
  for (auto& entry : m_modules)
    if (entry.second.module == module)
      entry.second.unloaded = true;
  // Comes last, because the name is read from the module above and the module may be gone after
  // this call.
  OdRxSystemServices::unloadModule(module);
}

void CODASystemServices::warning(const char* group, const OdString& message)
{
  // Messages of this group are dropped. The null test must come first, since a std::string cannot
  // be built from a null pointer.
  if (group && *group && std::string(group) == "FNTSUBST")
    return;
  OdString text = message + L"\n";
  // Both replacements work on the whole message, object names included: "AcDbLine: AUDIT" is
  // written as "Line: CHECK".
  text.replace(L"AcDb", L"");
  text.replace(L"AUDIT", L"CHECK");
  // The kit's text (file and object names in it) is plain; the command
  // window reads rich text.
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(text).htmlEncoded(), nullptr);
}
