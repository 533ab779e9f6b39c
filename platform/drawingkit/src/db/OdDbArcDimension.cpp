#include "OdDbArcDimension.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbRadialDimensionLarge.h"
#include "OdGeMatrix3d.h"

KIT_RX_DEFINE_DXF(OdDbArcDimension, OdDbDimension, KIT_RX_CREATOR(OdDbArcDimension), L"ARC_DIMENSION",
                  L"ObjectDBX Classes")
KIT_RX_DEFINE_DXF(OdDbRadialDimensionLarge, OdDbDimension, KIT_RX_CREATOR(OdDbRadialDimensionLarge),
                  L"LARGE_RADIAL_DIMENSION", L"ObjectDBX Classes")

void OdDbArcDimension::setLeader2Point(const OdGePoint3d& point) { assertWriteEnabled(); m_leader2 = point; }
void OdDbArcDimension::setIsPartial(bool partial) { assertWriteEnabled(); m_partial = partial; }
void OdDbArcDimension::setHasLeader(bool hasLeader) { assertWriteEnabled(); m_hasLeader = hasLeader; }
void OdDbArcDimension::setArcStartParam(double param) { assertWriteEnabled(); m_startParam = param; }
void OdDbArcDimension::setArcEndParam(double param) { assertWriteEnabled(); m_endParam = param; }

bool OdDbArcDimension::subclassHolds(int code) const
{
  return (code >= 13 && code <= 17) || code == 40 || code == 41 || code == 70 || code == 71;
}

bool OdDbArcDimension::subclassNeeds(int code) const
{
  return (code >= 13 && code <= 15) || code == 40 || code == 41 || code == 70 || code == 71 ||
         ((code == 16 || code == 17) && m_hasLeader);
}

bool OdDbArcDimension::ownsItem(int code) const
{
  return code == 17 || code == 40 || code == 41 || code == 70 || code == 71;
}

void OdDbArcDimension::readOwnItem(OdDbDxfFiler* pFiler, int code)
{
  switch (code) {
  case 17: m_leader2 = pFiler->rdPoint3d(); break;
  case 40: m_startParam = pFiler->rdDouble(); break;
  case 41: m_endParam = pFiler->rdDouble(); break;
  case 70: m_partial = pFiler->rdInt16() != 0; break;
  case 71: m_hasLeader = pFiler->rdInt16() != 0; break;
  }
}

void OdDbArcDimension::writeOwnItem(OdDbDxfFiler* pFiler, int code, bool read, bool fresh) const
{
  if (!read && !(fresh && subclassNeeds(code)) && !(code == 17 && m_hasLeader))
    return;
  switch (code) {
  case 17: pFiler->wrPoint3d(17, m_leader2); break;
  case 40: pFiler->wrDouble(40, m_startParam); break;
  case 41: pFiler->wrDouble(41, m_endParam); break;
  case 70: pFiler->wrInt16(70, m_partial ? 1 : 0); break;
  case 71: pFiler->wrInt16(71, m_hasLeader ? 1 : 0); break;
  }
}

OdResult OdDbArcDimension::transformBy(const OdGeMatrix3d& xform)
{
  const OdResult res = OdDbDimension::transformBy(xform);
  if (res == eOk)
    m_leader2 = xform * m_leader2;
  return res;
}

OdResult OdDbArcDimension::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbDimension::dwgInFields(pFiler);
  m_leader2 = pFiler->rdPoint3d();
  m_startParam = pFiler->rdDouble();
  m_endParam = pFiler->rdDouble();
  m_partial = pFiler->rdBool();
  m_hasLeader = pFiler->rdBool();
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbArcDimension::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbDimension::dwgOutFields(pFiler);
  pFiler->wrPoint3d(m_leader2);
  pFiler->wrDouble(m_startParam);
  pFiler->wrDouble(m_endParam);
  pFiler->wrBool(m_partial);
  pFiler->wrBool(m_hasLeader);
}

void OdDbRadialDimensionLarge::readOwnItem(OdDbDxfFiler* pFiler, int code)
{
  if (code == 40)
    m_jogAngle = pFiler->rdDouble();
}

void OdDbRadialDimensionLarge::writeOwnItem(OdDbDxfFiler* pFiler, int code, bool, bool) const
{
  if (code == 40)
    pFiler->wrDouble(40, m_jogAngle);
}

OdResult OdDbRadialDimensionLarge::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbDimension::dwgInFields(pFiler);
  m_jogAngle = pFiler->rdDouble();
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbRadialDimensionLarge::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbDimension::dwgOutFields(pFiler);
  pFiler->wrDouble(m_jogAngle);
}
