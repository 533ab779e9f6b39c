/*
 * Answers which formats a save offers and fills the file data for the chosen one. The format table
 * drives it all: the filter index is a position in it, and FormatAt is the bounds check that
 * GetFileData relies on.
 */
#include "CJxCommandSaveBase.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <OdDb.h>

namespace {
// The order is the filter index: 0 is DXF, 1 is DWG. Reordering the rows changes what a stored
// SAVEFILTERINDEX selects.
const CJxCommandSaveBase::Format kFormats[] = {
  {CJxFileData::kDXF, L"DXF drawing (*.dxf)", "dxf"},
  {CJxFileData::kDWG, L"DWG drawing (*.dwg)", "dwg"},
};
} // namespace

int CJxCommandSaveBase::FormatCount() { return int(sizeof kFormats / sizeof kFormats[0]); }

const CJxCommandSaveBase::Format& CJxCommandSaveBase::FormatAt(int filterIndex)
{
  return kFormats[filterIndex >= 0 && filterIndex < FormatCount() ? filterIndex : 0];
}

QString CJxCommandSaveBase::FilterText()
{
  QStringList parts;
  for (const Format& f : kFormats)
    parts << QString::fromWCharArray(f.filter) << QStringLiteral("*.") + QLatin1String(f.suffix);
  return parts.join(QLatin1Char('|'));
}

int CJxCommandSaveBase::CurrentFilterIndex()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? int(host->getSAVEFILTERINDEX()) : 0;
}

bool CJxCommandSaveBase::GetFileData(CJxDatabase* database, CJxFileData* data, int filterIndex, int version)
{
  if (!data)
    return false;
  const Format& format = FormatAt(filterIndex);
  // A version of 0 or above wins, then the database's file data, then what the passed file data
  // already holds.
  int v = version >= 0 ? version : (database && database->GetFileData() ? database->GetFileData()->GetDwgVersion()
                                                                         : data->GetDwgVersion());
  // As the save writes: a drawing of no version the kit knows as the
  // kit's default; the drawing's own DXF version from R2000 on, a DXF
  // version asked for as it is.
  if (v < int(OdDb::vAC12))
    v = int(OdDb::vAC27);
  // The version < 0 test limits this to inherited versions: an R12 drawing saved as DXF becomes
  // R2000, while R12 asked for outright stays R12.
  if (format.fileType != CJxFileData::kDWG && v < int(OdDb::vAC15) && version < 0)
    v = int(OdDb::vAC15);
  data->SetFileType(format.fileType);
  data->SetDwgVersion(v);
  return true;
}
