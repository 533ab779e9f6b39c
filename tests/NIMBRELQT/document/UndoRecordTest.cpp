// A command run in a document opens an undo step of its own.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "JxSendCommand.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>

namespace {

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

int entitiesIn(CJxDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

TEST(CommandUndo, ALineCommandIsOneUndoStep)
{
  CJxDocument* document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  CJxDatabase* db = document->GetJxDatabase();
  const int before = entitiesIn(db);
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(true, document, &data, 1000, L"_LINE\n", 1000, L"0,0\n", 1000, L"3,4\n", 1000, L"\n", 5000);
  EXPECT_EQ(entitiesIn(db), before + 1);
  EXPECT_TRUE(db->IsModified());
  ASSERT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_EQ(entitiesIn(db), before);
  db->redo();
  EXPECT_EQ(entitiesIn(db), before + 1);
  manager().Destroy();
}

} // namespace
