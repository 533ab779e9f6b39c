// Feeds arbitrary bytes to the kit's drawing reader, strictly and in
// recovery. Whatever it reads must be written back, and what it wrote must
// read again: a failure of either is a fault, as is any crash.
#include "FuzzFault.h"
#include "OdDbAuditInfo.h"
#include "OdDbHostAppServices.h"
#include "OdError.h"
#include "OdKit.h"
#include "OdMemoryStream.h"

namespace {
OdDbHostAppServices* g_services = nullptr;

void writeAndReadBack(OdDbDatabase* db)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC27);
  out->rewind();
  try {
    OdDbDatabasePtr again = g_services->readFile(out.get());
  } catch (const OdError& e) {
    fuzzFault("a drawing the kit wrote does not read:", e.description().toUtf8().c_str());
  }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  g_services = new OdStaticRxObject<OdDbHostAppServices>;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  {
    OdMemoryStreamPtr in = OdMemoryStream::createFrom(data, size);
    OdDbDatabasePtr db;
    try {
      db = g_services->readFile(in.get());
    } catch (const OdError&) {
      // Refused with the reason: what a bad file should get.
    }
    if (!db.isNull())
      writeAndReadBack(db);
  }
  {
    OdMemoryStreamPtr in = OdMemoryStream::createFrom(data, size);
    OdDbAuditInfo audit;
    audit.setPrintDest(OdDbAuditInfo::kSilent);
    OdDbDatabasePtr db = g_services->recoverFile(in.get(), &audit);
    if (!db.isNull())
      writeAndReadBack(db);
  }
  return 0;
}
