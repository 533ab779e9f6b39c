#include "OdGePointOnCurve3d.h"
#include "OdGeCurve3d.h"

OdGePoint3d OdGePointOnCurve3d::point() const { return m_curve ? m_curve->evalPoint(m_param) : OdGePoint3d(); }
