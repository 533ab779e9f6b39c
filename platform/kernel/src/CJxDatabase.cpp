#include "CJxDatabase.h"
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
  OdDbDatabasePtr db = host->readFile(fileName.toOdString(), false, false, Oda::kShareDenyWrite, password);
  OdSmartPtr<CJxDatabase> jxdb = CJxDatabase::cast(db.get());
  if (jxdb.isNull())
    return jxdb;
  CJxFileData* data = jxdb->GetFileData();
  const QFileInfo info(fileName.toQString());
  data->SetFileName(CJxString(info.absoluteFilePath()));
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
  data->SetReadOnly(!info.isWritable());
  if (!data->IsReadOnly())
    data->Lock(true);
  return jxdb;
}
