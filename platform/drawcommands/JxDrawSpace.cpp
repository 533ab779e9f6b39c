/*
 * Gives the drawing commands their database and user input, and adds or erases entities in the
 * current space. Failures to get these are raised as OdError, so callers need no null checks.
 */
#include "JxDrawSpace.h"
#include <OdDbBlockTableRecord.h>
#include <OdEdUserIO.h>
#include <OdError.h>

OdDbDatabase* JxDrawSpace::DatabaseOf(OdEdCommandContext* context)
{
  OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->baseDatabase()) : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  return database;
}

OdEdUserIO* JxDrawSpace::UserIOOf(OdEdCommandContext* context)
{
  OdEdUserIO* io = context ? context->userIO() : nullptr;
  if (!io)
    throw OdError(eNotApplicable);
  return io;
}

OdDbObjectId JxDrawSpace::Append(OdDbDatabase* database, OdDbEntity* entity)
{
  OdDbObjectId spaceId = database->currentSpaceId();
  // Falls back to model space when no current space is set.
  if (spaceId.isNull())
    spaceId = database->getModelSpaceId();
  OdSmartPtr<OdDbBlockTableRecord> space = OdDbBlockTableRecord::cast(spaceId.safeOpenObject(OdDb::kForWrite).get());
  if (space.isNull())
    throw OdError(eNotApplicable);
  return space->appendOdDbEntity(entity);
}

void JxDrawSpace::Erase(const OdDbObjectId& id)
{
  // An object that cannot be opened is skipped silently, so Erase reports no failure in that case.
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object.isNull())
    object->erase(true);
}
