#include "vqDimensionStyle_o.h"

vqDimensionStyle_o::vqDimensionStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqDimensionStyleType);
}

int vqDimensionStyle_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbDimStyleTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}
