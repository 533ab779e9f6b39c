/*
 * Gives curves a default closest-point query that throws unless a type overrides it.
 */
#include "OdGeCurve3d.h"
#include "OdError.h"

void OdGeCurve3d::getClosestPointTo(const OdGeCurve3d&, OdGePointOnCurve3d&, OdGePointOnCurve3d&,
                                    const OdGeTol&) const
{
  throw OdError(eNotImplementedYet);
}
