/*
 * Wraps a hatch of the drawing for the interface: its pattern, boundary loops, elevation and
 * normal. The getters that read the drawing open the hatch anew through hatch() on each call and
 * return 0 when it yields null, while the setters hand a lambda to changeHatch. Pattern and loop
 * wrappers are made on first request and kept in members for later calls.
 */
#include "vqHatch_o.h"
#include "vqHatchBoundaryLoop_o.h"
#include "vqHatchPattern_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <NimbrelAssert.h>
#include <OdError.h>
#include <vqMathVector.h>

vqHatch_o::vqHatch_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqHatchType);
}

vqHatch_o::vqHatch_o(vqObject* parent, OdSmartPtr<OdDbHatch> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqHatchType);
}

// Null stands for every failure: the object is gone, opening it throws OdError, or it is not a
// hatch. Callers therefore need only test isNull().
OdDbHatchPtr vqHatch_o::hatch(bool forWrite)
{
  if (IsKitObjectGone())
    return OdDbHatchPtr();
  try {
    return OdDbHatch::cast(GetObjectPtr(forWrite, !forWrite).get());
  } catch (const OdError&) {
    return OdDbHatchPtr();
  }
}

int vqHatch_o::GetHatchPattern(vqHatchPattern** pattern)
{
  // The hatch itself is not opened here, so this succeeds even when the drawing object is gone.
  if (!pattern)
    return 0;
  if (!m_pattern)
    m_pattern = new vqHatchPattern_o(this);
  *pattern = m_pattern;
  return 1;
}

int vqHatch_o::GetBoundaryLoopsCount(long* count)
{
  if (!count)
    return 0;
  OdDbHatchPtr h = hatch(false);
  if (h.isNull())
    return 0;
  *count = h->numLoops();
  return 1;
}

int vqHatch_o::GetHatchBoundaryLoop(long index, vqHatchBoundaryLoop** loop)
{
  if (!loop)
    return 0;
  *loop = nullptr;
  if (index < 0)
    return 0;
  OdDbHatchPtr h = hatch(false);
  if (h.isNull() || index >= h->numLoops())
    return 0;
  // Slots are filled by index, not in order of request: asking first for loop 3 makes four slots,
  // and 0 to 2 stay null until asked for.
  if (m_loops.size() < size_t(index) + 1)
    m_loops.resize(size_t(index) + 1, nullptr);
  if (!m_loops[size_t(index)])
    m_loops[size_t(index)] = new vqHatchBoundaryLoop_o(this, index);
  *loop = m_loops[size_t(index)];
  return 1;
}

int vqHatch_o::get_Elevation(double* elevation)
{
  if (!elevation)
    return 0;
  OdDbHatchPtr h = hatch(false);
  if (h.isNull())
    return 0;
  *elevation = h->elevation();
  return 1;
}

int vqHatch_o::put_Elevation(double elevation)
{
  return changeHatch([&](OdDbHatch& h) {
    h.setElevation(elevation);
    return true;
  });
}

int vqHatch_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbHatchPtr h = hatch(false);
  if (h.isNull()) {
    NimbrelAssertFuncW(L"!pHatch.isNull()", L"vqHatch_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), h->normal()));
  return 1;
}

int vqHatch_o::SetNormal(vqMathVector* normal)
{
  if (!normal)
    return 0;
  OdGeVector3d n;
  // The length is tested before normalize() because a zero vector has no direction. For example,
  // (0, 0, 5) passes and reaches setNormal as (0, 0, 1).
  if (normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeHatch([&](OdDbHatch& h) {
    h.setNormal(n);
    return true;
  });
}
