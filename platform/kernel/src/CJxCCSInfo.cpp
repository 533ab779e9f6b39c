/*
 * Drops a stale m_named link from a coordinate system and compares two such systems.
 */
#include "CJxCCSInfo.h"

bool CJxCCSInfo::Validate()
{
  // A null or live id needs no change and gives false; true means an invalid or erased id was
  // cleared, with origin and axes untouched.
  if (m_named.isNull() || (m_named.isValid() && !m_named.isErased()))
    return false;
  m_named = OdDbObjectId();
  return true;
}

bool CJxCCSInfo::operator==(const CJxCCSInfo& other) const
{
  return m_named == other.m_named && m_ortho == other.m_ortho && m_origin.isEqualTo(other.m_origin) && m_xAxis.isEqualTo(other.m_xAxis) &&
         m_yAxis.isEqualTo(other.m_yAxis);
}
