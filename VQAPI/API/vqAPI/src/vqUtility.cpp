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
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdRxSystemServices.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

OdString vqUtility::ConvertQStringToOdString(QString const& text)
{
  return OdString(text.toStdWString());
}

QString vqUtility::ConvertOdStringToQString(OdString const& text)
{
  return QString::fromStdWString(text.str());
}

unsigned long vqUtility::vqDocOpenOption2OpenFlags(vqDocumentOpenOption_e option)
{
  return option == vqDocumentOpen_ReadOnly ? 2 : 0;
}

vqDocumentOpenOption_e vqUtility::OpenFlags2vqDocOpenOption(int flags, int encoding)
{
  if (encoding != 0)
    return vqDocumentOpen_Encoding;
  if (flags & 2)
    return vqDocumentOpen_ReadOnly;
  return vqDocumentOpen_Default;
}

OdCodePageId vqUtility::OpenCodePage(vqEncoding_e encoding)
{
  return OdCodePageId(int(encoding));
}

bool vqUtility::GetMessageFolder(QString* folder)
{
  if (folder)
    *folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/messages"));
  return true;
}

namespace {

int modelSpaceEntities(CJxDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  if (space.isNull())
    return 0;
  int count = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++count;
  return count;
}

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

int vqUtility::DoRRecover(vqAuditInfo& audit, CJxString const& path)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxSystemServices* hub = GetJxSystemServices();
  if (!document || !hub)
    return -5001;
  OdDbHostAppServices* host = hub->GetHostAppServices();
  OdRxSystemServices* kit = odrxSystemServices();
  if (!host || !kit || !CJxFile::IsRegularFile(path))
    return -5001;
  CJxDatabasePtr db;
  try {
    OdStreamBufPtr stream = kit->createFile(path.toOdString(), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
    audit.setHostAppServices(host);
    db = CJxDatabase::cast(host->recoverFile(stream.get(), &audit, OdString()).get());
  } catch (const OdError&) {
    db.release();
  }
  if (db.isNull())
    return -5001;
  db->closeInput();
  audit.setNumEntities(modelSpaceEntities(db.get()));
  if (CJxFileData* data = db->GetFileData()) {
    data->SetFileName(path);
    data->SetFileType(fileTypeOf(path.toQString()));
    data->SetUntitled(false);
  }
  document->AttachDatabase(db);
  if (document->GetJxDatabase() != db.get())
    return -5001;
  // A new drawing brings the document a new LISP engine: the module's
  // functions go into it again.
  vqLisp::RegisterFunctions(document);
  return 5100;
}
