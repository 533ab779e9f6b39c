#include "OdDbDwgFiler.h"

KIT_RX_DEFINE(OdDbDwgFiler, OdDbFiler, KIT_RX_NO_CREATOR)

OdGePoint2d OdDbDwgFiler::rdPoint2d()
{
  OdGePoint2d p;
  p.x = rdDouble();
  p.y = rdDouble();
  return p;
}

OdGePoint3d OdDbDwgFiler::rdPoint3d()
{
  OdGePoint3d p;
  p.x = rdDouble();
  p.y = rdDouble();
  p.z = rdDouble();
  return p;
}

OdGeVector2d OdDbDwgFiler::rdVector2d()
{
  OdGePoint2d p = rdPoint2d();
  return OdGeVector2d(p.x, p.y);
}

OdGeVector3d OdDbDwgFiler::rdVector3d()
{
  OdGePoint3d p = rdPoint3d();
  return OdGeVector3d(p.x, p.y, p.z);
}

void OdDbDwgFiler::wrPoint2d(const OdGePoint2d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
}

void OdDbDwgFiler::wrPoint3d(const OdGePoint3d& value)
{
  wrDouble(value.x);
  wrDouble(value.y);
  wrDouble(value.z);
}

void OdDbDwgFiler::wrVector2d(const OdGeVector2d& value) { wrPoint2d(OdGePoint2d(value.x, value.y)); }
void OdDbDwgFiler::wrVector3d(const OdGeVector3d& value) { wrPoint3d(OdGePoint3d(value.x, value.y, value.z)); }
