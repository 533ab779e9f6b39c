#include "CJxDatabase.h"
#include "CJxFile.h"
#include "CJxFileData.h"
#include "CJxSystemServices.h"
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <QFileInfo>

KIT_RX_DEFINE(CJxDatabase, OdDbDatabase, KIT_RX_NO_CREATOR)

OdSmartPtr<CJxDatabase> CJxDatabase::LoadFile(const CJxString& fileName, OdCodePageId*, const OdString& password)
{
  CJxSystemServices* hub = GetJxSystemServices();
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!host)
    return OdSmartPtr<CJxDatabase>();
  const QFileInfo info(fileName.toQString());
  const CJxString path(info.absoluteFilePath());
  // Only a regular file is read: a pipe or a device would keep the open
  // waiting, and a folder is no drawing. The user is told what it is.
  if (!CJxFile::IsRegularFile(path)) {
    hub->WriteLine(CJxFile::NotARegularFileMessage(fileName), nullptr);
    return OdSmartPtr<CJxDatabase>();
  }
  // The kit opens the file as a stream through the system services and reads
  // it through the host's stream reading, with its checks, its messages, the
  // offer to recover a damaged drawing and the lock of the file.
  OdDbDatabasePtr db = host->readFile(path.toOdString(), false, false, Oda::kShareDenyWrite, password);
  OdSmartPtr<CJxDatabase> jxdb = CJxDatabase::cast(db.get());
  if (jxdb.isNull())
    return jxdb;
  CJxFileData* data = jxdb->GetFileData();
  data->SetFileName(path);
  const QString suffix = info.suffix().toLower();
  // The kind follows the content; a template or standards file keeps its
  // role whatever format it holds.
  if (suffix == QLatin1String("dwt"))
    data->SetFileType(CJxFileData::kDWT);
  else if (suffix == QLatin1String("dws"))
    data->SetFileType(CJxFileData::kDWS);
  else
    data->SetFileType(jxdb->originalFileType() == OdDb::kDwg ? CJxFileData::kDWG
                      : jxdb->originalFileType() == OdDb::kDxb ? CJxFileData::kDXB
                                                                : CJxFileData::kDXF);
  data->SetDwgVersion(int(jxdb->originalFileVersion()));
  // What the read found stays: a file that someone else holds is read-only,
  // and so is one that a save could not replace (asked as the save asks).
  const CJxString denied = CJxFile::WriteDeniedReason(path);
  if (!denied.empty())
    data->SetReadOnly(true, CJxFileData::kFileRights, denied);
  if (!data->IsReadOnly() && !data->IsLocked())
    data->Lock(true);
  return jxdb;
}
