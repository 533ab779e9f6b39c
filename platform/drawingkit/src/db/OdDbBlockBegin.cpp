/*
 * Files the BLOCK line of a DXF drawing on behalf of the block table record that owns this entity.
 * Flags, origin, path and comments live in that record, so both directions reach it through
 * ownerBlock and keep nothing here.
 */
#include "OdDbBlockBegin.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbStub.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbBlockBegin, OdDbEntity, KIT_RX_CREATOR(OdDbBlockBegin), L"BLOCK", nullptr)

namespace {
// Null when there is no owner, its object is not in memory, or it is not a block table record.
OdDbBlockTableRecord* ownerBlock(const OdDbBlockBegin* begin)
{
  OdDbStub* s = static_cast<OdDbStub*>(begin->ownerId());
  return s && s->object ? dynamic_cast<OdDbBlockTableRecord*>(s->object) : nullptr;
}
} // namespace

// The block's own fields of the BLOCK line are the block table record's;
// reading hands them to it (the reader makes the owner first).
OdResult OdDbBlockBegin::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  OdDbBlockTableRecord* block = ownerBlock(this);
  dxfInSubclass(pFiler, L"AcDbBlockBegin", [&](int code) {
    switch (code) {
    case 2:
    case 3:
      break;   // the name is the record's
    case 70: if (block) block->setBlockFlags(pFiler->rdInt16()); break;
    // A DXF point spans groups 10, 20 and 30, so it is read off even with no owner to take it.
    case 10: if (block) block->setOrigin(pFiler->rdPoint3d()); else pFiler->rdPoint3d(); break;
    case 1: if (block) block->setPathName(pFiler->rdString()); break;
    case 4: if (block) block->setComments(pFiler->rdString()); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbBlockBegin::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBlockBegin");
  const OdDbBlockTableRecord* block = ownerBlock(this);
  // Without an owner the marker stands alone.
  if (!block)
    return;
  pFiler->wrString(2, block->getName());
  pFiler->wrInt16(70, block->blockFlags());
  pFiler->wrPoint3d(10, block->origin());
  pFiler->wrString(3, block->getName());
  pFiler->wrString(1, block->pathName());
  if (!block->comments().isEmpty())
    pFiler->wrString(4, block->comments());
}
