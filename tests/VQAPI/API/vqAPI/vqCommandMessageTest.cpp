// The command message of a started application: prompts answered as the
// user types at the command line, with no command running (the prompt runs
// in the hidden prompt command, which the history never keeps) and while
// one runs; refusals that never reach the user; Escape; no document;
// selections handed to the selection manager; block placements.
#include "VqApiStartedApplication.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDisplayDeviceImpl.h>
#include <CJxDrawingView.h>
#include <CJxInputPointManagerImpl.h>
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdSysVarDictionary.h>
#include <vqCommandMessage.h>
#include <vqDocument.h>
#include <vqSelectionFilter.h>
#include <vqSelectionManager.h>
#include <vqTracker.h>
#include <vqTrackerEvents.h>
#include <vqMathPlane.h>
#include <vqMathPoint.h>
#include <vqMathUtility.h>
#include <vqMathVector.h>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <functional>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

int cmdecho(CJxDatabase* db)
{
  OdResBufPtr value = odSysVarDictionary()->getValue(OdString(L"CMDECHO"), db);
  return value.isNull() ? -1 : value->getInt16();
}

// The outputs of a call as one line: numbers with 12 significant digits,
// texts quoted.
QString num(double v) { return QString::number(v, 'g', 12); }
QString text(QString const& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

class CommandMessage : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->GetCommandMessage(&message));
    ASSERT_NE(message, nullptr);
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    // Watches for a waiting prompt and answers it once.
    QObject::connect(&watch, &QTimer::timeout, [this] {
      if (!host || !host->GetJxUserIO() || !host->GetJxUserIO()->IsPending())
        return;
      ++prompts;
      watch.stop();
      if (app)
        app->GetRunningCommand(&runningWhileAsked);
      echoWhileAsked = cmdecho(host->GetJxDatabase());
      if (answer)
        answer();
      else
        escape();
    });
    watch.setInterval(5);
  }
  void TearDown() override
  {
    watch.stop();
    if (host)
      documents().CloseDocument(host);
  }
  // The user types the text (lines end with a line feed) once asked.
  void typing(const wchar_t* typed)
  {
    const std::wstring line(typed);
    answer = [this, line] { JxSendCommand(true, host, nullptr, 1000, line.c_str(), 5000); };
    watch.start();
  }
  void escape() { JxSendCommand(true, host, nullptr, -5002, 5000); }
  // No answer is planned: a prompt that comes all the same is cancelled
  // and counted.
  void noPromptExpected()
  {
    answer = nullptr;
    watch.start();
  }
  vqRunCommandError_e lastError()
  {
    vqRunCommandError_e error = vqRunCommand_InvalidCommand;
    EXPECT_TRUE(message->GetLastError(&error));
    return error;
  }

  vqApplication* app = nullptr;
  vqCommandMessage* message = nullptr;
  CJxDocument* host = nullptr;
  QTimer watch;
  std::function<void()> answer;
  int prompts = 0;
  QString runningWhileAsked;
  int echoWhileAsked = -1;
};

struct PromptCase {
  const char* name;
  const wchar_t* typed;
  // Makes the call and renders its status and outputs.
  std::function<QString(vqCommandMessage*)> call;
  const char* outputs;
  // The last error afterwards; -1 where the call leaves it alone.
  int error;
};

class ValuePrompts : public CommandMessage, public ::testing::WithParamInterface<PromptCase>
{
};

QList<QString*> texts(std::initializer_list<const char*> items)
{
  static std::vector<std::unique_ptr<QString>> keep;
  QList<QString*> list;
  for (const char* item : items) {
    keep.emplace_back(new QString(QString::fromUtf8(item)));
    list.append(keep.back().get());
  }
  return list;
}

TEST_P(ValuePrompts, AnswerTypedWithNoCommandRunning)
{
  const PromptCase& c = GetParam();
  const int echoBefore = cmdecho(host->GetJxDatabase());
  typing(c.typed);
  EXPECT_EQ(c.call(message), QString::fromUtf8(c.outputs));
  EXPECT_EQ(prompts, 1) << "asked once";
  EXPECT_EQ(runningWhileAsked, QStringLiteral("vqPromptFor1")) << "inside the hidden prompt command";
  EXPECT_EQ(echoWhileAsked, 0) << "echo off while the hidden command runs";
  EXPECT_EQ(cmdecho(host->GetJxDatabase()), echoBefore) << "echo back afterwards";
  if (c.error >= 0) {
    EXPECT_EQ(int(lastError()), c.error);
  }
  auto* history = dynamic_cast<CJxCommandsHistoryImpl*>(host);
  ASSERT_NE(history, nullptr);
  EXPECT_FALSE(history->GetLastCommandName(true).toQString().startsWith(QStringLiteral("vqPromptFor")))
    << "never in the history";
}

INSTANTIATE_TEST_SUITE_P(
  Table, ValuePrompts,
  ::testing::Values(
    PromptCase{"PointTyped", L"4,5,6\n",
               [](vqCommandMessage* m) {
                 double x = 1, y = 2, z = 3;
                 bool ok = false;
                 const int s = m->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok);
                 return QStringLiteral("%1 %2 %3 %4 %5").arg(s).arg(num(x), num(y), num(z)).arg(ok);
               },
               "1 4 5 6 1", vqRunCommand_Succeeded},
    PromptCase{"PointDefaultIsTheIncomingValue", L"\n",
               [](vqCommandMessage* m) {
                 double x = 1, y = 2, z = 3;
                 bool ok = false;
                 const int s = m->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok);
                 return QStringLiteral("%1 %2 %3 %4 %5").arg(s).arg(num(x), num(y), num(z)).arg(ok);
               },
               "1 1 2 3 1", vqRunCommand_Succeeded},
    PromptCase{"Integer", L"12\n",
               [](vqCommandMessage* m) {
                 long v = 0;
                 bool ok = false;
                 const int s = m->PromptForInteger(QStringLiteral("Count"), 7, &v, &ok);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(v).arg(ok);
               },
               "1 12 1", vqRunCommand_Succeeded},
    PromptCase{"Double", L"2.5\n",
               [](vqCommandMessage* m) {
                 double v = 0;
                 bool ok = false;
                 const int s = m->PromptForDouble(QStringLiteral("Factor"), 1, &v, &ok);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(num(v)).arg(ok);
               },
               "1 2.5 1", vqRunCommand_Succeeded},
    PromptCase{"Distance", L"3\n",
               [](vqCommandMessage* m) {
                 double v = 0;
                 bool ok = false;
                 const int s = m->PromptForDistance(QStringLiteral("Distance"), 1, &v, &ok);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(num(v)).arg(ok);
               },
               "1 3 1", vqRunCommand_Succeeded},
    PromptCase{"AngleInDegrees", L"90\n",
               [](vqCommandMessage* m) {
                 double v = 0;
                 bool ok = false;
                 const int s = m->PromptForAngle(QStringLiteral("Angle"), 0, &v, &ok);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(num(v)).arg(ok);
               },
               "1 1.57079632679 1", vqRunCommand_Succeeded},
    PromptCase{"StringTyped", L"Bolt\n",
               [](vqCommandMessage* m) {
                 QString v;
                 bool ok = false;
                 const int s = m->PromptForString(false, QStringLiteral("Text"), QStringLiteral("Nut"), &v, &ok);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(text(v)).arg(ok);
               },
               "1 \"Bolt\" 1", vqRunCommand_Succeeded},
    PromptCase{"KeywordByItsLocalForm", L"Ja\n",
               [](vqCommandMessage* m) {
                 QString v;
                 vqPromptResultType_e type = vqPromptResultType_Failed;
                 const int s = m->PromptForKeyword2(QStringLiteral("Go on"), QString(), texts({"Yes", "No"}),
                                                    texts({"Ja", "Nein"}), 0, QString(), &v, &type);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(text(v)).arg(int(type));
               },
               "1 \"Yes\" 2", vqRunCommand_Succeeded},
    // Enter where there is no default gives no keyword: the answer is None.
    PromptCase{"KeywordEnterWithoutADefaultIsNone", L"\n",
               [](vqCommandMessage* m) {
                 QString v = QStringLiteral("was");
                 vqPromptResultType_e type = vqPromptResultType_Failed;
                 const int s = m->PromptForKeyword2(QStringLiteral("Go on"), QString(), texts({"Yes", "No"}),
                                                    texts({"Ja", "Nein"}), 0, QString(), &v, &type);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(text(v)).arg(int(type));
               },
               "1 \"\" 4", -1},
    PromptCase{"BoolDefaultTakenWithEnter", L"\n",
               [](vqCommandMessage* m) {
                 bool v = false, ok = false;
                 const int s = m->PromptForBool(QStringLiteral("Sure"), QStringLiteral("Yes"),
                                                QStringLiteral("No"), true, &v, &ok);
                 return QStringLiteral("%1 %2 %3").arg(s).arg(v).arg(ok);
               },
               "1 1 1", -1},
    PromptCase{"IntegerOrKeywordAnsweredWithAKeyword", L"Later\n",
               [](vqCommandMessage* m) {
                 long v = 5;
                 QString k;
                 vqPromptResultType_e type = vqPromptResultType_Failed;
                 const int s = m->PromptForIntegerOrKeyword(QStringLiteral("Count"), QString(), texts({"Later"}),
                                                            texts({"Later"}), 0, 3, &k, &v, &type);
                 return QStringLiteral("%1 %2 %3 %4").arg(s).arg(text(k)).arg(v).arg(int(type));
               },
               "1 \"Later\" 0 2", vqRunCommand_InvalidCommand}),
  [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST_F(CommandMessage, EscapeCancels)
{
  noPromptExpected(); // the prompt that comes is cancelled
  double x = 0, y = 0, z = 0;
  bool ok = true;
  EXPECT_TRUE(message->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok));
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(lastError(), vqRunCommand_Canceled);
  noPromptExpected();
  QString v;
  vqPromptResultType_e type = vqPromptResultType_Value;
  EXPECT_TRUE(message->PromptForKeyword2(QStringLiteral("Go on"), QString(), texts({"Yes", "No"}),
                                         texts({"Ja", "Nein"}), 0, QString(), &v, &type));
  EXPECT_EQ(type, vqPromptResultType_Cancel);
  EXPECT_EQ(v, QString());
  EXPECT_EQ(lastError(), vqRunCommand_Canceled);
}

TEST_F(CommandMessage, RefusalsNeverAskTheUser)
{
  noPromptExpected();
  QString v;
  vqPromptResultType_e type = vqPromptResultType_Value;
  EXPECT_FALSE(message->PromptForKeyword2(QStringLiteral("Go on"), QString(), texts({"Yes", "No"}),
                                          texts({"Ja", "Nein", "Vielleicht"}), 0, QString(), &v, &type));
  EXPECT_FALSE(message->PromptForKeyword2(QStringLiteral("Go on"), QString(), QList<QString*>(), QList<QString*>(),
                                          0, QString(), &v, &type));
  bool b = false, ok = false;
  EXPECT_FALSE(message->PromptForBool(QStringLiteral("Sure"), QStringLiteral("Yes"), QStringLiteral("Yes"), true,
                                      &b, &ok));
  // A default beyond a full turn: the run itself succeeds, the prompt fails.
  double angle = 1;
  ok = true;
  EXPECT_TRUE(message->PromptForAngle(QStringLiteral("Angle"), 7, &angle, &ok));
  EXPECT_EQ(angle, 0);
  EXPECT_FALSE(ok);
  double d = 0;
  EXPECT_FALSE(message->PromptForDouble(QStringLiteral("Factor"), 1, &d, nullptr));
  EXPECT_EQ(prompts, 0);
}

TEST_F(CommandMessage, WithoutAnActiveDocumentEveryPromptAnswersFalse)
{
  documents().CloseDocument(host);
  host = nullptr;
  ASSERT_EQ(ACTIVE_DOCUMENT(), nullptr);
  double x = 1, y = 2, z = 3;
  bool ok = true;
  EXPECT_FALSE(message->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok));
  EXPECT_FALSE(ok);
  QString v;
  vqPromptResultType_e type = vqPromptResultType_Value;
  EXPECT_FALSE(message->PromptForKeyword2(QStringLiteral("Go on"), QString(), texts({"Yes"}), texts({"Ja"}), 0,
                                          QString(), &v, &type));
  EXPECT_EQ(type, vqPromptResultType_Failed);
  ok = true;
  EXPECT_FALSE(message->PromptForSelection(false, QStringLiteral("Select"), QString(), &ok));
  EXPECT_FALSE(ok);
  double sx = 7, sy = 7, sz = 7, r = 7;
  EXPECT_FALSE(message->PromptForBlockInsertion(QStringLiteral("Bolt"), true, 1, 1, 1, true, 0, &x, &y, &z, &sx, &sy,
                                                &sz, &r, &type));
  EXPECT_EQ(sx, 7) << "nothing written when the run fails";
  EXPECT_FALSE(message->PrintLine(QStringLiteral("nobody reads this")));
  EXPECT_FALSE(message->GetLastUserInput(&v));
}

TEST_F(CommandMessage, PlainMembers)
{
  QString explanation;
  EXPECT_TRUE(message->put_PromptExplanation(QStringLiteral("Pick the corner")));
  EXPECT_TRUE(message->get_PromptExplanation(&explanation));
  EXPECT_EQ(explanation, QStringLiteral("Pick the corner"));
  EXPECT_FALSE(message->get_PromptExplanation(nullptr));
  EXPECT_FALSE(message->GetLastError(nullptr));
  EXPECT_FALSE(message->AddTracker(nullptr));
  EXPECT_FALSE(message->RemoveTracker(nullptr));
  vqCommandMessage* again = nullptr;
  ASSERT_TRUE(app->GetCommandMessage(&again));
  EXPECT_EQ(again, message) << "one per application";
  EXPECT_TRUE(message->IsSame(again));
  EXPECT_FALSE(message->IsSame(nullptr));
  EXPECT_TRUE(message->PrintLine(QStringLiteral("a line")));
}

// --- selections

// A drawing with a line from (0,0) to (1,1) and a circle of radius 0.5
// around (3,3); the API document's selection manager.
class SelectionPrompts : public CommandMessage
{
protected:
  void SetUp() override
  {
    CommandMessage::SetUp();
    CJxDatabase* db = host->GetJxDatabase();
    ASSERT_NE(db, nullptr);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    space->appendOdDbEntity(line.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(db);
    circle->setCenter(OdGePoint3d(3, 3, 0));
    circle->setRadius(0.5);
    space->appendOdDbEntity(circle.get());
    vqDocument* document = nullptr;
    ASSERT_TRUE(app->GetActiveDocument(&document));
    ASSERT_TRUE(document->GetSelectionManager(&manager));
  }
  void TearDown() override
  {
    vqSelectionFilter* filter = nullptr;
    if (manager && manager->GetSelectionFilter(&filter) && filter) {
      filter->Clear();
      filter->put_Active(false);
    }
    CommandMessage::TearDown();
  }
  long selected()
  {
    long count = -1;
    EXPECT_TRUE(manager->GetSelectedObjectCount(vqSelectionSetType_Previous, &count));
    return count;
  }
  vqSelectionManager* manager = nullptr;
};

struct SelectionCase {
  const char* name;
  bool single;
  bool circlesOnly;
  const wchar_t* typed;
  int result;
  long selected;
};

class SelectionTable : public SelectionPrompts, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(SelectionTable, HandsTheSelectionToTheManager)
{
  const SelectionCase& c = GetParam();
  if (c.circlesOnly) {
    vqSelectionFilter* filter = nullptr;
    ASSERT_TRUE(manager->GetSelectionFilter(&filter));
    ASSERT_TRUE(filter->AddEntityType(vqCircleType));
    ASSERT_TRUE(filter->put_Active(true));
  }
  typing(c.typed);
  bool ok = !c.result;
  EXPECT_TRUE(message->PromptForSelection(c.single, QStringLiteral("Select"), QStringLiteral("Nothing there"), &ok));
  EXPECT_EQ(int(ok), c.result);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(runningWhileAsked, QStringLiteral("vqPromptFor1"));
  EXPECT_EQ(selected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
  Table, SelectionTable,
  ::testing::Values(SelectionCase{"PickOnTheLine", true, false, L"0.5,0.5\n", 1, 1},
                    // A pick that misses says so and asks again.
                    SelectionCase{"MissThenPick", true, false, L"9,9\n0.5,0.5\n", 1, 1},
                    SelectionCase{"WindowAroundBoth", false, false, L"W\n-1,-1\n5,5\n\n", 1, 2},
                    SelectionCase{"WindowFilteredToCircles", false, true, L"W\n-1,-1\n5,5\n\n", 1, 1},
                    // The line is no circle: the pick finds nothing and asks
                    // again; the circle is taken.
                    SelectionCase{"PickOutsideTheFilter", true, true, L"0.5,0.5\n3.5,3\n", 1, 1}),
  [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

TEST_F(SelectionPrompts, EscapeReplacesTheSelectionAndLeavesTheLastError)
{
  typing(L"W\n-1,-1\n5,5\n\n");
  bool ok = false;
  ASSERT_TRUE(message->PromptForSelection(false, QStringLiteral("Select"), QString(), &ok));
  ASSERT_EQ(selected(), 2);
  // A prompt that records the last error, then a cancelled selection.
  typing(L"4,5,6\n");
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(message->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok));
  ASSERT_EQ(lastError(), vqRunCommand_Succeeded);
  prompts = 0;
  noPromptExpected();
  ok = true;
  EXPECT_TRUE(message->PromptForSelection(false, QStringLiteral("Select"), QString(), &ok));
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(selected(), 0) << "the cancelled, empty selection replaces the last one";
  EXPECT_EQ(lastError(), vqRunCommand_Succeeded);
}

TEST_F(SelectionPrompts, AKeywordEndsTheSelection)
{
  typing(L"Later\n");
  QString keyword;
  vqPromptResultType_e type = vqPromptResultType_Failed;
  EXPECT_TRUE(message->PromptForSelectionOrKeyword(false, QStringLiteral("Select"), QString(), texts({"Later"}),
                                                   texts({"Later"}), 0, &keyword, &type));
  EXPECT_EQ(type, vqPromptResultType_Keyword);
  EXPECT_EQ(keyword, QStringLiteral("Later"));
  EXPECT_EQ(lastError(), vqRunCommand_InvalidCommand);
  typing(L"0.5,0.5\n");
  EXPECT_TRUE(message->PromptForSelectionOrKeyword(true, QStringLiteral("Select"), QString(), texts({"Later"}),
                                                   texts({"Later"}), 0, &keyword, &type));
  EXPECT_EQ(type, vqPromptResultType_Value);
  EXPECT_EQ(keyword, QString());
  EXPECT_EQ(selected(), 1);
  EXPECT_EQ(lastError(), vqRunCommand_Succeeded);
  prompts = 0;
  noPromptExpected();
  EXPECT_FALSE(message->PromptForSelectionOrKeyword(true, QStringLiteral("Select"), QString(), texts({"Later"}),
                                                    texts({}), 0, &keyword, &type));
  EXPECT_FALSE(message->PromptForSelection(true, QStringLiteral("Select"), QString(), nullptr));
  EXPECT_EQ(prompts, 0);
}

// --- selection through the viewports of a sheet

// A drawing made by ezdxf whose current layout is a sheet with one
// viewport: 40 by 40 around (50,50) on the paper, showing 20 of model
// height around (100,100), so one paper unit is half a model unit. The
// model holds a circle of radius 5 around (100,100) and a line from
// (55,50) to (65,50), which lies under the paper point (60,50) only for a
// pick not taken through the viewport; the sheet holds a circle of its own,
// of radius 3 around (60,50).
class SheetSelection : public CommandMessage
{
protected:
  void SetUp() override
  {
    CommandMessage::SetUp();
    documents().CloseDocument(host);
    host = nullptr;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sheet.dxf"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, ezdxf\n"
                            "d = ezdxf.new('R2010')\n"
                            "m = d.modelspace()\n"
                            "m.add_circle((100, 100), 5)\n"
                            "m.add_line((55, 50), (65, 50))\n"
                            "m.add_line((0, 0), (20, 0))\n"
                            "sheet = d.layouts.get('Layout1')\n"
                            "sheet.add_viewport(center=(50, 50), size=(40, 40), view_center_point=(100, 100),"
                            " view_height=20)\n"
                            "sheet.add_circle((60, 50), 3)\n"
                            "d.layouts.set_active_layout('Layout1')\n"
                            "d.header['$TILEMODE'] = 0\n"
                            "d.saveas(sys.argv[1])\n"),
             path});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    host = documents().OpenDocument(CJxString(path), nullptr, 0, OdString());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetJxDatabase()->getActiveLayoutBTRId(), host->GetJxDatabase()->getModelSpaceId());
    vqDocument* document = nullptr;
    ASSERT_TRUE(app->GetActiveDocument(&document));
    ASSERT_TRUE(document->GetSelectionManager(&manager));
    ASSERT_TRUE(manager->put_PaperSpaceSelectionEnabled(true));
  }
  void TearDown() override
  {
    if (manager)
      manager->put_PaperSpaceSelectionEnabled(false);
    CommandMessage::TearDown();
  }
  // The kinds of the entities the last selection handed the manager (the
  // drawing holds one of each).
  QList<long> selectedKinds()
  {
    QList<long> types;
    QList<vqObject*> objects;
    EXPECT_TRUE(manager->GetSelectedObjects(vqSelectionSetType_Previous, &types, &objects));
    return types;
  }
  QTemporaryDir dir;
  vqSelectionManager* manager = nullptr;
};

struct SheetCase {
  const char* name;
  bool single;
  const wchar_t* typed;
  long selected; // the kind of the entity selected
};

class SheetTable : public SheetSelection, public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(SheetTable, PicksTheModelEntityUnderThePointInTheViewport)
{
  const SheetCase& c = GetParam();
  typing(c.typed);
  bool ok = false;
  EXPECT_TRUE(message->PromptForSelection(c.single, QStringLiteral("Select"), QStringLiteral("Nothing there"), &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(selectedKinds(), QList<long>{c.selected});
}

INSTANTIATE_TEST_SUITE_P(
  Table, SheetTable,
  ::testing::Values(
    // (60,50) on the paper is (105,100) in the model: on the circle.
    SheetCase{"OnTheCircleThroughTheViewport", true, L"60,50\n", vqCircleType},
    // Outside the viewport no model entity lies under the point: the pick
    // misses and is asked again; (50,60) is (100,105), on the circle.
    SheetCase{"OutsideTheViewportAsksAgain", true, L"10,0\n50,60\n", vqCircleType}),
  [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

TEST_F(SheetSelection, TheSettingIsForTheSinglePickOnly)
{
  // The selection of many is not taken through the viewport: a window on
  // the paper takes what the sheet holds inside it, its own circle, not
  // the model's line that lies under the same points.
  typing(L"W\n50,45\n70,55\n\n");
  bool ok = false;
  EXPECT_TRUE(message->PromptForSelection(false, QStringLiteral("Select"), QString(), &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(selectedKinds(), QList<long>{vqCircleType});
}

TEST_F(SheetSelection, ModelSpaceShownPicksAsEver)
{
  host->GetJxDatabase()->setCurrentLayout(OdString(L"Model"));
  ASSERT_EQ(host->GetJxDatabase()->getActiveLayoutBTRId(), host->GetJxDatabase()->getModelSpaceId());
  typing(L"60,50\n");
  bool ok = false;
  EXPECT_TRUE(message->PromptForSelection(true, QStringLiteral("Select"), QString(), &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(selectedKinds(), QList<long>{vqLineType});
}

// --- trackers

// A listener of a tracker's updates.
class TrackerSink : public vqTrackerEvents
{
public:
  int UpdateNotify(vqMathPoint* point) override
  {
    ++updates;
    seenPoint = point != nullptr;
    return 1;
  }
  int updates = 0;
  bool seenPoint = false;
};

TEST_F(CommandMessage, ARegisteredTrackerIsToldWhileAPromptWaits)
{
  vqTracker* tracker = nullptr;
  ASSERT_TRUE(app->CreateTracker(&tracker));
  ASSERT_NE(tracker, nullptr);
  TrackerSink sink;
  ASSERT_TRUE(tracker->RegisterEvents(&sink));
  EXPECT_TRUE(message->AddTracker(tracker));
  EXPECT_FALSE(message->AddTracker(tracker)) << "once only";
  typing(L"4,5,6\n");
  double x = 0, y = 0, z = 0;
  bool ok = false;
  ASSERT_TRUE(message->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok));
  EXPECT_GT(sink.updates, 0);
  EXPECT_TRUE(sink.seenPoint);
  // Removed, it is told nothing more.
  EXPECT_TRUE(message->RemoveTracker(tracker));
  EXPECT_FALSE(message->RemoveTracker(tracker));
  const int before = sink.updates;
  typing(L"1,1\n");
  ASSERT_TRUE(message->PromptForPoint(QStringLiteral("Pick a point"), &x, &y, &z, &ok));
  EXPECT_EQ(sink.updates, before);
  EXPECT_FALSE(tracker->UnRegisterEvents(&sink)) << "emptied, answering false";
}

// --- points with keywords and planes

TEST_F(CommandMessage, PointOrKeywordGivesANewPointOrTheKeyword)
{
  vqMathUtility* math = nullptr;
  ASSERT_TRUE(app->GetMathUtility(&math));
  vqMathPoint* initial = nullptr;
  vqMathPoint* base = nullptr;
  vqMathPlane* plane = nullptr;
  ASSERT_TRUE(math->CreatePoint(1, 2, 3, &initial));
  ASSERT_TRUE(math->CreatePoint(0, 0, 0, &base));
  vqMathVector* normal = nullptr;
  ASSERT_TRUE(math->CreateVector(0, 0, 1, &normal));
  ASSERT_TRUE(math->CreatePlaneByNormal(base, normal, &plane));
  typing(L"4,5,6\n");
  QString keyword = QStringLiteral("stale");
  vqMathPoint* point = nullptr;
  vqPromptResultType_e type = vqPromptResultType_Failed;
  EXPECT_TRUE(message->PromptForPointOrKeyword(QStringLiteral("Where"), QString(), texts({"Later"}),
                                               texts({"Later"}), 0, true, initial, base, &keyword, &point, plane,
                                               &type));
  EXPECT_EQ(type, vqPromptResultType_Value);
  EXPECT_EQ(keyword, QString());
  ASSERT_NE(point, nullptr);
  double x = 0, y = 0, z = 0;
  point->GetPosition(&x, &y, &z);
  EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(num(x), num(y), num(z)), QStringLiteral("4 5 6"));
  // A keyword leaves the point out as it was.
  vqMathPoint* untouched = initial;
  typing(L"Later\n");
  EXPECT_TRUE(message->PromptForPointOrKeyword(QStringLiteral("Where"), QString(), texts({"Later"}),
                                               texts({"Later"}), 0, false, initial, base, &keyword, &untouched,
                                               plane, &type));
  EXPECT_EQ(type, vqPromptResultType_Keyword);
  EXPECT_EQ(keyword, QStringLiteral("Later"));
  EXPECT_EQ(untouched, initial);
  EXPECT_EQ(lastError(), vqRunCommand_InvalidCommand);
  // Every object argument is required.
  prompts = 0;
  noPromptExpected();
  EXPECT_FALSE(message->PromptForPointOrKeyword(QStringLiteral("Where"), QString(), texts({}), texts({}), 0, false,
                                                initial, base, &keyword, &point, nullptr, &type));
  EXPECT_FALSE(message->PromptForPointOrKeyword(QStringLiteral("Where"), QString(), texts({}), texts({}), 0, false,
                                                initial, nullptr, &keyword, &point, plane, &type));
  EXPECT_EQ(prompts, 0);
  // The second point form takes a plane.
  typing(L"7,8,9\n");
  bool ok = false;
  EXPECT_TRUE(message->PromptForPoint2(QStringLiteral("Where"), true, 0, 0, 0, &x, &y, &z, plane, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(num(x), num(y), num(z)), QStringLiteral("7 8 9"));
}

// --- block placements

// The drawing holds the blocks "Bolt" (origin (10,0,0)), "A" (origin
// (5,5,0)) and "A.B" (origin (0,0,0)), each a circle around its origin.
class BlockInsertion : public CommandMessage
{
protected:
  void SetUp() override
  {
    CommandMessage::SetUp();
    CJxDatabase* db = host->GetJxDatabase();
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(table.isNull());
    const std::pair<const wchar_t*, OdGePoint3d> blocks[] = {
      {L"Bolt", OdGePoint3d(10, 0, 0)}, {L"A", OdGePoint3d(5, 5, 0)}, {L"A.B", OdGePoint3d(0, 0, 0)}};
    for (auto const& named : blocks) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OdString(named.first));
      block->setOrigin(named.second);
      table->add(block.get());
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setDatabaseDefaults(db);
      circle->setCenter(block->origin());
      circle->setRadius(1);
      block->appendOdDbEntity(circle.get());
    }
  }
  // The block references in the model.
  int references()
  {
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(host->GetJxDatabase()->getModelSpaceId().openObject().get());
    int n = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (!OdDbBlockReference::cast(it->objectId().openObject().get()).isNull())
        ++n;
    return n;
  }
};

struct InsertCase {
  const char* name;
  const char* block;
  bool scale;
  bool rotate;
  const wchar_t* typed;
  const char* outputs; // status, position, scales, rotation, result type
};

class InsertTable : public BlockInsertion, public ::testing::WithParamInterface<InsertCase>
{
};

TEST_P(InsertTable, PlacesTheBlockAndLeavesNoReference)
{
  const InsertCase& c = GetParam();
  typing(c.typed);
  double x = -1, y = -1, z = -1, sx = -1, sy = -1, sz = -1, r = -1;
  vqPromptResultType_e type = vqPromptResultType_Failed;
  const int s = message->PromptForBlockInsertion(QString::fromUtf8(c.block), c.scale, 1.5, 2.5, 3.5, c.rotate, 0.25,
                                                 &x, &y, &z, &sx, &sy, &sz, &r, &type);
  EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
              .arg(s)
              .arg(num(x), num(y), num(z), num(sx), num(sy), num(sz), num(r))
              .arg(int(type)),
            QString::fromUtf8(c.outputs));
  EXPECT_EQ(references(), 0);
}

INSTANTIATE_TEST_SUITE_P(
  Table, InsertTable,
  ::testing::Values(
    // Only the destination is asked: the scales and the rotation are the
    // defaults; the block's origin lands on the point.
    InsertCase{"DestinationOnly", "Bolt", false, false, L"4,5\n", "1 4 5 0 1.5 2.5 3.5 0.25 1"},
    // Zero is refused, the uniform keyword then takes one factor for all.
    InsertCase{"UniformScaleAfterAZero", "Bolt", true, false, L"0,0\n0\nS\n2\n", "1 0 0 0 2 2 2 0.25 1"},
    InsertCase{"ThreeTypedScales", "Bolt", true, false, L"0,0\n2\n3\n4\n", "1 0 0 0 2 3 4 0.25 1"},
    // Enter takes the default X scale and asks for Y and Z.
    InsertCase{"DefaultXScale", "Bolt", true, false, L"0,0\n\n\n\n", "1 0 0 0 1.5 2.5 3.5 0.25 1"},
    // An opposite corner gives the X and Y factors (Z stays 1); a corner
    // level with the base point is refused first; the uniform scale by a
    // corner takes its distance.
    InsertCase{"ScaleByACorner", "Bolt", true, false, L"0,0\n0,3\n2,3\n", "1 0 0 0 2 3 1 0.25 1"},
    InsertCase{"UniformScaleByACorner", "Bolt", true, false, L"0,0\nS\n3,4\n", "1 0 0 0 5 5 5 0.25 1"},
    // Scaled about the reference point: it stays on the destination, the
    // insertion point moves away with the factor (5 against 1.5).
    InsertCase{"ScaledAboutTheReferencePoint", "Bolt", true, false, L"P\n11,0\n0,0\nS\n3,4\n",
               "1 -3.33333333333 0 0 5 5 5 0.25 1"},
    // By a reference point of the block: the point lands on the destination.
    InsertCase{"ByAReferencePoint", "Bolt", false, false, L"P\n11,0\n20,20\n", "1 19 20 0 1.5 2.5 3.5 0.25 1"},
    InsertCase{"TypedRotation", "Bolt", false, true, L"0,0\n90\n", "1 0 0 0 1.5 2.5 3.5 1.57079632679 1"},
    // A block name holding a dot is found whole ("A" would place the
    // reference point elsewhere); one not there is looked up by the name
    // before the dot.
    InsertCase{"NameWithADot", "A.B", false, false, L"P\n1,0\n5,5\n", "1 4 5 0 1.5 2.5 3.5 0.25 1"},
    InsertCase{"NameBeforeTheDot", "A.X", false, false, L"P\n1,0\n5,5\n", "1 9 10 0 1.5 2.5 3.5 0.25 1"}),
  [](const ::testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

// The view drawn into an image of 200 by 200 pixels showing 20 drawing
// units around (0,0): what a paint of the drawing view shows.
QImage paintView(CJxDocument* document)
{
  CJxDisplayDeviceImpl* device = dynamic_cast<CJxDisplayDeviceImpl*>(document->GetJxDisplayDevice());
  if (!device)
    return QImage();
  QImage image(200, 200, QImage::Format_RGB32);
  if (QWidget* view = device->GetDrawingView())
    view->resize(image.size());
  else
    device->SetSize(image.size());
  device->WindowResized();
  device->View().SetCenterAndHeight(OdGePoint2d(0, 0), 20);
  QPainter painter(&image);
  device->Paint(painter, image.rect());
  return image;
}

// Whether any pixel within two of the one the drawing point falls on is
// not the background.
bool drawnNear(CJxDocument* document, const QImage& image, OdGePoint3d const& point)
{
  CJxDisplayDeviceImpl* device = dynamic_cast<CJxDisplayDeviceImpl*>(document->GetJxDisplayDevice());
  const QPoint at = device->View().WorldToPixel(point).toPoint();
  const QRgb background = image.pixel(0, 0);
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if (image.rect().contains(at + QPoint(dx, dy)) && image.pixel(at + QPoint(dx, dy)) != background)
        return true;
  return false;
}

TEST_F(BlockInsertion, TheBlockIsDrawnAtTheCursorWhileThePromptWaits)
{
  CJxInputPointManagerImpl* pointer = dynamic_cast<CJxInputPointManagerImpl*>(host->GetJxUserIO());
  ASSERT_NE(pointer, nullptr);
  ASSERT_FALSE(paintView(host).isNull());
  // "Bolt" is a circle of radius 1 around its origin, which follows the
  // cursor: with the cursor at (3,2) its ring passes (4,2) and (3,3).
  QImage whileWaiting;
  int referencesWhileWaiting = -1;
  answer = [&] {
    pointer->SetCursorPoint(OdGePoint3d(3, 2, 0));
    whileWaiting = paintView(host);
    referencesWhileWaiting = references();
    JxSendCommand(true, host, nullptr, 1000, L"3,2\n", 5000);
  };
  watch.start();
  double x = -1, y = -1, z = -1, sx = -1, sy = -1, sz = -1, r = -1;
  vqPromptResultType_e type = vqPromptResultType_Failed;
  ASSERT_TRUE(message->PromptForBlockInsertion(QStringLiteral("Bolt"), false, 1, 1, 1, false, 0, &x, &y, &z, &sx,
                                               &sy, &sz, &r, &type));
  EXPECT_EQ(type, vqPromptResultType_Value);
  EXPECT_EQ(QStringLiteral("%1 %2").arg(num(x), num(y)), QStringLiteral("3 2"));
  ASSERT_FALSE(whileWaiting.isNull());
  EXPECT_TRUE(drawnNear(host, whileWaiting, OdGePoint3d(4, 2, 0)));
  EXPECT_TRUE(drawnNear(host, whileWaiting, OdGePoint3d(3, 3, 0)));
  EXPECT_FALSE(drawnNear(host, whileWaiting, OdGePoint3d(3, 2, 0))) << "a ring, not a disc";
  // Not where the block's own origin (10,0) would put it.
  EXPECT_FALSE(drawnNear(host, whileWaiting, OdGePoint3d(9, 0, 0)));
  EXPECT_EQ(referencesWhileWaiting, 0) << "drawn over the drawing, not appended to it";
  const QImage after = paintView(host);
  EXPECT_FALSE(drawnNear(host, after, OdGePoint3d(4, 2, 0))) << "the preview goes with the prompt";
  EXPECT_FALSE(drawnNear(host, after, OdGePoint3d(3, 3, 0)));
  EXPECT_EQ(references(), 0);
}

TEST_F(BlockInsertion, NoBlockFailsAndEscapeCancels)
{
  noPromptExpected();
  double x = -1, y = -1, z = -1, sx = -1, sy = -1, sz = -1, r = -1;
  vqPromptResultType_e type = vqPromptResultType_Value;
  EXPECT_TRUE(message->PromptForBlockInsertion(QStringLiteral("NoSuchBlock"), true, 1, 1, 1, true, 0, &x, &y, &z,
                                               &sx, &sy, &sz, &r, &type));
  EXPECT_EQ(type, vqPromptResultType_Failed);
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(lastError(), vqRunCommand_InvalidCommand);
  // A name with a dot is not read as a drawing file: there is no "Nut".
  EXPECT_TRUE(message->PromptForBlockInsertion(QStringLiteral("Nut.X"), false, 1, 1, 1, false, 0, &x, &y, &z, &sx,
                                               &sy, &sz, &r, &type));
  EXPECT_EQ(type, vqPromptResultType_Failed);
  EXPECT_EQ(prompts, 0);
  noPromptExpected();
  EXPECT_TRUE(message->PromptForBlockInsertion(QStringLiteral("Bolt"), true, 1, 1, 1, true, 0, &x, &y, &z, &sx, &sy,
                                               &sz, &r, &type));
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(type, vqPromptResultType_Cancel);
  EXPECT_EQ(lastError(), vqRunCommand_Canceled);
  EXPECT_EQ(references(), 0);
  EXPECT_FALSE(message->PromptForBlockInsertion(QStringLiteral("Bolt"), true, 1, 1, 1, true, 0, &x, &y, &z, &sx, &sy,
                                                &sz, &r, nullptr));
}

} // namespace
