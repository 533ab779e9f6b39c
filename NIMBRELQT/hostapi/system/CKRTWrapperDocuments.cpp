// Drawing files through the host C interface: new drawings (as new
// documents or in place of the active one), opening, saving, closing and
// the list of open drawings.
//
// A save in place keeps the previous file as "<base>.bak" beside the
// drawing, named by the drawing's own complete base name; a save under a
// new name accepts files that do not exist yet and refuses folders.
#include "CKRTWrapper.h"
#include "JxCustomEvents.h"
#include "JxResBufItems.h"
#include <CJxDatabaseImpl.h>
#include <CJxDocumentImpl.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxMainFrame.h>
#include <CJxReplacingFile.h>
#include <CJxSystemServices.h>
#include <JxFolderTrust.h>
#include <JxResBufCodes.h>
#include <OdDbHostAppServices.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

QString text(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

// The full path of a file the application's file search finds; empty when
// it finds none.
QString findFile(const QString& name)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services || name.isEmpty())
    return QString();
  return services->FindFile(CJxString(name), false, nullptr, 0).toQString();
}

CJxDatabase* databaseOf(CJxDocument* document) { return document ? document->GetJxDatabase() : nullptr; }

// The file type a target name's suffix asks for; -2 when the suffix is none
// of the drawing kinds (the name then gets ".dwg").
int typeOfSuffix(const QString& name)
{
  const QString suffix = QFileInfo(name).suffix().toLower();
  static const struct {
    const char* suffix;
    int type;
  } types[] = {{"dwg", CJxFileData::kDWG}, {"dwt", CJxFileData::kDWT}, {"dxf", CJxFileData::kDXF},
               {"dws", CJxFileData::kDWS}, {"qvz", CJxFileData::kQVZ}};
  for (const auto& t : types)
    if (suffix == QLatin1String(t.suffix))
      return t.type;
  return -2;
}

} // namespace

int CKRTWrapper::krt_qvznewW(const wchar_t* name, const wchar_t* templateName)
{
  ResetVUDUZEZ();
  CJxDocumentManager* documents = documentManager();
  if (!documents)
    return kRtError;
  const QString templ = text(templateName);
  CJxDocument* created = nullptr;
  if (templ.isEmpty()) {
    created = documents->NewDocument(CJxString(), 1, OdString(), CJxString());
  } else {
    const QString found = findFile(templ);
    if (found.isEmpty()) {
      if (CJxSystemServices* services = GetJxSystemServices())
        services->Write(CJxString(QLatin1Char('\n') +
                                  QCoreApplication::translate("CJxAPIImpl", "Template \"%1\" cannot be loaded.").arg(templ)));
      return kRtError;
    }
    created = documents->NewDocument(CJxString(found), 0, OdString(), CJxString());
  }
  CJxDatabase* database = databaseOf(created);
  if (!database)
    return kRtError;
  if (name && *name) {
    database->GetFileData()->SetFileName(CJxString(text(name)));
    database->GetFileData()->SetFileType(CJxFileData::kNone);
  }
  return kRtNormal;
}

int CKRTWrapper::krt_qvznewA(const char* name, const char* templateName)
{
  return krt_qvznewW(Conv(name).c_str(), Conv(templateName).c_str());
}

int CKRTWrapper::krt_qvzrnewW(const wchar_t* name, const wchar_t* templateName)
{
  ResetVUDUZEZ();
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxDatabase* current = databaseOf(active);
  CJxSystemServices* services = GetJxSystemServices();
  OdDbHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  if (!current || !host)
    return kRtError;
  const QString found = findFile(text(templateName));
  OdDbDatabasePtr made;
  try {
    if (found.isEmpty())
      made = host->createDatabase(true, OdDb::MeasurementValue(current->getMEASUREMENT()));
    else
      made = host->readFile(OdString(found.toStdWString().c_str()), false, false, Oda::kShareDenyNo, OdString());
  } catch (const OdError&) {
    return kRtError;
  }
  OdSmartPtr<CJxDatabase> database = CJxDatabase::cast(made.get());
  if (database.isNull() || !database->GetFileData())
    return kRtError;
  odDbSetPSTYLEMODE(*database, current->getPSTYLEMODE());
  const CJxString fileName = name && *name ? CJxString(text(name)) : CJxFileData::GetAutoName();
  database->GetFileData()->SetFileName(fileName);
  database->GetFileData()->SetFileType(CJxFileData::kNone);
  database->GetFileData()->SetUntitled(true);
  active->AttachDatabase(database);
  return kRtNormal;
}

int CKRTWrapper::krt_qvzrnewA(const char* name, const char* templateName)
{
  return krt_qvzrnewW(Conv(name).c_str(), Conv(templateName).c_str());
}

int CKRTWrapper::krt_qvzopenW(const wchar_t* fileName, int mode)
{
  ResetVUDUZEZ();
  CJxDocumentManager* documents = documentManager();
  const QString found = findFile(text(fileName));
  if (!documents || found.isEmpty())
    return kRtError;
  OdRxSystemServices* kit = odrxSystemServices();
  if (!QFileInfo(found).isFile() || (kit && !kit->accessFile(OdString(found.toStdWString().c_str()), Oda::kFileRead)))
    return kRtError;
  return documents->OpenDocument(CJxString(found), nullptr, mode == 1 ? 2 : 0, OdString()) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_qvzopenA(const char* fileName, int mode) { return krt_qvzopenW(Conv(fileName).c_str(), mode); }

int CKRTWrapper::krt_qvzropenW(const wchar_t* fileName, int mode)
{
  ResetVUDUZEZ();
  CJxDocument* active = ACTIVE_DOCUMENT();
  if (!active)
    return kRtError;
  const QString found = findFile(text(fileName));
  if (found.isEmpty() || !QFileInfo(found).isFile())
    return kRtError;
  OdSmartPtr<CJxDatabase> database;
  try {
    database = CJxDatabase::LoadFile(CJxString(found), nullptr, OdString());
  } catch (const OdError&) {
    return kRtError;
  }
  if (database.isNull())
    return kRtError;
  if (mode == 1 && database->GetFileData())
    database->GetFileData()->SetReadOnly(true);
  active->AttachDatabase(database);
  return kRtNormal;
}

int CKRTWrapper::krt_qvzropenA(const char* fileName, int mode) { return krt_qvzropenW(Conv(fileName).c_str(), mode); }

int CKRTWrapper::krt_qvzsave()
{
  ResetVUDUZEZ();
  CJxDatabase* database = databaseOf(ACTIVE_DOCUMENT());
  if (!m_document || !m_document->GetJxDatabase() || !database || !database->GetFileData())
    return kRtError;
  CJxFileData* file = database->GetFileData();
  if (file->IsReadOnly())
    return kRtError;
  const int type = file->GetFileType();
  if ((type != CJxFileData::kDWG && type != CJxFileData::kDXF && type != CJxFileData::kDXB) || file->IsUntitled())
    return krt_qvzsaveasW(file->GetFileName().c_str());
  krt_resbufW keep{};
  if (krt_getvarW(L"ISAVEBAK", &keep) == kRtNormal && keep.restype == kRtShort && keep.resval.rint == 1) {
    // The backup goes beside the drawing under its own base name, so a
    // folder with a "." in its name plays no part.
    // It is the very file the save replaces, kept beside it as a save keeps
    // its own: a link of the user's own leads to it, one in a folder others
    // can change (perhaps theirs) is never followed into a file it names.
    const QFileInfo current(JxFolderTrust::WriteTarget(file->GetFileName().toQString()));
    const QString backup = current.completeBaseName() + QStringLiteral(".bak");
    if (QFileInfo(current.dir().filePath(backup)) != current)
      CJxReplacingFile::KeepAsBackup(current.filePath(), backup);
  }
  if (!database->SaveFile(nullptr, true))
    return kRtError;
  database->ClearModified();
  return kRtNormal;
}

int CKRTWrapper::krt_qvzsaveasW(const wchar_t* fileName)
{
  ResetVUDUZEZ();
  CJxDatabase* database = databaseOf(ACTIVE_DOCUMENT());
  if (!database || !database->GetFileData() || database->GetFileData()->IsReadOnly())
    return kRtError;
  QString target = text(fileName);
  // A name of a file that does not exist yet is taken; a folder is not, nor
  // a name in a folder that is not there.
  if (target.isEmpty() || QFileInfo(target).isDir() || !QFileInfo(target).dir().exists())
    return kRtError;
  std::unique_ptr<CJxFileData> file(CJxFileData::Create(CJxString()));
  file->CopyFrom(*database->GetFileData());
  const int type = typeOfSuffix(target);
  if (type == -2)
    target += QStringLiteral(".dwg");
  else
    file->SetFileType(type);
  if (QFileInfo(target).isDir())
    return kRtError;
  file->SetFileName(CJxString(QFileInfo(target).absoluteFilePath()));
  file->SetUntitled(false);
  file->SetDwgVersion(31);
  file->SetNativeVersion(CJxFileData::kQvzCurrent);
  if (!database->SaveFile(file.get(), true))
    return kRtError;
  database->ClearModified();
  return kRtNormal;
}

int CKRTWrapper::krt_qvzsaveasA(const char* fileName) { return krt_qvzsaveasW(Conv(fileName).c_str()); }

int CKRTWrapper::krt_qvzclose(int save)
{
  ResetVUDUZEZ();
  CJxDocument* active = ACTIVE_DOCUMENT();
  if (!active)
    return kRtError;
  if (save == 1) {
    const int rc = krt_qvzsave();
    if (rc != kRtNormal)
      return rc;
  }
  // The document is closed later, in the event loop: this interface object
  // and its document live until then.
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QWidget* window = frame ? frame->GetQWidget() : nullptr;
  if (!window)
    return kRtError;
  QCoreApplication::postEvent(window, new CJxCustomEvent(QEvent::Type(1283), active));
  return kRtNormal;
}

int CKRTWrapper::krt_qvzclosevport()
{
  ResetVUDUZEZ();
  return kRtError;
}

namespace {
// Appends a document's number and file name; false when an item could not
// be made.
bool appendDocument(CJxAPIImpl& api, resbuf_iW** chain, CJxDocument* document)
{
  const short number = document->GetJxNumber();
  const std::wstring name = document->GetJxDatabase()->GetFileData()->GetFileName().c_str();
  return api.krti_resbuf_addW(chain, kRtShort, &number, 0) == 0 &&
         api.krti_resbuf_addW(chain, kRtString, name.c_str(), 0) == 0;
}
} // namespace

int CKRTWrapper::krt_qvznamesW(krt_resbufW** out)
{
  ResetVUDUZEZ();
  CJxDocumentManager* documents = documentManager();
  if (!out || !documents)
    return kRtError;
  *out = nullptr;
  resbuf_iW* chain = nullptr;
  for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i) {
    CJxDocument* document = documents->GetDocumentByIndex(i);
    if (!document || document->GetJxNumber() < 0)
      continue;
    CJxDatabase* database = document->GetJxDatabase();
    if (!database || !database->GetFileData()) {
      krti_resbuf_freeW(chain);
      return kRtError;
    }
    if (database->GetFileData()->GetFileName().empty())
      continue;
    if (!appendDocument(*this, &chain, document)) {
      krti_resbuf_freeW(chain);
      return kRtError;
    }
  }
  *out = chain ? &chain->item : nullptr;
  return kRtNormal;
}

int CKRTWrapper::krt_qvznamesA(krt_resbufA** out)
{
  if (!out)
    return kRtError;
  *out = nullptr;
  krt_resbufW* wide = nullptr;
  const int rc = krt_qvznamesW(&wide);
  if (wide) {
    *out = ConvertToA(wide, 0);
    krt_relrbW(wide);
  }
  return rc;
}

int CKRTWrapper::krt_setqvzinfoW(const wchar_t*, krt_qvz_infoW*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_setqvzinfoA(const char*, krt_qvz_infoA*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_getpreviewbitmapW(const wchar_t*, void**, unsigned*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_getpreviewbitmapA(const char* fileName, void** bitmap, unsigned* size)
{
  return krt_getpreviewbitmapW(Conv(fileName).c_str(), bitmap, size);
}

int CKRTWrapper::krt_getactivedocumentW(krt_resbufW** out)
{
  ResetVUDUZEZ();
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxDatabase* database = databaseOf(active);
  if (!out || !database || !database->GetFileData())
    return kRtError;
  resbuf_iW* chain = nullptr;
  if (!appendDocument(*this, &chain, active)) {
    krti_resbuf_freeW(chain);
    return kRtError;
  }
  *out = &chain->item;
  return kRtNormal;
}

int CKRTWrapper::krt_getactivedocumentA(krt_resbufA** out)
{
  ResetVUDUZEZ();
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxDatabase* database = databaseOf(active);
  if (!out || !database || !database->GetFileData())
    return kRtError;
  const short number = active->GetJxNumber();
  const std::string name = database->GetFileData()->GetFileName().ansi_str();
  resbuf_iA* chain = nullptr;
  if (krti_resbuf_addA(&chain, kRtShort, &number, 0) != 0 || krti_resbuf_addA(&chain, kRtString, name.c_str(), 0) != 0) {
    krti_resbuf_freeA(chain);
    return kRtError;
  }
  *out = &chain->item;
  return kRtNormal;
}
