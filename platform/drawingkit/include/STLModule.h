#pragma once
// The interface of the kit's STL module ("TD_STLExport", loaded by name
// through the dynamic linker): writes one solid as the triangles of its
// body. The module object itself is the interface.
#include "OdRxModule.h"
#include "OdStreamBuf.h"

class OdDbDatabase;
class OdDbEntity;

namespace TD_STL_EXPORT {

class ODKIT_API STLModule : public OdRxModule {
public:
  ~STLModule() override;
  // Writes the solid (an OdDb3dSolid of the database) to the stream: binary
  // STL (an 80-byte header, the count of triangles, then each triangle's
  // normal and three corners as 32-bit floats and a 16-bit attribute, all
  // little-endian), or ASCII STL when textMode is set. The triangles keep
  // within the deviation of the body's faces. eOk (0) when the whole body
  // was written; otherwise nothing is written: eNotThatKindOfClass for an
  // entity that is no solid, eInvalidInput for a body of no faces or one the
  // kit cannot read, eNotImplementedYet for a face of a kind it does not
  // triangulate, eFileWriteError when the stream refuses the bytes.
  virtual OdResult exportSTL(OdDbDatabase* database, const OdDbEntity* solid, OdStreamBuf* file, bool textMode,
                             double deviation) = 0;
};
typedef OdSmartPtr<STLModule> STLModulePtr;

} // namespace TD_STL_EXPORT
