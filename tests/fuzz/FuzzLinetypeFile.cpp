// Feeds arbitrary bytes, as a line-type file, to the kit's loader of line
// types: every definition of the file loaded into a new drawing, then that
// drawing written and read back. A refusal is a result code; a crash or a
// drawing the kit wrote that it cannot read again is a fault.
#include "FuzzFault.h"
#include "FuzzInputFile.h"
#include "OdDbHostAppServices.h"
#include "OdDbLinetypeTable.h"
#include "OdError.h"
#include "OdKit.h"
#include "OdMemoryStream.h"

namespace {
OdDbHostAppServices* g_services = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  g_services = new OdStaticRxObject<OdDbHostAppServices>;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const FuzzInputFile file("in.lin", data, size);
  OdDbDatabasePtr db = g_services->createDatabase();
  const OdString path(file.path().c_str());
  // Every definition, then each one again over those loaded.
  if (db->loadLineTypeFile(OdString(L"*"), path) != eOk)
    return 0;
  db->loadLineTypeFile(OdString(L"*"), path, OdDb::kDltReplace);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC27);
  out->rewind();
  try {
    g_services->readFile(out.get());
  } catch (const OdError& e) {
    fuzzFault("a drawing with the file's line types does not read:", e.description().toUtf8().c_str());
  }
  return 0;
}
