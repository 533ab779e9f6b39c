#include "vqRichLine_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbMlineStyle.h>
#include <OdGeContext.h>

vqRichLine_o::vqRichLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqRichLineType);
}

vqRichLine_o::vqRichLine_o(vqObject* parent, OdSmartPtr<OdDbMline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqRichLineType);
}

OdDbMlinePtr vqRichLine_o::mline()
{
  if (IsKitObjectGone())
    return OdDbMlinePtr();
  return OdDbMline::cast(GetObjectPtr(false, true).get());
}

template <class Change>
int vqRichLine_o::changeMline(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) { return apply(*static_cast<OdDbMline*>(e)); });
}

int vqRichLine_o::get_Justification(vqRichLineJustification_e* justification)
{
  if (!justification)
    return 0;
  OdDbMlinePtr m = mline();
  if (m.isNull())
    return 0;
  const int kit = int(m->justification());
  if (kit < Mline::kTop || kit > Mline::kBottom) {
    NimbrelAssertFuncW(L"justification out of range", L"vqRichLine_o", __LINE__);
    return 0;
  }
  *justification = vqRichLineJustification_e(kit + 1);
  return 1;
}

int vqRichLine_o::put_Justification(vqRichLineJustification_e justification)
{
  // A value outside the three is reported as an assertion and refused.
  if (justification < vqRichLineJustification_Top || justification > vqRichLineJustification_Bottom) {
    NimbrelAssertFuncW(L"justification out of range", L"vqRichLine_o", __LINE__);
    return 0;
  }
  return changeMline([&](OdDbMline& m) {
    m.setJustification(Mline::MlineJustification(int(justification) - 1));
    return true;
  });
}

int vqRichLine_o::get_Scale(double* scale)
{
  if (!scale)
    return 0;
  OdDbMlinePtr m = mline();
  if (m.isNull())
    return 0;
  *scale = m->scale();
  return 1;
}

int vqRichLine_o::put_Scale(double scale)
{
  return changeMline([&](OdDbMline& m) {
    m.setScale(scale);
    return true;
  });
}

int vqRichLine_o::get_RichLineStyle(QString* style)
{
  if (!style)
    return 0;
  OdDbMlinePtr m = mline();
  if (m.isNull())
    return 0;
  OdDbMlineStylePtr s = OdDbMlineStyle::cast(m->style().openObject().get());
  if (s.isNull())
    return 0;
  *style = vqUtility::ConvertOdStringToQString(s->name());
  return 1;
}

int vqRichLine_o::get_Closed(bool* closed)
{
  if (!closed)
    return 0;
  OdDbMlinePtr m = mline();
  if (m.isNull())
    return 0;
  *closed = m->closedMline();
  return 1;
}

int vqRichLine_o::put_Closed(bool closed)
{
  return changeMline([&](OdDbMline& m) {
    m.setClosedMline(closed);
    return true;
  });
}

int vqRichLine_o::GetVerticesCount(long* count)
{
  if (!count)
    return 0;
  OdDbMlinePtr m = mline();
  if (m.isNull())
    return 0;
  *count = m->numVertices();
  return 1;
}

int vqRichLine_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success)
{
  if (!x || !y || !z || !success)
    return 0;
  *success = false;
  OdDbMlinePtr m = mline();
  if (m.isNull() || index < 0 || index >= m->numVertices())
    return 0;
  const OdGePoint3d at = m->vertexAt(int(index));
  *x = at.x;
  *y = at.y;
  *z = at.z;
  *success = true;
  return 1;
}

int vqRichLine_o::SetVertexCoordinate(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  const int done = changeMline([&](OdDbMline& m) {
    if (index < 0 || index >= m.numVertices())
      return false;
    m.moveVertexAt(int(index), OdGePoint3d(x, y, z));
    return true;
  });
  *success = done == 1;
  return done;
}

int vqRichLine_o::AddVertexAfter(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  const int done = changeMline([&](OdDbMline& m) {
    const int count = m.numVertices();
    if (index < 0 || index >= count)
      return false;
    // Each vertex behind the index steps one place on; the last one goes
    // to the new end of the chain.
    const OdGePoint3d fresh(x, y, z);
    OdGePoint3d carried = fresh;
    for (int i = int(index) + 1; i < count; ++i) {
      const OdGePoint3d was = m.vertexAt(i);
      m.moveVertexAt(i, carried);
      carried = was;
    }
    m.appendSeg(carried);
    m.moveVertexAt(int(index) + 1, fresh);
    return true;
  });
  *success = done == 1;
  return done;
}

int vqRichLine_o::DeleteVertex(long index)
{
  return changeMline([&](OdDbMline& m) {
    const int count = m.numVertices();
    if (index < 0 || index >= count)
      return false;
    for (int i = int(index) + 1; i < count; ++i)
      m.moveVertexAt(i - 1, m.vertexAt(i));
    OdGePoint3d last;
    m.removeLastSeg(last);
    return true;
  });
}

int vqRichLine_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbMlinePtr m = mline();
  if (m.isNull()) {
    NimbrelAssertFuncW(L"!pThisRichLine.isNull()", L"vqRichLine_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), m->normal()));
  return 1;
}

int vqRichLine_o::SetNormal(vqMathVector* normal)
{
  OdGeVector3d n;
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeMline([&](OdDbMline& m) {
    m.setNormal(n);
    return true;
  });
}
