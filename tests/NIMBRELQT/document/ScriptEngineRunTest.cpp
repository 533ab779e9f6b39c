// Scripts read and run by the program headless (-b): the line ends of every
// convention end lines, in every encoding, and a script started from a
// script whose line fails ends alone, the one that started it going on.
#include "JxProgramRun.h"
#include <QTextCodec>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char* const kStopped = "The script did not run to its end: a line failed or a command was cancelled.";

class ScriptEngineRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), run.filePath(QStringLiteral("plan.dxf"))));
  }
  JxTest::RunResult runScriptFile(const QString& name)
  {
    return run.run({QStringLiteral("plan.dxf"), QStringLiteral("-b"), run.filePath(name)}, 60000);
  }

  JxTest::ProgramRun run;
};

TEST_F(ScriptEngineRun, LineEndsOfEveryConventionEndLines)
{
  struct Case {
    const char* name;
    const char* end;
    const char* codec;  // with its byte-order mark; null: UTF-8 without one
  } cases[] = {
    {"lf", "\n", nullptr},           {"crlf", "\r\n", nullptr},      {"cr", "\r", nullptr},
    {"mixed", "\r\n|\r|\n", nullptr}, {"utf16-crlf", "\r\n", "UTF-16LE"}, {"utf16-cr", "\r", "UTF-16BE"},
  };
  for (const Case& c : cases) {
    const QStringList ends = QString::fromLatin1(c.end).split(QLatin1Char('|'));
    const QStringList lines = {QStringLiteral("(setq s (getstring T \"Text: \"))"), QStringLiteral("abc def"),
                               QStringLiteral("(princ (strcat \"[\" s \"]\"))"), QStringLiteral("(princ \"END\")")};
    QString text;
    for (int i = 0; i < lines.size(); ++i)
      text += lines.at(i) + ends.at(i % ends.size());
    QByteArray bytes;
    if (c.codec) {
      QTextCodec* codec = QTextCodec::codecForName(c.codec);
      ASSERT_NE(codec, nullptr) << c.codec;
      // The mark written once, here: the codec is told to add none.
      std::unique_ptr<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
      bytes = encoder->fromUnicode(QString(QChar(0xFEFF)) + text);
    } else {
      bytes = text.toUtf8();
    }
    const QString name = QStringLiteral("%1.scr").arg(QLatin1String(c.name));
    run.writeFile(name, bytes);
    const JxTest::RunResult r = runScriptFile(name);
    ASSERT_TRUE(r.ended()) << c.name << "\n" << r.describe();
    EXPECT_TRUE(r.out.contains(QStringLiteral("[abc def]\"[abc def]\""))) << c.name << "\n" << r.describe();
    EXPECT_TRUE(r.out.contains(QStringLiteral("END\"END\""))) << c.name << "\n" << r.describe();
  }
}

// The failing line of a script started from a script drops the rest of that
// script only; a failing line of the outer script then ends the outer one.
TEST_F(ScriptEngineRun, AScriptStartedFromAScriptEndsAloneWhenItsLineFails)
{
  run.writeFile(QStringLiteral("inner_bad.scr"), QStringLiteral("(princ \"IN1\")\nNOSUCH\n(princ \"IN2\")\n"));
  run.writeFile(QStringLiteral("inner_ok.scr"), QStringLiteral("(princ \"IN3\")\n"));
  run.writeFile(QStringLiteral("outer.scr"), QStringLiteral("_LOADSCRIPT\ninner_bad.scr\n(princ \"OUTER1\")\n"
                                                            "_LOADSCRIPT\ninner_ok.scr\n(princ \"OUTER2\")\n"
                                                            "NOSUCHEITHER\n(princ \"OUTER3\")\n"));
  const JxTest::RunResult r = runScriptFile(QStringLiteral("outer.scr"));
  ASSERT_FALSE(r.timedOut || r.signal) << r.describe();
  EXPECT_EQ(r.exitCode, 3) << r.describe();
  for (const char* ran : {"IN1\"IN1\"", "OUTER1\"OUTER1\"", "IN3\"IN3\"", "OUTER2\"OUTER2\""})
    EXPECT_TRUE(r.out.contains(QLatin1String(ran))) << ran << "\n" << r.describe();
  for (const char* dropped : {"IN2", "OUTER3"})
    EXPECT_FALSE(r.out.contains(QLatin1String(dropped))) << dropped << "\n" << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String(kStopped))) << r.describe();
}

} // namespace
