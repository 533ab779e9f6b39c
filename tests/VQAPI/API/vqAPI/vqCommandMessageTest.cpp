// The command message of a started application: prompts answered as the
// user types at the command line, with no command running (the prompt runs
// in the hidden prompt command, which the history never keeps) and while
// one runs; refusals that never reach the user; Escape; no document.
#include "VqApiStartedApplication.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdSysVarDictionary.h>
#include <vqCommandMessage.h>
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

} // namespace
