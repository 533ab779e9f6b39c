/*
 * Finds what a modification changed by comparing property maps taken before and after it;
 * ModificationStarted must run first, or the comparison starts from an empty map.
 */
#include "CJxObjectModifiedImpl.h"
#include <OdDbObject.h>

CJxObjectModifiedImpl::CJxObjectModifiedImpl(const OdDbObject* object)
{
  if (object) {
    // Class and handle are copied out, so the record keeps no pointer to the object.
    m_class = object->isA();
    m_handle = object->getDbHandle();
  }
}

void CJxObjectModifiedImpl::ModificationStarted(const OdDbObject* object)
{
  m_before = CJxPropertyChangedImpl::GetProperites(object);
}

void CJxObjectModifiedImpl::ModificationEnded(const OdDbObject* object)
{
  m_properties = CJxPropertyChangedImpl::GetDifference(object, m_before, CJxPropertyChangedImpl::GetProperites(object));
}
