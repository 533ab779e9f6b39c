#pragma once
// A DXF filer over a chain of the host interface's result buffers: an
// object's dxfOut writes one item per group into a new chain, its dxfIn
// reads its groups from a chain. The host interface implements it
// (registered as "CJxBagFilerImpl"); CJxSystemServices::CreateBagFiler
// makes one for other callers.
#include "JxKernelExport.h"
#include "krt_resbuf.h"
#include <OdDbDxfFiler.h>

class OdDbDatabase;

class JXKERNEL_API CJxBagFiler : public OdDbDxfFiler {
  KIT_RX_DECLARE(CJxBagFiler)
public:
  FilerType filerType() const override { return kBagFiler; }
  // Readies the filer for the drawing and the DWG version it reports: with
  // a chain, to read that chain (which stays the caller's); without, to
  // write a new one.
  virtual void init(OdDbDatabase* database, int version, krt_resbufW* chain) = 0;
  virtual void setIncludesDefaultValues(bool include) = 0;
  // The chain's first item, and the item the filer stands on (when
  // writing, the last one written).
  virtual krt_resbufW* getResBuf() const = 0;
  virtual krt_resbufW* getCurrentResBuf() const = 0;
};
typedef OdSmartPtr<CJxBagFiler> CJxBagFilerPtr;
