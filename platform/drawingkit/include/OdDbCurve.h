#pragma once
// An entity that is a curve: start, end, closed.
#include "OdDbEntity.h"

class ODKIT_API OdDbCurve : public OdDbEntity {
  KIT_RX_DECLARE(OdDbCurve)
public:
  virtual bool isClosed() const { return false; }
  virtual bool isPeriodic() const { return false; }
  virtual OdResult getStartPoint(OdGePoint3d& startPoint) const { return eNotApplicable; }
  virtual OdResult getEndPoint(OdGePoint3d& endPoint) const { return eNotApplicable; }
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
