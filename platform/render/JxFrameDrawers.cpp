/*
 * Draws an OLE frame as the closed outline through the four corners of its position rectangle,
 * once the table has the function registered.
 */
#include "JxFrameDrawers.h"
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include <OdDbOle2Frame.h>

namespace {

void drawOle2Frame(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  OdRectangle3d r;
  static_cast<const OdDbOle2Frame&>(e).position(r);
  b.Polyline({r.upLeft, r.upRight, r.lowRight, r.lowLeft}, true);
}

} // namespace

void JxRegisterFrameDrawers(CJxEntityDrawTable& table) { table.Register(OdDbOle2Frame::desc(), drawOle2Frame); }
