#include "CJxDatabase.h"
#include "CJxFile.h"
#include "CJxResBufVariant.h"
#include "CJxFileData.h"
#include "CJxSystemServices.h"
#include <OdDbDwgFiler.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <QFileInfo>

KIT_RX_DEFINE(CJxDatabase, OdDbDatabase, KIT_RX_NO_CREATOR)

OdSmartPtr<CJxDatabase> CJxDatabase::LoadFile(const CJxString& fileName, OdCodePageId* codePage, const OdString& password)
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
  // offer to recover a damaged drawing and the lock of the file. A code page
  // given decodes the texts of a drawing that keeps them in one.
  const OdDbReadCodePage given(codePage ? *codePage : CP_UNDEFINED);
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

namespace {
// The undo record of a header variable's change: the drawing's class, the
// variable's id, the old value. Written only while undo records.
template <class T>
void recordHeaderChange(CJxDatabase* drawing, OdInt16 id, const T& old)
{
  drawing->assertWriteEnabled(false, true);
  if (OdDbDwgFiler* filer = drawing->undoFiler()) {
    filer->wrAddress(OdDbDatabase::desc());
    filer->wrInt16(id);
    CJxResBufVariant(old).Write(filer);
  }
}

OdString userString(const CJxDatabase* drawing, const wchar_t* name)
{
  OdResBufPtr value = drawing->getSysVar(OdString(name));
  return value.isNull() ? OdString() : value->getString();
}

bool setUserString(CJxDatabase* drawing, const wchar_t* name, const OdString& text)
{
  OdResBufPtr value = OdResBuf::newRb(5005);
  value->setString(text);
  drawing->setSysVar(OdString(name), value.get());
  return true;
}
} // namespace

// The ids are the opcodes of the records, kept in undo data.
bool CJxDatabase::setDWGCODEPAGE(OdCodePageId value)
{
  recordHeaderChange(this, 4590, getDWGCODEPAGE());
  odDbSetDWGCODEPAGE(*this, value, false);
  return true;
}

bool CJxDatabase::setTDUCREATE(OdDbDate value)
{
  recordHeaderChange(this, 4591, getTDUCREATE());
  odDbSetTDUCREATE(*this, value, false);
  return true;
}

bool CJxDatabase::setTDUUPDATE(OdDbDate value)
{
  recordHeaderChange(this, 4592, getTDUUPDATE());
  odDbSetTDUUPDATE(*this, value, false);
  return true;
}

bool CJxDatabase::setTDINDWG(OdDbDate value)
{
  recordHeaderChange(this, 4593, getTDINDWG());
  odDbSetTDINDWG(*this, value, false);
  return true;
}

bool CJxDatabase::setTDUSRTIMER(OdDbDate value)
{
  recordHeaderChange(this, 4594, getTDUSRTIMER());
  odDbSetTDUSRTIMER(*this, value, false);
  return true;
}

bool CJxDatabase::setPSTYLEMODE(bool value)
{
  recordHeaderChange(this, 4595, getPSTYLEMODE());
  odDbSetPSTYLEMODE(*this, value, false);
  return true;
}

bool CJxDatabase::setPUCSORG(OdGePoint3d value)
{
  recordHeaderChange(this, 4596, getPUCSORG());
  odDbSetPUCSORG(*this, value, false);
  return true;
}

bool CJxDatabase::setPUCSXDIR(OdGeVector3d value)
{
  recordHeaderChange(this, 4597, getPUCSXDIR());
  odDbSetPUCSXDIR(*this, value, false);
  return true;
}

bool CJxDatabase::setPUCSYDIR(OdGeVector3d value)
{
  recordHeaderChange(this, 4598, getPUCSYDIR());
  odDbSetPUCSYDIR(*this, value, false);
  return true;
}

bool CJxDatabase::setUCSORG(OdGePoint3d value)
{
  recordHeaderChange(this, 4504, getUCSORG());
  odDbSetUCSORG(*this, value, false);
  return true;
}

bool CJxDatabase::setUCSXDIR(OdGeVector3d value)
{
  recordHeaderChange(this, 4505, getUCSXDIR());
  odDbSetUCSXDIR(*this, value, false);
  return true;
}

bool CJxDatabase::setUCSYDIR(OdGeVector3d value)
{
  recordHeaderChange(this, 4506, getUCSYDIR());
  odDbSetUCSYDIR(*this, value, false);
  return true;
}

OdString CJxDatabase::getUSERS1() const { return userString(this, L"USERS1"); }
bool CJxDatabase::setUSERS1(const OdString& value) { return setUserString(this, L"USERS1", value); }
OdString CJxDatabase::getUSERS2() const { return userString(this, L"USERS2"); }
bool CJxDatabase::setUSERS2(const OdString& value) { return setUserString(this, L"USERS2", value); }
OdString CJxDatabase::getUSERS3() const { return userString(this, L"USERS3"); }
bool CJxDatabase::setUSERS3(const OdString& value) { return setUserString(this, L"USERS3", value); }
OdString CJxDatabase::getUSERS4() const { return userString(this, L"USERS4"); }
bool CJxDatabase::setUSERS4(const OdString& value) { return setUserString(this, L"USERS4", value); }
OdString CJxDatabase::getUSERS5() const { return userString(this, L"USERS5"); }
bool CJxDatabase::setUSERS5(const OdString& value) { return setUserString(this, L"USERS5", value); }

short CJxDatabase::getBINDTYPE() const
{
  OdResBufPtr value = getSysVar(OdString(L"BINDTYPE"));
  return value.isNull() ? short(0) : short(value->getInt16());
}

bool CJxDatabase::setBINDTYPE(short value)
{
  OdResBufPtr buffer = OdResBuf::newRb(5003);
  buffer->setInt16(value);
  setSysVar(OdString(L"BINDTYPE"), buffer.get());
  return true;
}
