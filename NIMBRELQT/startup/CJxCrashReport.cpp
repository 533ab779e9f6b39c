/*
 * Prepares the contents of a crash report while the program runs normally, so that the crash
 * itself only has to write finished bytes. On the GUI side a timer and the reactors lead to
 * Prepare, which builds a Prepared object and publishes it through the atomic m_current when it
 * differs from the last one. Finished command records are kept apart, in the append-only blocks of
 * Records. On the crash side Write reads m_current and those blocks and uses plain system calls.
 * Install must run first, because Prepare does nothing before it.
 */
#include "CJxCrashReport.h"
#include "CJxCommandContextImpl.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxDocumentImpl.h"
#include <CJxCrashManager.h>
#include <CJxDatabase.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxHistoryObject.h>
#include <CJxHostAppServices.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdDb.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// --- the crash's side: plain writes only

namespace {

void writeAll(int fd, const char* data, size_t size) { JxCrashWriteAll(fd, data, size); }
void writeBytes(int fd, const QByteArray& bytes) { writeAll(fd, bytes.constData(), size_t(bytes.size())); }
void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

// A report file, private to the user, a regular file: never written through
// a link, never waited for as a named pipe in its place would be (the
// crash's last moments are not spent there). Plain system calls only.
int openReportFile(const QByteArray& path)
{
  // An empty path means that no folder was known when the report was prepared.
  if (path.isEmpty())
    return -1;
  // O_NONBLOCK makes opening a named pipe without a reader fail instead of wait, and O_NOFOLLOW
  // refuses a link as the last part of the path. The mode 0600 counts only when the file is
  // created. O_TRUNC is left out because the file is emptied below, once it is known to be a
  // regular one.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0)
    return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Writes exactly width digits from right to left, padded with zeros, and moves p past them: 7 with
// width 3 gives "007". Higher digits that do not fit are dropped. No terminator is written.
void putDigits(char*& p, long value, int width)
{
  for (int i = width - 1; i >= 0; --i) {
    p[i] = char('0' + value % 10);
    value /= 10;
  }
  p += width;
}

// The local time now as "yyyy-MM-dd hh:mm:ss.zzz", from the clock and the
// offset from UTC prepared beforehand (the time-zone database is not for a
// signal handler).
void formatNow(long utcOffset, char* out)
{
  // The result takes 23 characters and the terminating zero, so out must hold at least 24 bytes.
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long t = static_cast<long long>(now.tv_sec) + utcOffset;
  long long days = t / 86400;
  long long seconds = t % 86400;
  // Division in C++ rounds toward zero, so a time before 1970 leaves a negative remainder. For t =
  // -1, days is 0 and seconds -1, which become day -1 and second 86399.
  if (seconds < 0) {
    seconds += 86400;
    --days;
  }
  // Civil date from the day number (days since 1970-01-01).
  const long long z = days + 719468;
  // The calendar repeats every 400 years, which is 146097 days. Years are counted from 1 March
  // here, which puts the leap day at the end of the year. Day 0 gives z = 719468, era 4, doe
  // 135080, yoe 369 and doy 306.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. With doy 306, mp is 10, the day is 306 - 306 + 1 = 1 and the
  // month 10 - 9 = 1, that is 1 January.
  const long long mp = (5 * doy + 2) / 153;
  const long day = long(doy - (153 * mp + 2) / 5 + 1);
  const long month = long(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year that began the year before, hence the
  // added one: 369 + 1600 + 1 = 1970.
  const long year = long(yoe + era * 400 + (month <= 2 ? 1 : 0));
  char* p = out;
  putDigits(p, year, 4);
  *p++ = '-';
  putDigits(p, month, 2);
  *p++ = '-';
  putDigits(p, day, 2);
  *p++ = ' ';
  putDigits(p, long(seconds / 3600), 2);
  *p++ = ':';
  putDigits(p, long(seconds / 60 % 60), 2);
  *p++ = ':';
  putDigits(p, long(seconds % 60), 2);
  *p++ = '.';
  putDigits(p, long(now.tv_nsec / 1000000), 3);
  *p = '\0';
}

} // namespace

// One link of the record text. Only the first "used" bytes of data are valid. A block is never
// moved or resized once it is linked, so a crash can walk the chain at any point of an Append.
struct CJxCrashReport::Records::Block {
  static const size_t kSize = 64 * 1024;
  std::atomic<size_t> used{0};
  std::atomic<Block*> next{nullptr};
  char data[kSize];
};

void CJxCrashReport::Records::Append(const QByteArray& text)
{
  const char* p = text.constData();
  size_t left = size_t(text.size());
  // Text that does not fit is split over blocks: 100 KB added to an empty list fills one block
  // with 64 KB and puts 36 KB into the next. A multi-byte character may be cut there, but WriteTo
  // writes the blocks in order and joins it again.
  while (left > 0) {
    if (!m_tail || m_tail->used.load() == Block::kSize) {
      Block* block = new Block;
      // The new block is linked while its used count is still 0, so a reader that reaches it early
      // writes nothing from it.
      if (m_tail)
        m_tail->next.store(block);
      else
        m_head.store(block);
      m_tail = block;
    }
    const size_t used = m_tail->used.load();
    const size_t n = std::min(left, Block::kSize - used);
    std::memcpy(m_tail->data + used, p, n);
    // Published only once the bytes are in place.
    m_tail->used.store(used + n);
    p += n;
    left -= n;
  }
}

void CJxCrashReport::Records::Clear()
{
  // The list is detached before anything is deleted, so a Write that starts afterwards finds it
  // empty instead of meeting freed blocks.
  Block* block = m_head.exchange(nullptr);
  m_tail = nullptr;
  while (block) {
    Block* next = block->next.load();
    delete block;
    block = next;
  }
}

void CJxCrashReport::Records::WriteTo(int fd) const
{
  for (const Block* block = m_head.load(); block; block = block->next.load())
    writeAll(fd, block->data, block->used.load());
}

void CJxCrashReport::Write(CJxCrashManager* manager) const
{
  // Loaded once, so that all the files come from the same preparation. It is null before the first
  // Publish and after Uninstall.
  const Prepared* p = m_current.load();
  if (!p)
    return;
  // "history.txt"
  int fd = openReportFile(p->historyPath);
  if (fd >= 0) {
    writeBytes(fd, p->historyText);
    ::close(fd);
    if (manager)
      manager->AddFile(p->historyPath.constData(), "Application's command history");
  }
  // One description of each drawing.
  for (const Prepared::Drawing& d : p->drawings) {
    fd = openReportFile(d.path);
    // A drawing whose file cannot be opened is passed over; the remaining files are still written.
    if (fd < 0)
      continue;
    writeBytes(fd, d.text);
    // The finished records come first and the newest one last, which keeps them in order after the
    // "History" line that ends the description.
    if (d.history) {
      m_records.WriteTo(fd);
      writeBytes(fd, p->openRecord);
    }
    ::close(fd);
    if (manager)
      manager->AddFile(d.path.constData(), "command history");
  }
  // "variables.txt"
  fd = openReportFile(p->variablesPath);
  if (fd >= 0) {
    writeBytes(fd, p->variablesText);
    ::close(fd);
    if (manager)
      manager->AddFile(p->variablesPath.constData(), "Application's variables");
  }
  // "crash.xml", only into a folder the harness made.
  struct stat st;
  if (!p->xmlFolder.isEmpty() && ::stat(p->xmlFolder.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
    fd = openReportFile(p->xmlPath);
    if (fd >= 0) {
      // Large enough for the 24 bytes that formatNow writes.
      char now[32];
      formatNow(p->utcOffset, now);
      writeText(fd, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<crash_report written_by=\"CJxApplication::CrashCallback()\">\n<time>");
      writeText(fd, now);
      writeText(fd, "</time>\n");
      // Either a complete element, already escaped, or empty when there was no command context.
      writeBytes(fd, p->xmlActiveCommand);
      writeText(fd, "</crash_report>\n");
      ::close(fd);
    }
  }
}

// --- the GUI thread's side: preparing

CJxCrashReport& CJxCrashReport::Instance()
{
  static CJxCrashReport s_report;
  return s_report;
}

void CJxCrashReport::Install()
{
  if (m_installed)
    return;
  // Set before the Update below, because Prepare returns at once while it is false.
  m_installed = true;
  if (OdEditorImpl* editor = odedEditor())
    editor->addReactor(&m_editorEvents);
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxDocumentManager* documents = services->GetJxDocumentManager())
      documents->AddReactor(&m_documentEvents);
  m_timer = new QTimer;
  QObject::connect(m_timer, &QTimer::timeout, [] { Instance().Update(); });
  m_timer->start(500);
  // Publishes a first report now instead of after the timer's first 500 ms.
  Update();
}

void CJxCrashReport::Uninstall()
{
  if (!m_installed)
    return;
  // Cleared first, so that a notice arriving during the teardown ends in Prepare without building
  // anything.
  m_installed = false;
  delete m_timer;
  m_timer = nullptr;
  if (OdEditorImpl* editor = odedEditor())
    editor->removeReactor(&m_editorEvents);
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxDocumentManager* documents = services->GetJxDocumentManager())
      documents->RemoveReactor(&m_documentEvents);
  // Write must find null, not a deleted object, so the pointer is exchanged before the delete.
  delete m_current.exchange(nullptr);
  delete m_retired;
  m_retired = nullptr;
  m_records.Clear();
  m_recorded = 0;
  m_historyOf = nullptr;
  // The history state goes back to its starting values, so a later Install reads everything
  // afresh.
  m_historyRevision = -1;
  m_historyText.clear();
  m_sources = Sources();
}

// Decides in Prepare whether a new report is published. A field added to Prepared must be compared
// here too, or a change in that field alone would never reach m_current.
bool CJxCrashReport::Prepared::operator==(const Prepared& o) const
{
  return historyPath == o.historyPath && historyText == o.historyText && variablesPath == o.variablesPath &&
         variablesText == o.variablesText && xmlFolder == o.xmlFolder && xmlPath == o.xmlPath &&
         xmlActiveCommand == o.xmlActiveCommand && utcOffset == o.utcOffset && drawings == o.drawings &&
         openRecord == o.openRecord;
}

QString CJxCrashReport::VersionName(int version)
{
  switch (version) {
  case OdDb::vAC09: return QStringLiteral("AutoCAD R9");
  case OdDb::vAC10: return QStringLiteral("AutoCAD R10");
  case OdDb::vAC12: return QStringLiteral("AutoCAD R12");
  case OdDb::vAC13: return QStringLiteral("AutoCAD R13");
  case OdDb::vAC14: return QStringLiteral("AutoCAD R14");
  case OdDb::vAC15: return QStringLiteral("AutoCAD 2000");
  case OdDb::vAC18: return QStringLiteral("AutoCAD 2004");
  case OdDb::vAC21: return QStringLiteral("AutoCAD 2007");
  case OdDb::vAC24: return QStringLiteral("AutoCAD 2010");
  case OdDb::vAC27: return QStringLiteral("AutoCAD 2013");
  case OdDb::vAC32: return QStringLiteral("AutoCAD 2018");
  default: return QStringLiteral("Unknown");
  }
}

QString CJxCrashReport::DrawingDescription(const QString& fileName, int originalVersion, int savedVersion, bool active)
{
  const QFileInfo info(fileName);
  // A drawing with no file on disk counts as size 0. Otherwise bytes are divided by 1024 * 1024:
  // 1572864 bytes are shown as 1.5 MB.
  const qint64 size = info.isFile() ? info.size() : 0;
  const double megabytes = size > 0 ? double(size) / 1048576.0 : 0.0;
  QString text;
  // baseName stops at the first dot and suffix starts after the last: "plan.v2.dwg" gives "plan"
  // and "dwg".
  text += QStringLiteral("File Name : %1\n").arg(info.baseName());
  text += QStringLiteral("File Path : %1\n").arg(info.absoluteFilePath());
  text += QStringLiteral("File Extension : %1\n").arg(info.suffix());
  text += QStringLiteral("File Version: %1\n").arg(VersionName(originalVersion));
  text += QStringLiteral("File SavedByVersion: %1\n").arg(VersionName(savedVersion));
  text += QStringLiteral("File Size : %1 MB\n").arg(megabytes);
  text += QStringLiteral("Was Active : %1\n").arg(active ? QStringLiteral("True") : QStringLiteral("False"));
  // Must stay the last line, since Write appends the command records straight after this text.
  text += QStringLiteral("History : \n");
  return text;
}

QByteArray CJxCrashReport::EscapeXml(const QByteArray& text)
{
  QByteArray out;
  out.reserve(text.size());
  // Working byte by byte is enough for UTF-8, because the bytes of multi-byte characters are 0x80
  // or above and pass through unchanged. The cast to unsigned below matters for them: as negative
  // chars they would count as control characters.
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    default:
      // Control characters have no place in XML 1.0 text.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
        out += "?";
      else
        out += c;
    }
  }
  return out;
}

void CJxCrashReport::UpdateRecords(Prepared& p, bool everything)
{
  const std::vector<CJxHistoryObject*>& records = CJxCommandsHistoryImpl::GetHistoryImpl();
  // m_recorded counts the finished records already appended, and the newest is never among them.
  // With 3 appended the list must therefore hold at least 4; a shorter list means it was emptied,
  // and the copy starts again.
  if (records.size() < m_recorded + (m_recorded ? 1 : 0)) {
    // The record was emptied.
    m_records.Clear();
    m_recorded = 0;
  }
  // Every record but the newest is finished: it is kept once, appended.
  const bool grew = m_recorded + 1 < records.size();
  // With 5 records and m_recorded at 2, the records at index 2 and 3 are appended and m_recorded
  // ends at 4; index 4 is left as the open one. Adding 1 on the left, not subtracting it from
  // size(), avoids unsigned wrap-around on an empty list.
  while (m_recorded + 1 < records.size()) {
    // A null record adds no text but is still counted, so that m_recorded stays an index into the
    // list.
    if (const CJxHistoryObject* record = records[m_recorded])
      m_records.Append((record->GetText().toQString() + QLatin1Char('\n')).toUtf8());
    ++m_recorded;
  }
  // The newest is written out again when a record came or went, else with
  // everything.
  if (records.empty() || !records.back())
    p.openRecord.clear();
  else if (everything || grew || p.openRecord.isEmpty())
    p.openRecord = (records.back()->GetText().toQString() + QLatin1Char('\n')).toUtf8();
}

void CJxCrashReport::Update()
{
  Prepare(true);
}

void CJxCrashReport::UpdateWhileIdle()
{
  // A full preparation is made at most about every 500 ms on this path; calls in between refresh
  // only the history, the records and the active command.
  Prepare(!m_sinceEverything.isValid() || m_sinceEverything.hasExpired(500));
}

void CJxCrashReport::Prepare(bool everything)
{
  // m_updating turns away a call that arrives while a report is still being built.
  if (!m_installed || m_updating)
    return;
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return;
  const Prepared* current = m_current.load();
  // A partial pass starts from a copy of the current report, so the first pass has to be a full
  // one. This also guarantees that current is not null where it is dereferenced below.
  if (!current)
    everything = true;
  CJxDocumentManager* documents = services->GetJxDocumentManager();
  CJxDocument* active = documents ? documents->GetActiveDocument() : nullptr;
  Sources sources = SourcesNow(active);
  // Nothing to do when the sources are unchanged, unless there is a newest record whose text is
  // not in the report yet.
  if (!everything && sources == m_sources && !(sources.newest && current->openRecord.isEmpty()))
    return;
  m_sources = std::move(sources);
  m_updating = true;
  // The copy carries over the paths, drawings and variables that a partial pass does not fill in;
  // a full pass begins empty.
  auto p = everything ? std::make_unique<Prepared>() : std::make_unique<Prepared>(*current);
  PrepareHistory(*p, active, everything);
  if (everything) {
    PrepareEverythingElse(*p, services, documents, active);
    m_sinceEverything.start();
  }
  // Publish takes ownership. An equal report is dropped here and the published one stays in place.
  if (!current || !(*current == *p))
    Publish(p.release());
  m_updating = false;
}

// A cheap fingerprint of what PrepareHistory depends on: revision, counts and the command name,
// without converting any document text. Prepare compares it with the last one to skip idle passes.
CJxCrashReport::Sources CJxCrashReport::SourcesNow(CJxDocument* active)
{
  Sources now;
  CJxDocumentImpl* activeImpl = dynamic_cast<CJxDocumentImpl*>(active);
  now.history = activeImpl;
  now.revision = activeImpl ? activeImpl->GetOutputContent().revision() : -1;
  const std::vector<CJxHistoryObject*>& records = CJxCommandsHistoryImpl::GetHistoryImpl();
  now.records = records.size();
  now.newest = !records.empty() && records.back();
  if (CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(active))
    now.command = context->GetActiveCommandName();
  return now;
}

void CJxCrashReport::PrepareHistory(Prepared& prepared, CJxDocument* active, bool everything)
{
  Prepared* p = &prepared;
  // The active drawing's command-line text, read again only when it changed.
  CJxDocumentImpl* activeImpl = dynamic_cast<CJxDocumentImpl*>(active);
  const int revision = activeImpl ? activeImpl->GetOutputContent().revision() : -1;
  // Converting the whole document to plain text is the costly step, so the result is cached per
  // document and revision.
  if (activeImpl != m_historyOf || revision != m_historyRevision) {
    m_historyOf = activeImpl;
    m_historyRevision = revision;
    m_historyText = activeImpl ? activeImpl->GetOutputContent().toPlainText().toUtf8() : QByteArray();
    if (!m_historyText.isEmpty() && !m_historyText.endsWith('\n'))
      m_historyText += '\n';
  }
  p->historyText = m_historyText;
  UpdateRecords(*p, everything);
  // In a partial pass this may still hold the previous command, so it is emptied before the
  // context is asked.
  p->xmlActiveCommand.clear();
  if (CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(active))
    p->xmlActiveCommand = "<active_command>" + EscapeXml(context->GetActiveCommandName().toQString().toUtf8()) +
                          "</active_command>\n";
}

// Fills the parts that do not follow each command. A missing profile or folder leaves the matching
// paths empty, and openReportFile then refuses them, so that file is simply not written.
void CJxCrashReport::PrepareEverythingElse(Prepared& prepared, CJxSystemServices* services,
                                           CJxDocumentManager* documents, CJxDocument* active)
{
  Prepared* p = &prepared;
  CJxProfileManager* profiles = services->GetJxProfileManager();
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  QString logFolder = files ? files->GetLogFilePath().toQString() : QString();
  if (!logFolder.isEmpty() && !logFolder.endsWith(QLatin1Char('/')) && !logFolder.endsWith(QDir::separator()))
    logFolder += QDir::separator();
  const QString tempFolder = files ? files->GetTempPath().toQString() : QString();
  if (!logFolder.isEmpty()) {
    // Converted to the file system's byte encoding now, because Write passes these bytes directly
    // to open().
    p->historyPath = QFile::encodeName(QDir::toNativeSeparators(logFolder + QStringLiteral("history.txt")));
    p->variablesPath = QFile::encodeName(QDir::toNativeSeparators(logFolder + QStringLiteral("variables.txt")));
  }

  if (documents && !tempFolder.isEmpty()) {
    for (CJxDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step()) {
      CJxDocument* document = it->Document();
      CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
      if (!db || !db->GetFileData())
        continue;
      const QString fileName = db->GetFileData()->GetFileName().toQString();
      Prepared::Drawing d;
      d.path = QFile::encodeName(tempFolder + QFileInfo(fileName).baseName() + QStringLiteral(".txt"));
      d.text = DrawingDescription(fileName, int(db->originalFileVersion()), int(db->lastSavedAsVersion()),
                                  document == active)
                 .toUtf8();
      // Write adds the command records only to the drawings marked here.
      d.history = db->GetUnitsFormatter() != nullptr;
      p->drawings.push_back(std::move(d));
    }
  }

  QString variables = QStringLiteral("System locale: ") + QLocale::system().name() + QLatin1Char('\n');
  if (auto* host = dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices())) {
    variables += QStringLiteral("LANGUAGE = %1\n").arg(host->getLANGUAGE());
    variables += QStringLiteral("DEBUGMODE = %1\n").arg(host->getDEBUGMODE());
    variables += QStringLiteral("DISPLAYOPTIONS = %1\n").arg(host->getDISPLAYOPTIONS());
    variables += QStringLiteral("DEVOPTIONS = %1\n").arg(host->getDEVOPTIONS());
  }
  p->variablesText = variables.toLocal8Bit();

  const QStringList temps = QStandardPaths::standardLocations(QStandardPaths::TempLocation);
  if (!temps.isEmpty()) {
    // The folder is only named, not created; Write checks at the crash that it exists.
    const QString folder = temps.first() + QStringLiteral("/NimbrelATF");
    p->xmlFolder = QFile::encodeName(folder);
    p->xmlPath = QFile::encodeName(folder + QStringLiteral("/crash.xml"));
  }
  // In seconds, for formatNow. A change to or from daylight-saving time is picked up by the next
  // full pass.
  p->utcOffset = QDateTime::currentDateTime().offsetFromUtc();
}

// Keeps the replaced report alive for one more round, since a Write that has already loaded the
// old pointer may still be reading it. After publishing A, B and C in turn, C is current, B is
// retired and A is deleted. The exchange comes first, so that m_current never points to a deleted
// report.
void CJxCrashReport::Publish(Prepared* p)
{
  Prepared* old = m_current.exchange(p);
  delete m_retired;
  m_retired = old;
}
