/*
 * Claims DWG files by the version letters they begin with, and answers each read or write with an
 * error that points to DXF.
 */
#include "OdDbDwgFormat.h"
#include "OdError.h"
#include <cstring>

int OdDbDwgFormat::recognize(const char* head, size_t length) const
{
  // AC1027 and its relatives, and the old MC0.0 and AC1.2 files.
  if (length >= 6 && std::memcmp(head, "AC", 2) == 0 && (std::memcmp(head + 2, "10", 2) == 0 || std::memcmp(head + 2, "1.", 2) == 0 ||
                                                       std::memcmp(head + 2, "2.", 2) == 0))
    return 100;
  if (length >= 5 && std::memcmp(head, "MC0.0", 5) == 0)
    return 100;
  return 0;
}

void OdDbDwgFormat::read(OdDbDatabase*, OdStreamBuf* pStream, OdDbAuditInfo*) const
{
  // One byte longer than what is read, so the version stays zero-terminated when it goes into the
  // message as a string.
  char version[7] = {};
  pStream->getBytes(version, 6);
  throw OdError(eInvalidDwgVersion, OdString(L"DWG drawings (") + OdString(version) +
                                        L") are not read by this drawing kit; save the drawing as DXF to open it");
}

void OdDbDwgFormat::write(OdDbDatabase*, OdStreamBuf*, OdDb::DwgVersion, int) const
{
  throw OdError(eNotImplementedYet, L"DWG drawings are not written by this drawing kit; save as DXF");
}
