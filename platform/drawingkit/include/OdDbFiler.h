#pragma once
// What every filer of drawing objects has: its purpose, its drawing and the
// format version it files for.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDb.h"

class OdDbDatabase;

class ODKIT_API OdDbFiler : public OdRxObject {
  KIT_RX_DECLARE(OdDbFiler)
public:
  enum FilerType {
    kFileFiler = 0, kCopyFiler = 1, kUndoFiler = 2, kBagFiler = 3, kIdXlateFiler = 4, kPageFiler = 5,
    kDeepCloneFiler = 6, kIdFiler = 7, kPurgeFiler = 8, kWblockCloneFiler = 9
  };
  virtual FilerType filerType() const = 0;
  virtual OdDbDatabase* database() const = 0;
  virtual OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintVer = nullptr) const;
};
