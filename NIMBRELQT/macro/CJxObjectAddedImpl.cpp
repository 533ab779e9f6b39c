#include "CJxObjectAddedImpl.h"
#include <OdDbEntity.h>
#include <OdDbObject.h>

CJxObjectAddedImpl::CJxObjectAddedImpl(const OdDbObject* object)
{
  if (!object)
    return;
  m_class = object->isA();
  m_handle = object->getDbHandle();
  // A new object of the class, with the drawing's defaults, tells which
  // properties the added one sets; it never joins a drawing.
  CJxPropertyMap defaults;
  OdRxObjectPtr created = m_class ? m_class->create() : OdRxObjectPtr();
  OdSmartPtr<OdDbObject> fresh = OdDbObject::cast(created.get());
  if (!fresh.isNull()) {
    OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(fresh.get());
    if (!entity.isNull() && object->database())
      entity->setDatabaseDefaults(object->database(), true);
    defaults = CJxPropertyChangedImpl::GetProperites(fresh.get());
  }
  const CJxPropertyMap properties = CJxPropertyChangedImpl::GetProperites(object);
  m_all = CJxPropertyChangedImpl::GetDifference(object, CJxPropertyMap(), properties);
  m_diff = CJxPropertyChangedImpl::GetDifference(object, defaults, properties);
}
