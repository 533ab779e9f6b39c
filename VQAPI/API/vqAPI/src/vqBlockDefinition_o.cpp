#include "vqBlockDefinition_o.h"
#include "vqUtility.h"

vqBlockDefinition_o::vqBlockDefinition_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqBlockDefinitionType);
}

int vqBlockDefinition_o::GetName(QString* name)
{
  if (!name || IsKitObjectGone())
    return 0;
  OdDbObjectPtr object = GetObjectPtr(false, false);
  OdDbBlockTableRecord* record = static_cast<OdDbBlockTableRecord*>(object.get());
  if (!record)
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}
