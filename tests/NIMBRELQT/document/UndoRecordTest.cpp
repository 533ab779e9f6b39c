// A command run in a document opens an undo step of its own; each U takes
// one more step back, to the start of the drawing's history, and the undo
// button follows what is left.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxUndoRedoControl.h"
#include "JxSendCommand.h"
#include <CJxHostAppServices.h>
#include <QTimer>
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

TEST(CommandUndo, EachUTakesOneMoreStepBackToTheStartAndTheButtonFollows)
{
  CJxDocument* document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  CJxDatabase* db = document->GetJxDatabase();
  CJxUndoRedoControl button(nullptr, nullptr, false);
  auto enabled = [&]() {
    button.UpdateState();
    return button.isEnabled();
  };
  // Should a command wait for input after all, it is cancelled (again and
  // again) and the test fails instead of hanging.
  bool cancelled = false;
  QTimer safety;
  QObject::connect(&safety, &QTimer::timeout, [&]() {
    cancelled = true;
    safety.setInterval(500);
    JxSendCommand(true, document, nullptr, -5002, -5002, 5000);
  });
  safety.start(20000);
  // Each command with its answers, each line echoed as the command line does.
  auto circle = [&](const wchar_t* centre) {
    CJxSystemServices::CJxExpressionParserData data;
    JxSendCommand(true, document, &data, 1000, L"_CIRCLE\n", 1000, centre, 1000, L"2\n", 5000);
  };
  // The command window sets LASTPROMPT to every line it shows, which records
  // the old value in the drawing's undo; here no window shows the lines, so
  // the lines U leaves behind are set as it would set them.
  auto* host = static_cast<CJxHostAppServices*>(StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices());
  ASSERT_NE(host, nullptr);
  auto undo = [&]() {
    CJxSystemServices::CJxExpressionParserData data;
    JxSendCommand(true, document, &data, 1000, L"_U\n", 5000);
    host->setLASTPROMPT(OdString(L"Command: _U"));
  };
  const int start = entitiesIn(db);
  EXPECT_FALSE(enabled()) << "a new drawing has no step";
  circle(L"0,0\n");
  circle(L"10,10\n");
  ASSERT_EQ(entitiesIn(db), start + 2);
  EXPECT_TRUE(enabled());
  undo();
  EXPECT_EQ(entitiesIn(db), start + 1);
  EXPECT_TRUE(enabled()) << "the first circle is left to undo";
  undo();
  EXPECT_EQ(entitiesIn(db), start);
  EXPECT_FALSE(enabled()) << "back at the start";
  EXPECT_FALSE(db->hasUndo());
  undo();
  EXPECT_EQ(entitiesIn(db), start);
  EXPECT_FALSE(enabled());
  // A new command is a step again.
  circle(L"5,5\n");
  EXPECT_EQ(entitiesIn(db), start + 1);
  EXPECT_TRUE(enabled());
  EXPECT_FALSE(cancelled) << "a command waited for input";
  manager().Destroy();
}

} // namespace
