/*
 * Collects the helpers that translate between the API's values and those of the drawing kit and
 * host: strings, open and save options, units, angles and languages. Most are stateless
 * conversions whose tables must agree with each other in both directions. The rest is drawing
 * recovery: DoRRecover() finds and checks the file, DatabaseRecoverFile() prepares code page,
 * thread priority and stream, and recoverFile() hands the stream to the host. The recovered
 * database then goes back up and replaces the one in the active document.
 */
#include <CJxVQAPIManager.h>
#include "vqUtility.h"
#include "vqAuditInfo.h"
#include "vqLisp.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxFile.h>
#include <CJxFileData.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <OdCharMapper.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbObjectIterator.h>
#include <OdDbTextStyleTable.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdRxSystemServices.h>
#include <NimbrelAssert.h>
#include <OdStreamBuf.h>
#include <OdSysVarDictionary.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <cmath>

OdString vqUtility::ConvertQStringToOdString(QString const& text)
{
  return OdString(text.toStdWString());
}

QString vqUtility::ConvertOdStringToQString(OdString const& text)
{
  return QString::fromStdWString(text.str());
}

// A null database or a table that cannot be opened gives a null id.
OdDbObjectId vqUtility::TextStyleNamed(OdDbDatabase* db, QString const& name)
{
  if (!db)
    return OdDbObjectId();
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(ConvertQStringToOdString(name));
}

// Only read-only has a flag. Encoding and hidden map to 0 just like the default, so they cannot be
// told from the flags afterwards.
unsigned long vqUtility::vqDocOpenOption2OpenFlags(vqDocumentOpenOption_e option)
{
  switch (option) {
  case vqDocumentOpen_ReadOnly:
    return 2;
  case vqDocumentOpen_Default:
  case vqDocumentOpen_Encoding:
  case vqDocumentOpen_Hidden:
    return 0;
  default:
    NimbrelAssertFuncW(L"Wrong vqDocumentOpenOption_e value!", L"vqUtility", __LINE__);
    return 0;
  }
}

// A given encoding wins over the read-only flag: flags 2 with a non-zero encoding gives the
// encoding option.
vqDocumentOpenOption_e vqUtility::OpenFlags2vqDocOpenOption(int flags, int encoding)
{
  if (encoding != 0)
    return vqDocumentOpen_Encoding;
  if (flags & 2)
    return vqDocumentOpen_ReadOnly;
  return vqDocumentOpen_Default;
}

namespace {

const double kTwoPi = 6.283185307179586;

// The row number is the option's value, so rows may be neither reordered nor left out.
// ConvertSaveFileVersionFromDWGDirectToVQ() holds the reverse mapping and has to be changed along
// with this table.
struct SaveAsRow {
  CJxFileData::FileType type;
  OdDb::DwgVersion version;
};

// The file type and version of every save-as option by its number; the
// default option (23) has none of its own.
const SaveAsRow kSaveAs[] = {
  {CJxFileData::kDWG, OdDb::vAC24}, {CJxFileData::kDWG, OdDb::vAC24}, {CJxFileData::kDWG, OdDb::vAC21},
  {CJxFileData::kDWG, OdDb::vAC18}, {CJxFileData::kDWG, OdDb::vAC15}, {CJxFileData::kDWG, OdDb::vAC14},
  {CJxFileData::kDWG, OdDb::vAC13}, {CJxFileData::kDWG, OdDb::vAC12}, {CJxFileData::kDXF, OdDb::vAC24},
  {CJxFileData::kDXF, OdDb::vAC21}, {CJxFileData::kDXF, OdDb::vAC18}, {CJxFileData::kDXF, OdDb::vAC15},
  {CJxFileData::kDXF, OdDb::vAC14}, {CJxFileData::kDXF, OdDb::vAC13}, {CJxFileData::kDXF, OdDb::vAC12},
  {CJxFileData::kDXB, OdDb::vAC24}, {CJxFileData::kDXB, OdDb::vAC21}, {CJxFileData::kDXB, OdDb::vAC18},
  {CJxFileData::kDXB, OdDb::vAC15}, {CJxFileData::kDXB, OdDb::vAC14}, {CJxFileData::kDXB, OdDb::vAC13},
  {CJxFileData::kDXB, OdDb::vAC12}, {CJxFileData::kDWT, OdDb::vAC24}, {CJxFileData::kDWG, OdDb::vAC27},
  {CJxFileData::kDWG, OdDb::vAC27}, {CJxFileData::kDXF, OdDb::vAC27}, {CJxFileData::kDXB, OdDb::vAC27},
  {CJxFileData::kDWS, OdDb::vAC27},
};

// A variable of the host or of the active drawing as a number; the
// fallback when it cannot be read.
int hostVariable(const wchar_t* name, int fallback)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!dictionary || !dictionary->find(OdString(name)))
    return fallback;
  // Variables of a drawing are read from the active one; without a document the dictionary is
  // asked with a null database.
  CJxDocument* document = ACTIVE_DOCUMENT();
  try {
    OdResBufPtr value = dictionary->getValue(OdString(name), document ? document->GetJxDatabase() : nullptr);
    return value.isNull() ? fallback : int(value->getInt32());
  } catch (const OdError&) {
    return fallback;
  }
}

} // namespace

void vqUtility::vqDocSaveAsOption2JxFileDataOption(vqDocumentSaveAsOption_e option, CJxFileData::FileType& type,
                                                   OdDb::DwgVersion& version)
{
  const int value = int(option);
  // Handled before the table, because the default depends on the application. The values set first
  // stay in force when there is no helper to ask.
  if (value == int(vqDocumentSaveAs_Default)) {
    // The application's default format for saving under a new name.
    type = CJxFileData::kDXF;
    version = OdDb::vAC27;
    if (CJxVQAPIHelper* helper = GetVQAPIHelper())
      helper->GetDefaultSaveAsData(type, version);
    return;
  }
  // An unknown option is reported and saved as a drawing file of the newest version in the table.
  if (value < 0 || value >= int(sizeof(kSaveAs) / sizeof(kSaveAs[0]))) {
    NimbrelAssertFuncW(L"Wrong vqDocumentSaveAsOption_e value!", L"vqUtility", __LINE__);
    type = CJxFileData::kDWG;
    version = OdDb::vAC27;
    return;
  }
  type = kSaveAs[value].type;
  version = kSaveAs[value].version;
}

vqDocumentSaveAsOption_e vqUtility::ConvertSaveFileVersionFromDWGDirectToVQ(OdDb::DwgVersion version,
                                                                            CJxFileData::FileType type)
{
  // Templates and standards files have a single option each, whatever the version.
  if (type == CJxFileData::kDWT)
    return vqDocumentSaveAs_TEMPLATE_DWT;
  if (type == CJxFileData::kDWS)
    return vqDocumentSaveAs_STANDARDS_DWS;
  // Drawing file, text exchange file, binary exchange file.
  struct Row {
    OdDb::DwgVersion version;
    int options[3];
  };
  static const Row rows[] = {
    {OdDb::vAC12, {7, 14, 21}}, {OdDb::vAC13, {6, 13, 20}}, {OdDb::vAC14, {5, 12, 19}},
    {OdDb::vAC15, {4, 11, 18}}, {OdDb::vAC18, {3, 10, 17}}, {OdDb::vAC21, {2, 9, 16}},
    {OdDb::vAC24, {1, 8, 15}},  {OdDb::vAC27, {24, 25, 26}},
  };
  // Types other than drawing and text exchange use the third column. Version vAC18 with kDXF picks
  // column 1 of {3, 10, 17}, that is option 10, and row 10 of kSaveAs leads back to the same pair.
  const int column = type == CJxFileData::kDWG ? 0 : type == CJxFileData::kDXF ? 1 : 2;
  for (const Row& row : rows)
    if (row.version == version)
      return vqDocumentSaveAsOption_e(row.options[column]);
  // A version without a row falls back to the default option.
  return vqDocumentSaveAs_Default;
}

// Tells whether the path may be written. A file that does not exist yet passes; an existing one
// needs overwrite in every case.
bool vqUtility::fileIsUnprotected(QString const& path, CJxFileData const& fileData, bool overwrite)
{
  CJxSystemServices* hub = GetJxSystemServices();
  const bool exists = hub ? !hub->FindFile(CJxString(path), false, nullptr, 0).isEmpty() : QFileInfo::exists(path);
  if (!exists)
    return true;
  auto writable = [&path] {
    OdRxSystemServices* kit = odrxSystemServices();
    return kit && kit->accessFile(ConvertQStringToOdString(path), Oda::kFileWrite);
  };
  // Tested before the comparison of names, so a drawing opened read-only must pass the access
  // check even for its own file.
  if (fileData.IsReadOnly())
    return overwrite && writable();
  // The drawing's own file needs no access check. The comparison ignores case.
  if (overwrite && fileData.GetFileName().toQString().compare(path, Qt::CaseInsensitive) == 0)
    return true;
  return overwrite && writable();
}

// Gives the millimetres in one unit, with the enum value as index: value 1 gives 25.4. Values
// outside 0 to 20 count as 1.0.
double vqUtility::GetUnitScalingFactor(OdDb::UnitsValue unit)
{
  static const double factors[] = {
    1.0,     25.4,    12 * 25.4, 1609344.0, 1.0,   10.0,    1000.0, 1000000.0, 25.4 * 1e-6,  0.0254, 914.4,
    1.0e-7,  1.0e-6,  0.001,     100.0,     10000.0, 100000.0, 1.0e12, 1.5e14,  9.5e18,        3.1e19,
  };
  const int value = int(unit);
  if (value < 0 || value > 20) {
    // The wrong value is reported once per run, so repeated calls do not raise the same assertion
    // again and again.
    static bool reported = false;
    if (!reported) {
      reported = true;
      NimbrelAssertFuncW(L"0", L"vqUtility", __LINE__);
    }
    return 1.0;
  }
  return factors[value];
}

// Divides the chosen length by the millimetres per unit: 50.8 with unit 1 gives 50.8 / 25.4 = 2.
// Unit 0 has no size, so the result is then 1.0 or the plain ratio of the two lengths; second must
// not be zero for the ratio.
double vqUtility::transformMMToUnit(double first, double second, OdDb::UnitsValue unit, bool useFirst)
{
  if (int(unit) == 0)
    return useFirst ? 1.0 : first / second;
  return (useFirst ? first : second) / GetUnitScalingFactor(unit);
}

// The sign is kept and angles up to a full turn pass unchanged, so the result may be negative or
// exactly one turn: -7 becomes about -0.717.
double vqUtility::NormalizeAngleInRadians(double angle)
{
  if (std::fabs(angle) <= kTwoPi)
    return angle;
  // Whole turns off, in radians, so that no fraction of a degree is lost.
  return std::fmod(angle, kTwoPi);
}

// Converts between an angle measured from base in the given direction and an ordinary
// anticlockwise one. Clockwise, a quarter turn from base 0 gives three quarters of a turn.
double vqUtility::getAngleOf(double angle, bool clockwise, double base)
{
  const double v = clockwise ? kTwoPi - angle : angle;
  double r = std::fmod(v + base, kTwoPi);
  // fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn: -1
  // becomes about 5.283.
  if (r < 0)
    r += kTwoPi;
  return r;
}

// Takes direction and base from the drawing's ANGDIR and ANGBASE. A null database is reported and
// gives 0.
double vqUtility::getAngleOf(double angle, CJxDatabase const* database)
{
  if (!database) {
    NimbrelAssertFuncW(L"pDb", L"vqUtility", __LINE__);
    return 0.0;
  }
  return getAngleOf(angle, database->getANGDIR(), database->getANGBASE());
}

// Asks the system's locale and not the LANGUAGE variable that ApplicationLanguage() looks at
// first.
bool vqUtility::isChineseSimplified()
{
  const QLocale locale = QLocale::system();
  return locale.language() == QLocale::Chinese && locale.country() == QLocale::China;
}

// The numbers are the indices of the names in GetLanguage(), so both must change together. Chinese
// is split by country: China gives 9, other countries 8. Languages not listed become 2, English.
int vqUtility::LanguageOfLocale(QLocale const& locale)
{
  switch (locale.language()) {
  case QLocale::Catalan: return 15;
  case QLocale::Chinese: return locale.country() == QLocale::China ? 9 : 8;
  case QLocale::Czech: return 20;
  case QLocale::Dutch: return 17;
  case QLocale::French: return 7;
  case QLocale::German: return 1;
  case QLocale::Greek: return 12;
  case QLocale::Hungarian: return 4;
  case QLocale::Italian: return 10;
  case QLocale::Japanese: return 6;
  case QLocale::Korean: return 13;
  case QLocale::Polish: return 5;
  case QLocale::Portuguese: return 19;
  case QLocale::Russian: return 18;
  case QLocale::Spanish: return 11;
  case QLocale::Thai: return 16;
  case QLocale::Turkish: return 3;
  case QLocale::Vietnamese: return 14;
  default: return 2;
  }
}

// A LANGUAGE of 0, or one that cannot be read, means that the system's locale decides.
int vqUtility::ApplicationLanguage()
{
  const int id = hostVariable(L"LANGUAGE", 0);
  return id != 0 ? id : LanguageOfLocale(QLocale::system());
}

// Returns the language's folder with a separator at both ends, for example /german/ for 1 and
// /chinese/simplified/ for 9. An id passed in replaces the LANGUAGE variable, with 0 again meaning
// the system's locale; *languageId is not written back.
CJxString vqUtility::GetLanguage(int* languageId)
{
  int id = languageId ? *languageId : hostVariable(L"LANGUAGE", 0);
  if (id == 0)
    id = LanguageOfLocale(QLocale::system());
  static const char* const names[] = {nullptr,   "german", "english", "turkish", "hungarian", "polish", "japanese",
                                      "french",  nullptr,  nullptr,   "italian", "spanish",   "greek",  "korean",
                                      "vietnamese", "catalan", "thai", "dutch",  "russian",   "portuguese", "czech"};
  const QString sep = QDir::separator();
  if (id == 8 || id == 9)
    return CJxString(sep + QStringLiteral("chinese") + sep +
                     (id == 9 ? QStringLiteral("simplified") : QStringLiteral("traditional")) + sep);
  // Ids out of range and the empty places of the table end up as English, so a folder name always
  // results.
  const char* name = id > 0 && id <= 20 && names[id] ? names[id] : "english";
  return CJxString(sep + QLatin1String(name) + sep);
}

bool vqUtility::GetMessageFolder(QString* folder)
{
  // No separator is added after "messages", because the text from GetLanguage() begins with one;
  // it also ends the path with one.
  if (folder)
    *folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QDir::separator() +
                                       QStringLiteral("messages") + GetLanguage(nullptr).toQString());
  return true;
}

// Looks for forbidden characters only, so an empty name passes.
bool vqUtility::isValidDictionaryName(QString const& name)
{
  static const QString forbidden = QStringLiteral("|*\\:;<>?\",=");
  for (QChar c : name)
    if (forbidden.contains(c))
      return false;
  return true;
}

// The cast relies on both enumerations using the same numbers for the same encoding.
OdCodePageId vqUtility::OpenCodePage(vqEncoding_e encoding)
{
  return OdCodePageId(int(encoding));
}

namespace {

// Goes by the suffix alone, in either case; an unknown or missing suffix counts as a drawing file.
int fileTypeOf(QString const& path)
{
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("dxf"))
    return CJxFileData::kDXF;
  if (suffix == QLatin1String("dws"))
    return CJxFileData::kDWS;
  if (suffix == QLatin1String("dwt"))
    return CJxFileData::kDWT;
  return CJxFileData::kDWG;
}

} // namespace

// Returns 5100 when the recovered drawing is in the active document and -5001 for each failure. Up
// to AttachDatabase() the document keeps its old database, so a failed recovery leaves it as it
// was.
int vqUtility::DoRRecover(vqAuditInfo& audit, CJxString const& path)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxSystemServices* hub = GetJxSystemServices();
  if (!document || !hub)
    return -5001;
  // The name as the application finds it (the name itself, the drawing
  // folders, the support path); only a regular file that can be read.
  CJxString found = hub->FindFile(path, false, nullptr, 0);
  if (found.empty())
    return -5001;
  OdRxSystemServices* kit = odrxSystemServices();
  if (!kit || !CJxFile::IsRegularFile(found) || !kit->accessFile(found.toOdString(), Oda::kFileRead))
    return -5001;
  CJxDatabasePtr db = CJxDatabase::cast(DatabaseRecoverFile(found, audit, nullptr, OdString()).get());
  if (db.isNull())
    return -5001;
  db->closeInput();
  // The new database gets the found path, a type taken from the suffix and a titled state before
  // the document receives it, so the document sees the complete file data.
  if (CJxFileData* data = db->GetFileData()) {
    data->SetFileName(found);
    data->SetFileType(fileTypeOf(found.toQString()));
    data->SetUntitled(false);
  }
  document->AttachDatabase(db);
  // Success is judged by whether the document now holds the new database.
  if (document->GetJxDatabase() != db.get())
    return -5001;
  // A new drawing brings the document a new LISP engine: the module's
  // functions go into it again.
  vqLisp::RegisterFunctions(document);
  return 5100;
}

// Null means that the file could not be recovered; kit errors are caught here and not passed on. A
// code page, if given, applies to this read and is then recorded in the drawing.
OdSmartPtr<OdDbDatabase> vqUtility::DatabaseRecoverFile(CJxString const& path, vqAuditInfo& audit,
                                                        OdCodePageId* codePage, OdString const& password)
{
  CJxSystemServices* hub = GetJxSystemServices();
  OdRxSystemServices* kit = odrxSystemServices();
  if (!hub || !kit)
    return OdSmartPtr<OdDbDatabase>();
  // The read runs at the highest priority and the thread is at normal
  // priority again after it, however it ended.
  struct Priority {
    Priority() { QThread::currentThread()->setPriority(QThread::TimeCriticalPriority); }
    ~Priority() { QThread::currentThread()->setPriority(QThread::NormalPriority); }
  } priority;
  // The code page is a setting of the whole host, so the old value is kept here and put back after
  // the read, also when the read failed with a kit error.
  const OdCodePageId systemPage = hub->GetSystemCodepage();
  if (codePage)
    hub->SetSystemCodepage(*codePage);
  OdSmartPtr<OdDbDatabase> db;
  try {
    OdStreamBufPtr stream = kit->createFile(path.toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
    // The audit object gets its host services before recoverFile() starts to report to it.
    if (OdDbHostAppServices* host = hub->GetHostAppServices())
      audit.setHostAppServices(host);
    db = recoverFile(stream.get(), &audit, password);
  } catch (const OdError&) {
    db.release();
  }
  if (codePage) {
    if (!db.isNull())
      try {
        // Failing to store the code page is ignored on purpose: the recovered drawing is still
        // returned.
        db->setSysVar(L"DWGCODEPAGE", OdResBuf::newRb(3, OdCharMapper::codepageIdToName(*codePage)).get());
      } catch (const OdError&) {
      }
    hub->SetSystemCodepage(systemPage);
  }
  return db;
}

// The suffix is taken from the stream's own name, so the stream must have been opened from a named
// file. Suffixes other than dwg, dxf and dwt give null without the host being asked.
OdSmartPtr<OdDbDatabase> vqUtility::recoverFile(OdStreamBuf* stream, OdDbAuditInfo* audit, OdString const& password)
{
  CJxSystemServices* hub = GetJxSystemServices();
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!stream || !host)
    return OdSmartPtr<OdDbDatabase>();
  const QString suffix = QFileInfo(ConvertOdStringToQString(stream->fileName())).suffix().toLower();
  if (suffix != QLatin1String("dwg") && suffix != QLatin1String("dxf") && suffix != QLatin1String("dwt"))
    return OdSmartPtr<OdDbDatabase>();
  return host->recoverFile(stream, audit, password);
}
