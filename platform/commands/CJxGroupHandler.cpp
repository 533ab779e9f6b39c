/*
 * Answers from the active document's database whether grouping and ungrouping are possible;
 * without services, a document or a database both answers are no.
 */
#include "CJxGroupHandler.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>

namespace {
OdDbDatabase* activeDrawing()
{
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  return document ? document->GetJxDatabase() : nullptr;
}
} // namespace

bool CJxGroupHandler::canGroup() { return activeDrawing() != nullptr; }

bool CJxGroupHandler::canUngroup()
{
  OdDbDatabase* database = activeDrawing();
  if (!database)
    return false;
  // The false argument asks for the dictionary without creating it, so this query leaves the
  // drawing unchanged.
  OdDbDictionaryPtr groups = OdDbDictionary::cast(database->getGroupDictionaryId(false).openObject().get());
  return !groups.isNull() && !groups->newIterator()->done();
}
