/*
 * Wraps one dimension style record, known by its object id, and lets callers read its name, rename
 * it, make it active and reach its option groups. The record is opened afresh for each operation
 * instead of being held. Rename and Activate also need the database, which they find through the
 * parent, so they fail unless that is a vqDocument_o. Option groups are made on first request and
 * kept in m_groups.
 */
#include "vqDimensionStyle_o.h"
#include "vqDimOptionGroups.h"
#include "vqDocument_o.h"
#include <CJxDatabase.h>
#include <OdDbDimStyleTable.h>
#include <OdError.h>

namespace {
// Creates the group once per slot and returns the same pointer afterwards. The cast back to G is
// unchecked, so an index must never be shared between two group classes.
template <class G, class I>
int group(vqObject* style, vqObject*& slot, I** out)
{
  if (!out)
    return 0;
  if (!slot)
    slot = new G(style);
  *out = static_cast<G*>(slot);
  return 1;
}
} // namespace

vqDimensionStyle_o::vqDimensionStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqDimensionStyleType);
}

// Gives null if the object cannot be had or is not a dimension style record, so callers test the
// result before use.
OdDbDimStyleTableRecordPtr vqDimensionStyle_o::GetDimStyleTableRecord(bool forWrite)
{
  return OdDbDimStyleTableRecord::cast(GetObjectPtr(forWrite, false).get());
}

int vqDimensionStyle_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbDimStyleTableRecordPtr record = getObjectPtr(false, false);
  // On failure *name keeps its earlier content.
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

// Returns 1 only when the name was changed. A taken name returns 0 with AlreadyExists, unlike
// CreateDimensionStyle, which returns 1 for it; callers need *result to tell this from an error.
int vqDimensionStyle_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  const OdString newName = vqUtility::ConvertQStringToOdString(name);
  try {
    // Reading is enough for the table: it is only searched, and the new name is written to the
    // record.
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject().get());
    if (table.isNull())
      return 0;
    // The search does not exclude this style, so renaming it to the name it already has also ends
    // in AlreadyExists.
    if (!table->getAt(newName).isNull()) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    // Opened for writing only after the name has proved free, so a refused rename leaves the
    // record untouched.
    OdDbDimStyleTableRecordPtr record = GetDimStyleTableRecord(true);
    if (record.isNull())
      return 0;
    record->setName(newName);
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (OdError const&) {
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

// Makes this the current style of the drawing. That is the one GetActiveDimensionStyle reports and
// CreateDimensionStyle copies, so it also changes what later new styles start from.
int vqDimensionStyle_o::Activate()
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  OdDbDimStyleTableRecordPtr record = GetDimStyleTableRecord(false);
  // The record is opened for reading just to prove that the style is still there and to supply its
  // id.
  if (!db || record.isNull())
    return 0;
  try {
    db->setDIMSTYLE(record->objectId());
    return 1;
  } catch (OdError const&) {
    return 0;
  }
}

int vqDimensionStyle_o::GetDimensionStyleAngularDimensionOptions(vqDimensionStyleAngularDimensionOptions** g)
{
  // Slots 0 to 8 follow the same group order as in vqDimensionStyleUserData_o, but the classes
  // differ: these groups belong to the style itself.
  return group<vqDimensionStyleAngularDimensionOptions_o>(this, m_groups[0], g);
}
int vqDimensionStyle_o::GetDimensionStyleArrowsOptions(vqDimensionStyleArrowsOptions** g)
{
  return group<vqDimensionStyleArrowsOptions_o>(this, m_groups[1], g);
}
int vqDimensionStyle_o::GetDimensionStyleDualDimensionOptions(vqDimensionStyleDualDimensionOptions** g)
{
  return group<vqDimensionStyleDualDimensionOptions_o>(this, m_groups[2], g);
}
int vqDimensionStyle_o::GetDimensionStyleLinearDimensionOptions(vqDimensionStyleLinearDimensionOptions** g)
{
  return group<vqDimensionStyleLinearDimensionOptions_o>(this, m_groups[3], g);
}
int vqDimensionStyle_o::GetDimensionStyleRadialDiameterDimensionOptions(vqDimensionStyleRadialDiameterDimensionOptions** g)
{
  return group<vqDimensionStyleRadialDiameterDimensionOptions_o>(this, m_groups[4], g);
}
int vqDimensionStyle_o::GetDimensionStyleFitOptions(vqDimensionStyleFitOptions** g)
{
  return group<vqDimensionStyleFitOptions_o>(this, m_groups[5], g);
}
int vqDimensionStyle_o::GetDimensionStyleLineOptions(vqDimensionStyleLineOptions** g)
{
  return group<vqDimensionStyleLineOptions_o>(this, m_groups[6], g);
}
int vqDimensionStyle_o::GetDimensionStyleTextOptions(vqDimensionStyleTextOptions** g)
{
  return group<vqDimensionStyleTextOptions_o>(this, m_groups[7], g);
}
int vqDimensionStyle_o::GetDimensionStyleToleranceOptions(vqDimensionStyleToleranceOptions** g)
{
  return group<vqDimensionStyleToleranceOptions_o>(this, m_groups[8], g);
}
