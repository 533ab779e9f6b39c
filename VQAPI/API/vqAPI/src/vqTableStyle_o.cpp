#include "vqTableStyle_o.h"
#include "vqDocument_o.h"
#include "vqTableStyleManager_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <NimbrelAssert.h>
#include <OdDbDictionary.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdError.h>

namespace {

bool rowKind(vqTableCellType_e type)
{
  return type == vqTableCellType_Title || type == vqTableCellType_Header || type == vqTableCellType_Data;
}

bool isStandard(QString const& name) { return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0; }

} // namespace

vqTableStyle_o::vqTableStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  NIMBREL_ASSERT(!id.isNull());
  setVqType(vqTableStyleType);
}

OdString vqTableStyle_o::dictionaryName()
{
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return OdString();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(db->getTableStyleDictionaryId(false).openObject().get());
  return dictionary.isNull() ? OdString() : dictionary->nameAt(GetObjectId());
}

int vqTableStyle_o::get_Name(QString* name)
{
  if (!name || !GetJxDatabase())
    return 0;
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  const OdString key = dictionaryName();
  if (key.isEmpty())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(key);
  return 1;
}

int vqTableStyle_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  if (isStandard(name) || name.isEmpty())
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(db->getTableStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    const OdString oldName = dictionary->nameAt(GetObjectId());
    if (oldName.isEmpty() || isStandard(vqUtility::ConvertOdStringToQString(oldName)))
      return 0;
    const OdString newName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectPtr other = dictionary->getAt(newName, OdDb::kForRead);
    if (!other.isNull() && other->isKindOf(OdDbTableStyle::desc()) && other->objectId() != GetObjectId()) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    other.release();
    if (oldName != newName && !dictionary->setName(oldName, newName))
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::Activate()
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || GetObjectId().isNull())
    return 0;
  try {
    vqTableStyleManager_o::SetCurrentTableStyle(db, GetObjectId());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::get_HeaderOrientation(vqTableHeaderOrientation_e* orientation)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!orientation || style.isNull())
    return 0;
  if (style->flowDirection() == OdDbTableStyle::kBtoT)
    *orientation = vqTableHeaderOrientation_Up;
  else if (style->flowDirection() == OdDbTableStyle::kTtoB)
    *orientation = vqTableHeaderOrientation_Down;
  return 1;
}

int vqTableStyle_o::put_HeaderOrientation(vqTableHeaderOrientation_e orientation)
{
  if (int(orientation) == 0)
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setFlowDirection(orientation == vqTableHeaderOrientation_Up ? OdDbTableStyle::kBtoT
                                                                       : OdDbTableStyle::kTtoB);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetAlignment(vqTableCellType_e cellType, vqTableCellAlignment_e* alignment)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!alignment || style.isNull() || !rowKind(cellType))
    return 0;
  const OdInt16 kit = style->alignment(int(cellType));
  if (kit >= 1 && kit <= 9)
    *alignment = vqTableCellAlignment_e(kit);
  return 1;
}

int vqTableStyle_o::SetAlignment(vqTableCellType_e cellType, vqTableCellAlignment_e alignment)
{
  if (int(alignment) < 1 || int(alignment) > 9 || !rowKind(cellType))
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setAlignment(OdInt16(alignment), int(cellType));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetTextStyle(vqTableCellType_e cellType, QString* name)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!name || style.isNull() || !rowKind(cellType))
    return 0;
  OdDbTextStyleTableRecordPtr record =
    OdDbTextStyleTableRecord::cast(style->textStyle(int(cellType)).openObject().get());
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqTableStyle_o::SetTextStyle(vqTableCellType_e cellType, QString const& name)
{
  if (!rowKind(cellType) || name.isEmpty())
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull() || !style->database())
      return 0;
    OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(style->database()->getTextStyleTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
    if (id.isNull() || id.isErased())
      return 0;
    style->setTextStyle(id, int(cellType));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetTextHeight(vqTableCellType_e cellType, double* height)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!height || style.isNull() || !rowKind(cellType))
    return 0;
  *height = style->textHeight(int(cellType));
  return 1;
}

int vqTableStyle_o::SetTextHeight(vqTableCellType_e cellType, double height)
{
  if (!rowKind(cellType))
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setTextHeight(height, int(cellType));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetHorizontalMargin(vqTableCellType_e cellType, double* margin)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!margin || style.isNull() || !rowKind(cellType))
    return 0;
  *margin = style->horzCellMargin();
  return 1;
}

int vqTableStyle_o::SetHorizontalMargin(vqTableCellType_e cellType, double margin)
{
  if (!rowKind(cellType))
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setHorzCellMargin(margin);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetVerticalMargin(vqTableCellType_e cellType, double* margin)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!margin || style.isNull() || !rowKind(cellType))
    return 0;
  *margin = style->vertCellMargin();
  return 1;
}

int vqTableStyle_o::SetVerticalMargin(vqTableCellType_e cellType, double margin)
{
  if (!rowKind(cellType))
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setVertCellMargin(margin);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
