// The sketch manager's explosion of entities into their parts, the draw
// order of its space and the state of single objects (erased, layer,
// visibility). None of them runs a command.
#include "vqSelectionManager_o.h"
#include "vqSketchManager_o.h"
#include "vqUtility.h"
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDb2dPolyline.h>
#include <OdDbBlockReference.h>
#include <OdDbLine.h>
#include <OdDbMline.h>
#include <OdDbMInsertBlock.h>
#include <OdDbMText.h>
#include <OdDbProxyEntity.h>
#include <OdDbSolid.h>
#include <OdDbWipeout.h>
#include <NimbrelAssert.h>
#include <OdDbSortentsTable.h>
#include <OdError.h>
#include <vqDbObject.h>
#include <vqEntity.h>
#include <algorithm>
#include <cmath>

namespace {

// Only an item that is both a vqEntity and a vqDbObject passes. A null item, or an object that is
// no entity, gives null, so callers need one test before they use the result.
vqDbObject* entityOf(vqObject* item)
{
  return item && dynamic_cast<vqEntity*>(item) ? dynamic_cast<vqDbObject*>(item) : nullptr;
}

// A thrown OdError and an object that is no OdDbEntity both end as a null pointer, which lets
// callers treat every failure to open alike. The item is dereferenced untested, so it must have
// come through entityOf and been checked first.
OdDbEntityPtr openEntity(vqDbObject* item, bool forWrite)
{
  try {
    return OdDbEntity::cast(item->GetObjectPtr(forWrite, false).get());
  } catch (const OdError&) {
    return OdDbEntityPtr();
  }
}

// Steers the loop in ExplodeEntities: Done and Skipped let it go on to the next item, while Failed
// ends the whole call with 0. Only Done leads to a new selection. It also covers an entity whose
// owner could not be had, which is left in place.
enum class Exploded { Done, Skipped, Failed };

// Opened for write because the pieces are appended to this record. The result is null when the
// owner is not a block table record, so each branch tests it before appending.
OdDbBlockTableRecordPtr ownerOf(OdDbEntity* entity)
{
  return OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
}

// Appends the pieces the filter keeps to the owner, their ids to added.
template <class Keep>
void appendPieces(OdDbBlockTableRecord* owner, std::vector<OdDbEntityPtr> const& pieces, Keep keep,
                  OdDbObjectIdArray& added)
{
  // A piece the filter refuses never enters the drawing and goes away with its smart pointer. A
  // piece whose append gives a null id is not listed either, so added holds usable ids only.
  for (OdDbEntityPtr const& piece : pieces)
    if (keep(piece.get())) {
      const OdDbObjectId id = owner->appendOdDbEntity(piece.get());
      if (!id.isNull())
        added.push_back(id);
    }
}

// One item by the rules of the explosion; the new pieces' ids go to added.
Exploded explodeOne(OdDbEntity* entity, OdDbObjectIdArray& added)
{
  // The tests run from the special kinds to the general case at the end, and the first match
  // decides. Both refusals here come before anything is appended or erased.
  if (OdDbProxyEntity::cast(entity).get())
    return Exploded::Skipped; // the kit keeps proxies without graphics of their own
  // Must stay ahead of the block reference branch: an OdDbMInsertBlock is also an
  // OdDbBlockReference, so the later cast would accept it and explode it.
  if (OdDbMInsertBlock::cast(entity).get())
    return Exploded::Skipped;
  if (OdDbMline::cast(entity).get()) {
    // A multiline: its line pieces into its owner, then it goes.
    OdDbBlockTableRecordPtr owner = ownerOf(entity);
    if (owner.isNull())
      return Exploded::Done;
    std::vector<OdDbEntityPtr> pieces;
    // Nothing has been appended yet, so a multiline that gives no pieces stays in the drawing as
    // it was.
    if (entity->explode(pieces) != eOk || pieces.empty())
      return Exploded::Skipped;
    // Gathers plain lines only. A polyline among the pieces is broken once more into its segments,
    // a line is taken as it is, and any other kind is dropped. One polyline of three segments and
    // two lines thus give five entries.
    std::vector<OdDbEntityPtr> lines;
    for (OdDbEntityPtr& piece : pieces) {
      if (OdDb2dPolyline* polyline = OdDb2dPolyline::cast(piece.get()).get()) {
        std::vector<OdDbEntityPtr> segments;
        // A polyline that refuses to explode adds nothing, and the remaining pieces are still
        // used.
        if (polyline->explode(segments) == eOk)
          for (OdDbEntityPtr& segment : segments)
            lines.push_back(segment);
      } else if (OdDbLine::cast(piece.get()).get()) {
        lines.push_back(piece);
      }
    }
    appendPieces(owner.get(), lines, [](OdDbEntity*) { return true; }, added);
    // The multiline is erased only after its lines are in the owner, so an exception during the
    // append cannot take the original away.
    const bool erased = entity->erase() == eOk;
#ifdef VQAPI_LIB_BUILD
    // Here a refused erasure is reported through the assertion and the item still counts as done;
    // the other build answers Failed, which stops the whole explosion.
    if (!erased)
      NimbrelAssertFuncW(L"eOk == eRes", L"vqSketchManager_o", __LINE__);
    return Exploded::Done;
#else
    return erased ? Exploded::Done : Exploded::Failed;
#endif
  }
  if (OdDbBlockReference* ref = OdDbBlockReference::cast(entity).get()) {
    OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast(ref->blockTableRecord().openObject(OdDb::kForRead).get());
    // External references and blocks marked as not explodable keep their reference.
    if (block.isNull() || block->isFromExternalReference() || !block->explodable())
      return Exploded::Skipped;
    // Only the flags of the definition were needed, so its read access is given up before the
    // owner is opened for write.
    block.release();
    OdDbBlockTableRecordPtr owner = ownerOf(entity);
    if (owner.isNull())
      return Exploded::Done;
#ifdef VQAPI_LIB_BUILD
    // The library build: a uniformly scaled reference goes into its owner
    // in one step, any other one piece by piece; either way the item is
    // done, and the reference goes when its explosion succeeded.
    const OdGeScale3d scale = ref->scaleFactors();
    // The tolerance grows with the largest factor but never falls below 1e-10. Factors of 200, 200
    // and -200 give 2e-8, and since absolute values are compared, this mirrored reference still
    // counts as uniform. Factors of 1, 2 and 1 differ by 1 and go piece by piece.
    const double tol = 1e-10 * std::max({std::fabs(scale.sx), std::fabs(scale.sy), std::fabs(scale.sz), 1.0});
    const bool proportional = std::fabs(std::fabs(scale.sx) - std::fabs(scale.sy)) <= tol &&
                              std::fabs(std::fabs(scale.sx) - std::fabs(scale.sz)) <= tol;
    bool exploded = false;
    if (proportional) {
      OdDbObjectIdArray ids;
      exploded = entity->explodeToBlock(owner.get(), &ids) == eOk;
    } else {
      std::vector<OdDbEntityPtr> pieces;
      exploded = entity->explode(pieces) == eOk;
      if (exploded)
        appendPieces(owner.get(), pieces, [](OdDbEntity*) { return true; }, added);
    }
    if (exploded)
      entity->erase();
    return Exploded::Done;
#else
    // explodeToBlock puts the pieces into the owner itself and reports their ids, so appendPieces
    // is not needed on this path.
    OdDbObjectIdArray ids;
    if (entity->explodeToBlock(owner.get(), &ids) != eOk)
      return Exploded::Skipped;
    // Added at the end, because the list already holds the pieces of the items exploded before
    // this one.
    added.insert(added.end(), ids.begin(), ids.end());
    return entity->erase() == eOk ? Exploded::Done : Exploded::Failed;
#endif
  }
  // Every branch below writes to the owner, so it is opened and tested once for all of them.
  OdDbBlockTableRecordPtr owner = ownerOf(entity);
  if (owner.isNull())
    return Exploded::Done;
  if (OdDbWipeout::cast(entity).get()) {
    // A wipeout: its line pieces alone into its owner, then it goes.
    std::vector<OdDbEntityPtr> pieces;
    if (entity->explode(pieces) != eOk || pieces.empty())
      return Exploded::Skipped;
    // The filter names the one kind it keeps; every other piece of the wipeout is dropped.
    appendPieces(owner.get(), pieces, [](OdDbEntity* e) { return !OdDbLine::cast(e).isNull(); }, added);
    return entity->erase() == eOk ? Exploded::Done : Exploded::Failed;
  }
#ifndef VQAPI_LIB_BUILD
  // The library build explodes notes like any other entity.
  if (OdDbMText::cast(entity).get()) {
    std::vector<OdDbEntityPtr> pieces;
    // Unlike the wipeout, a note without pieces counts as Done, not Skipped. It is neither changed
    // nor erased.
    if (entity->explode(pieces) != eOk || pieces.empty())
      return Exploded::Done;
    // Works the other way round from the wipeout's filter: everything is kept except solids.
    appendPieces(owner.get(), pieces, [](OdDbEntity* e) { return OdDbSolid::cast(e).isNull(); }, added);
    return entity->erase() == eOk ? Exploded::Done : Exploded::Failed;
  }
#endif
  // The general case for all remaining kinds. The entity is erased only when explodeToBlock
  // succeeded; a refusal leaves it in place as Skipped.
  OdDbObjectIdArray ids;
  if (entity->explodeToBlock(owner.get(), &ids) != eOk)
    return Exploded::Skipped;
  added.insert(added.end(), ids.begin(), ids.end());
  return entity->erase() == eOk ? Exploded::Done : Exploded::Failed;
}

} // namespace

// Works through the items in order and stops with 0 at the first Failed. Items exploded before
// that stay exploded, within the undo record already started. Items that are no entities, do not
// open or are skipped do not count as failures, so an empty list also answers 1.
int vqSketchManager_o::ExplodeEntities(QList<vqObject*> const& entities)
{
  OdDbObjectIdArray added;
  // The record starts with the first entity that opens, so a list without any such entity leaves
  // no empty undo step.
  bool recording = false;
  for (vqObject* item : entities) {
    vqDbObject* object = entityOf(item);
    if (!object)
      continue;
    // An entity that does not open for write (on a locked layer, gone) is
    // left as it is.
    OdDbEntityPtr entity = openEntity(object, true);
    if (entity.isNull())
      continue;
    // Every item's pieces and erasure go into the operation's one undo
    // record, so that a half-done explosion undoes in one step.
    if (!recording) {
      StartUndoRecord(CJxString(L"ExplodeEntities"));
      recording = true;
    }
    Exploded result = Exploded::Failed;
    try {
      result = explodeOne(entity.get(), added);
    } catch (const OdError&) {
      result = Exploded::Failed;
    }
    // Closes the entity before the selection is touched, so the item is no longer held open for
    // write during that work.
    entity.release();
    if (result == Exploded::Failed)
      return 0;
#ifdef VQAPI_LIB_BUILD
    // The library build keeps no list of pieces and sets no selection.
    added.clear();
#endif
    // Runs after every finished item with the list grown so far: two items giving 4 and 3 pieces
    // set a selection of 4 and then of 7. If a later item fails, the selection from the earlier
    // ones remains.
    if (result == Exploded::Done && !added.empty()) {
      // A missing document, host or selection manager only skips the selection; the explosion
      // still counts as successful.
      vqDocument_o* doc = GetvqDoc();
      CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
      CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
      if (io) {
        io->SetPreviousSelectionSet(added);
        vqSelectionManager* manager = nullptr;
        if (doc->GetSelectionManager(&manager) && manager)
          if (vqSelectionManager_o* own = dynamic_cast<vqSelectionManager_o*>(manager))
            own->UpdateSelection(io->GetPreviousSelectionSet());
      }
    }
  }
  return 1;
}

// The value of how picks the move: 0 to the top, 1 to the bottom, 2 above the references, anything
// else below them. The references are null for the first two. A reference list that is given but
// empty is refused, since there is nothing to measure against.
int vqSketchManager_o::drawOrderMove(QList<vqObject*> const& entities, QList<vqObject*> const* references, int how)
{
  if (entities.isEmpty() || (references && references->isEmpty()))
    return 0;
  const OdDbObjectIdArray ids = unlockedIds(entities);
  OdDbObjectIdArray refs;
  if (references)
    for (vqObject* item : *references) {
      vqDbObject* object = entityOf(item);
      // References that are no entities or have no id are passed over, so refs may end up shorter
      // than the caller's list, or empty.
      if (object && !object->GetObjectId().isNull())
        refs.push_back(object->GetObjectId());
    }
  // The order of the labels must match the values of how, because how is the index.
  static const wchar_t* const labels[] = {L"BringToFrontEntities", L"SendToBackEntities", L"BringAboveEntities",
                                         L"SendToUnderEntities"};
  try {
    OdDbBlockTableRecordPtr space = GetBlockTableRecord();
    if (space.isNull())
      return 0;
    StartUndoRecord(CJxString(labels[how & 3]));
    // The flag has the table created when the space has none yet, as in a drawing whose order was
    // never changed.
    OdDbSortentsTablePtr table = space->getSortentsTable(OdDb::kForWrite, true);
    if (table.isNull())
      return 0;
    switch (how) {
    case 0: table->moveToTop(ids); break;
    case 1: table->moveToBottom(ids); break;
    case 2: {
      // The entities go above the one reference that jxGetTop picks. When it finds none, nothing
      // moves and the call still answers 1.
      const OdDbObjectId top = jxGetTop(table.get(), refs);
      if (!top.isNull())
        table->moveAbove(ids, top);
      break;
    }
    default: {
      // The mirror case: jxGetBottom picks the one reference that the entities are placed under.
      const OdDbObjectId bottom = jxGetBottom(table.get(), refs);
      if (!bottom.isNull())
        table->moveBelow(ids, bottom);
      break;
    }
    }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

int vqSketchManager_o::BringToFrontEntities(QList<vqObject*> const& entities)
{
  return drawOrderMove(entities, nullptr, 0);
}

int vqSketchManager_o::SendToBackEntities(QList<vqObject*> const& entities)
{
  return drawOrderMove(entities, nullptr, 1);
}

int vqSketchManager_o::BringAboveEntities(QList<vqObject*> const& entities, QList<vqObject*> const& references)
{
  return drawOrderMove(entities, &references, 2);
}

int vqSketchManager_o::SendToUnderEntities(QList<vqObject*> const& entities, QList<vqObject*> const& references)
{
  return drawOrderMove(entities, &references, 3);
}

// Accepts any database object, not just entities, unlike the layer and visibility methods, which
// go through entityOf.
int vqSketchManager_o::IsObjectErased(vqObject* object, bool* erased)
{
  vqDbObject* dbObject = dynamic_cast<vqDbObject*>(object);
  if (!dbObject || !erased)
    return 0;
  return dbObject->get_Erased(erased);
}

int vqSketchManager_o::SetObjectErased(vqObject* object, bool value)
{
  vqDbObject* dbObject = dynamic_cast<vqDbObject*>(object);
  if (!dbObject)
    return 0;
  bool now = false;
  if (!dbObject->get_Erased(&now))
    return 0;
  // The state is written only when it differs, so asking for the state an object already has does
  // not touch it.
  if (now != value)
    dbObject->put_Erased(value);
  return 1;
}

int vqSketchManager_o::GetObjectLayer(vqObject* object, QString* layer)
{
  if (!object || !layer)
    return 0;
  // Emptied before the object is examined, so a later failure leaves an empty text and not the
  // caller's old value.
  layer->clear();
  vqDbObject* entity = entityOf(object);
  if (!entity)
    return 0;
  OdDbEntityPtr kit = openEntity(entity, false);
  if (kit.isNull())
    return 0;
  *layer = vqUtility::ConvertOdStringToQString(kit->layer());
  return 1;
}

int vqSketchManager_o::SetObjectLayer(vqObject* object, QString const& layer)
{
  vqDbObject* entity = entityOf(object);
  if (!entity)
    return 0;
  try {
    OdDbEntityPtr kit = openEntity(entity, true);
    if (kit.isNull())
      return 0;
    // The second argument passes the layer on to the entity's subentities.
    kit->setLayer(vqUtility::ConvertQStringToOdString(layer), true);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Reads the entity's own visibility flag. A layer that is off or frozen does not enter into it, so
// true does not mean the entity can be seen on screen.
int vqSketchManager_o::IsObjectVisible(vqObject* object, bool* visible)
{
  vqDbObject* entity = entityOf(object);
  if (!entity || !visible)
    return 0;
  OdDbEntityPtr kit = openEntity(entity, false);
  if (kit.isNull())
    return 0;
  *visible = kit->visibility() == OdDb::kVisible;
  return 1;
}

int vqSketchManager_o::SetObjectVisible(vqObject* object, bool visible)
{
  vqDbObject* entity = entityOf(object);
  if (!entity)
    return 0;
  try {
    OdDbEntityPtr kit = openEntity(entity, true);
    if (kit.isNull())
      return 0;
    // As with the layer, the flag is passed on to the subentities.
    kit->setVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, true);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
