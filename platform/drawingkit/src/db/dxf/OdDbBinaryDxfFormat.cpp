/*
 * Claims binary DXF files by their 18-byte signature, so that opening or saving one ends in an
 * error that names ASCII DXF instead.
 */
#include "OdDbBinaryDxfFormat.h"
#include "OdError.h"
#include <cstring>

int OdDbBinaryDxfFormat::recognize(const char* head, size_t length) const
{
  // The length test comes first and keeps memcmp inside a short head.
  return length >= 18 && std::memcmp(head, "AutoCAD Binary DXF", 18) == 0 ? 100 : 0;
}

void OdDbBinaryDxfFormat::read(OdDbDatabase*, OdStreamBuf*, OdDbAuditInfo*) const
{
  throw OdError(eUnknownDxfFileFormat, L"Binary DXF files are not read by this drawing kit; save the drawing as ASCII DXF");
}

void OdDbBinaryDxfFormat::write(OdDbDatabase*, OdStreamBuf*, OdDb::DwgVersion, int) const
{
  throw OdError(eNotImplementedYet, L"Binary DXF files are not written by this drawing kit; save as ASCII DXF");
}
