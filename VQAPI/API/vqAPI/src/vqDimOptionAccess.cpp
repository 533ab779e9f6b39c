/*
 * Gives the option groups one way to read and change dimension variables, whether the group
 * belongs to a dimension style or to a single dimension, leader or tolerance. The group's parent
 * decides which: a style works directly on its table record, while the other owners work on a
 * temporary record filled with their values in effect. The caller's function gets that record and
 * returns false to refuse, which makes read and write answer 0, as an OdError does. After a
 * successful write the style's dimensions are drawn again, or the temporary record is handed back
 * to the owner. The lookups of document, database and table records start from the same parent.
 */
#include "vqDimOptionAccess.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include "vqDbObject.h"
#include "vqDimensionStyleUserData_o.h"
#include "vqDimensionStyle_o.h"
#include "vqDocument_o.h"
#include <CJxDatabase.h>
#include <OdDbDimOverrides.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDimension.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTableIterator.h>
#include <vector>
#include <OdDbFcf.h>
#include <OdDbLeader.h>
#include <OdDbLinetypeTable.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbTextStyleTable.h>
#include <OdError.h>
#include <vqUtility.h>

namespace {
// The owner's values in effect: the three kinds of owner that keep
// overrides, each opened by its API object.
struct Owner {
  // Keeps the object open; the typed pointers below point to this same object and are valid only
  // as long as it is held.
  OdDbObjectPtr object;
  OdDbDimension* dimension = nullptr;
  OdDbLeader* leader = nullptr;
  OdDbFcf* tolerance = nullptr;

  // Fills the record with the entity's values, overrides included, so callers see what is in
  // effect and not just the style's own values.
  void get(Rec* rec) const { odDbGetDimstyleData(static_cast<OdDbEntity*>(object.get()), rec); }
  void set(Rec const* rec) const { odDbSetDimstyleData(static_cast<OdDbEntity*>(object.get()), rec); }
};

vqDimensionStyle_o* styleOf(vqObject* group)
{
  return group ? dynamic_cast<vqDimensionStyle_o*>(group->getVqParent()) : nullptr;
}

vqDimensionStyleUserData_o* rootOf(vqObject* group)
{
  return group ? dynamic_cast<vqDimensionStyleUserData_o*>(group->getVqParent()) : nullptr;
}

// Draws again every dimension of the style, in every block but the
// dimensions' own; a dimension that does not open for write is left.
void redrawDimensionsOf(OdDbObjectId const& styleId)
{
  OdDbDatabase* db = styleId.database();
  OdDbBlockTablePtr blocks = db ? OdDbBlockTable::cast(db->getBlockTableId().openObject().get()) : OdDbBlockTablePtr();
  if (blocks.isNull())
    return;
  // The ids are gathered first and opened for write afterwards, so that no block is being iterated
  // while a recomputation changes the drawing's blocks.
  std::vector<OdDbObjectId> dimensions;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    // An anonymous block is passed over unless it is a layout, whose dimensions do have to be
    // drawn again.
    if (block.isNull() || (block->isAnonymous() && !block->isLayout()))
      continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbDimensionPtr d = OdDbDimension::cast(e->objectId().openObject().get());
      if (!d.isNull() && d->dimensionStyle() == styleId)
        dimensions.push_back(e->objectId());
    }
  }
  for (OdDbObjectId const& id : dimensions) {
    // Caught for each dimension, so one that fails neither stops the rest nor turns the style's
    // finished write into a failure.
    try {
      OdDbDimensionPtr d = OdDbDimension::cast(id.openObject(OdDb::kForWrite).get());
      if (!d.isNull())
        d->recomputeDimBlock(true);
    } catch (OdError const&) {
    }
  }
}

bool openOwner(vqObject* group, bool forWrite, Owner& owner)
{
  vqDimensionStyleUserData_o* root = rootOf(group);
  if (!root)
    return false;
  // The kind has to be known before the cast, since static_cast does not check the type; an
  // unknown kind is refused.
  switch (root->ownerKind()) {
  case vqDimensionStyleUserData_o::Dimension:
    owner.object = root->getDimension(forWrite);
    owner.dimension = static_cast<OdDbDimension*>(owner.object.get());
    break;
  case vqDimensionStyleUserData_o::Leader:
    owner.object = root->getLeader(forWrite);
    owner.leader = static_cast<OdDbLeader*>(owner.object.get());
    break;
  case vqDimensionStyleUserData_o::Tolerance:
    owner.object = root->getTolerance(forWrite);
    owner.tolerance = static_cast<OdDbFcf*>(owner.object.get());
    break;
  default:
    return false;
  }
  return !owner.object.isNull();
}
} // namespace

namespace vqDimOptions {
int read(vqObject* group, std::function<bool(Rec const&)> const& f)
{
  try {
    if (vqDimensionStyle_o* style = styleOf(group)) {
      OdDbDimStyleTableRecordPtr rec = style->GetDimStyleTableRecord(false);
      return !rec.isNull() && f(*rec) ? 1 : 0;
    }
    Owner owner;
    if (!openOwner(group, false, owner))
      return 0;
    // A temporary record outside the drawing: the function reads from it, and nothing is handed
    // back to the owner.
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    owner.get(rec.get());
    return f(*rec) ? 1 : 0;
  } catch (OdError const&) {
    return 0;
  }
}

int write(vqObject* group, std::function<bool(Rec&)> const& f)
{
  try {
    if (vqDimensionStyle_o* style = styleOf(group)) {
      OdDbDimStyleTableRecordPtr rec = style->GetDimStyleTableRecord(true);
      if (rec.isNull() || !f(*rec))
        return 0;
      // The id is kept because the record is let go before the redraw; the dimensions then open
      // the style with its new values and do not meet a record still held for write.
      const OdDbObjectId id = rec->objectId();
      rec.release();
      redrawDimensionsOf(id);
      return 1;
    }
    Owner owner;
    // The owner can come back open but not writable, so both are tested before the caller's
    // function runs.
    if (!openOwner(group, true, owner) || !owner.object->isWriteEnabled())
      return 0;
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    owner.get(rec.get());
    // A refusal leaves here before set, so whatever the function did to the temporary record does
    // not reach the owner.
    if (!f(*rec))
      return 0;
    owner.set(rec.get());
    return 1;
  } catch (OdError const&) {
    return 0;
  }
}

vqDocument_o* document(vqObject* group)
{
  if (vqDimensionStyle_o* style = styleOf(group))
    return dynamic_cast<vqDocument_o*>(style->getVqParent());
  if (vqDimensionStyleUserData_o* root = rootOf(group))
    return root->getDocument();
  return nullptr;
}

OdDbDatabase* database(vqObject* group)
{
  vqDocument_o* doc = document(group);
  return doc ? doc->GetJxDatabase() : nullptr;
}

int isSame(vqObject* group, vqObject* other)
{
  if (!other)
    return 0;
  vqDimensionStyle_o* mine = styleOf(group);
  vqDimensionStyle_o* theirs = styleOf(other);
  if (mine && theirs)
    return mine->IsSame(theirs);
  vqDimensionStyleUserData_o* root = rootOf(group);
  // Without a common style, two groups are the same when they share one parent object; the test of
  // root keeps two groups without a parent from comparing equal as null.
  return root && root == rootOf(other) ? 1 : 0;
}

vqColor* newColor(OdCmColor const& color)
{
  return vqColor_o::MakeValue(color, vqApplication_o::GetVqApplication());
}

QString linetypeName(OdDbObjectId const& id)
{
  OdDbLinetypeTableRecordPtr rec;
  // A null id, a record that does not open and an empty name all end as "ByBlock", so callers get
  // a usable name in each case.
  if (!id.isNull())
    rec = OdDbLinetypeTableRecord::cast(id.openObject().get());
  if (rec.isNull() || rec->getName().isEmpty())
    return QStringLiteral("ByBlock");
  return vqUtility::ConvertOdStringToQString(rec->getName());
}

OdDbObjectId linetypeId(vqObject* group, QString const& name)
{
  OdDbDatabase* db = database(group);
  if (!db)
    return OdDbObjectId();
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
  // The answer is a null id when there is no database or table; callers have to test for it before
  // storing the id.
  return table.isNull() ? OdDbObjectId() : table->getAt(vqUtility::ConvertQStringToOdString(name));
}

OdDbObjectId textStyleId(vqObject* group, QString const& name)
{
  OdDbDatabase* db = database(group);
  if (!db)
    return OdDbObjectId();
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(vqUtility::ConvertQStringToOdString(name));
}
} // namespace vqDimOptions
