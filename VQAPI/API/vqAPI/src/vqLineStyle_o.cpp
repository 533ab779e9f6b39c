/*
 * Represents one line type record of a drawing, reopening it by id for each read or edit instead
 * of holding it open. Name and description are read from the record, activation writes the
 * record's id to the database, and renaming first asks the document's line style manager whether
 * the name is taken.
 */
#include "vqLineStyle_o.h"
#include "vqDocument_o.h"
#include "vqLineStyleManager_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <NimbrelAssert.h>
#include <OdError.h>

vqLineStyle_o::vqLineStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  NIMBREL_ASSERT(!id.isNull());
  setVqType(vqLineStyleType);
}

int vqLineStyle_o::get_Name(QString* name)
{
  if (!name || !GetJxDatabase())
    return 0;
  OdDbLinetypeTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqLineStyle_o::get_Description(QString* description)
{
  if (!description)
    return 0;
  // The description is kept in the record's comments field; put_Description writes the same field.
  OdDbLinetypeTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  *description = vqUtility::ConvertOdStringToQString(record->comments());
  return 1;
}

int vqLineStyle_o::put_Description(QString const& description)
{
  try {
    OdDbLinetypeTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    record->setComments(vqUtility::ConvertQStringToOdString(description));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLineStyle_o::Activate()
{
  CJxDatabase* db = GetJxDatabase();
  if (GetObjectId().isNull() || !db)
    return 0;
  try {
    // Only a live line type record becomes current: an erased one would
    // leave the drawing naming a line type it no longer holds.
    if (OdDbLinetypeTableRecordPtr(getObjectPtr(false, false)).isNull())
      return 0;
    db->setCELTYPE(GetObjectId());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// *result separates a name already in use from other refusals, which leave it at
// vqCreateObjectResult_Error. The parent must be the document, since the manager is obtained from
// it.
int vqLineStyle_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  vqLineStyleManager* manager = nullptr;
  if (!doc || !doc->GetLineStyleManager(&manager) || !manager)
    return 0;
  vqLineStyle* other = nullptr;
  // The lookup does not exclude this record, so asking for the name it already bears also gives
  // AlreadyExists.
  if (manager->GetLineStyle(name, &other)) {
    *result = vqCreateObjectResult_AlreadyExists;
    return 0;
  }
  try {
    OdDbLinetypeTableRecordPtr record = getObjectPtr(true, false);
    CJxDatabase* db = GetJxDatabase();
    if (record.isNull() || !db)
      return 0;
    const OdDbObjectId id = record->objectId();
    // Continuous, ByLayer and ByBlock are built-in line types that drawings refer to by these
    // names, so they keep them.
    if (id == db->getLinetypeContinuousId() || id == db->getLinetypeByLayerId() || id == db->getLinetypeByBlockId())
      return 0;
    if (name.isEmpty())
      return 0;
    record->setName(vqUtility::ConvertQStringToOdString(name));
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}
