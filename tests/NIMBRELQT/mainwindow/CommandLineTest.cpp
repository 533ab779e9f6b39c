// Typing into the command line: a command name and a blank start the
// command at once, answers end with Enter and the drawing saved afterwards
// holds what was drawn; and what each key does in the line.
#include "ShellFixture.h"
#include "CJxUserIOImpl.h"
#include "CJxCommandLine.h"
#include "CJxDatabaseImpl.h"
#include <CJxPropertiesWindow.h>
#include <OdDbBlockTableRecord.h>
#include <QProcess>
#include <QTest>

namespace {

size_t entityCount(CJxDocumentImpl* d)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForRead).get());
  return space->entities().size();
}

bool contains(const CJxString& text, const char* part) { return text.toQString().contains(QLatin1String(part)); }

QString python(const QString& script)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class CommandLine : public ShellTest {};

TEST_F(CommandLine, ACommandNameAndABlankStartTheCommandAndEnterAnswersIt)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  ASSERT_TRUE(commandWindow()->isEnabled());
  const size_t before = entityCount(d);
  QTest::keyClicks(line, QStringLiteral("_LINE"));
  EXPECT_EQ(line->GetUserInput(), CJxString(L"_LINE")) << "nothing is sent before the blank";
  EXPECT_TRUE(d->IsQuiescent());
  bool started = false;
  Drive({{[&]() { return contains(promptOf(d), "first point"); },
          [&]() {
            started = !d->IsQuiescent();
            QTest::keyClicks(line, QStringLiteral("1,2"));
            QTest::keyClick(line, Qt::Key_Return);
          }},
         {[&]() { return contains(promptOf(d), "next point"); },
          [&]() {
            QTest::keyClicks(line, QStringLiteral("@5<0"));
            QTest::keyClick(line, Qt::Key_Return);
          }},
         {[&]() { return entityCount(d) == before + 1; }, [&]() { QTest::keyClick(line, Qt::Key_Return); }}},
        [&]() { QTest::keyClick(line, Qt::Key_Space); });
  EXPECT_TRUE(started) << "the blank started LINE";
  EXPECT_TRUE(d->IsQuiescent());
  ASSERT_TRUE(d->GetJxDatabaseImpl()->SaveFile(nullptr, false));
  const QString lines = python(QStringLiteral("import ezdxf\n"
                                              "for l in ezdxf.readfile('%1').modelspace().query('LINE'):\n"
                                              "  print('%.3f,%.3f-%.3f,%.3f' % (l.dxf.start.x, l.dxf.start.y, "
                                              "l.dxf.end.x, l.dxf.end.y))\n")
                                 .arg(dir.filePath(QStringLiteral("plan.dxf"))));
  EXPECT_TRUE(lines.contains(QStringLiteral("1.000,2.000-6.000,2.000"))) << lines.toStdString();
  // The history shows the command and its answers; the line shows the idle
  // prompt with nothing typed.
  const QString history = d->GetOutputContent().toPlainText();
  EXPECT_TRUE(history.contains(QStringLiteral("_LINE"))) << history.toStdString();
  EXPECT_TRUE(history.contains(QStringLiteral("1,2"))) << history.toStdString();
  EXPECT_TRUE(line->GetUserInput().empty());
  EXPECT_TRUE(line->toPlainText().endsWith(QStringLiteral(": "))) << line->toPlainText().toStdString();
}

TEST_F(CommandLine, EscapeSendsOneCancel)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  int rc = 0;
  Drive({{[&]() { return contains(promptOf(d), "Name"); }, [&]() { QTest::keyClick(line, Qt::Key_Escape); }}},
        [&]() {
          CJxString answer;
          rc = d->GetJxUserIOImpl()->GetString(false, CJxString(L"Name: "), CJxString(), &answer, nullptr, nullptr);
        });
  EXPECT_EQ(rc, -5002);
  EXPECT_TRUE(d->IsQuiescent());
}

TEST_F(CommandLine, KeysThatInsertNothingAndTheHistoryKeys)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  // An earlier answer of a point prompt is in the history.
  Drive({{[&]() { return contains(promptOf(d), "Point"); },
          [&]() {
            QTest::keyClicks(line, QStringLiteral("3,4"));
            QTest::keyClick(line, Qt::Key_Return);
          }}},
        [&]() {
          OdGePoint3d p;
          d->GetJxUserIOImpl()->GetPoint(CJxString(L"Point: "), nullptr, nullptr, &p, nullptr, CJxString(), false,
                                         nullptr, nullptr);
        });
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const wchar_t* typedAfter;
  } cases[] = {
    {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, L"ab"},
    {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, L"ab"},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, L"ab"},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, L"ab"},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, L"ab"},
    {"a letter", Qt::Key_C, Qt::NoModifier, L"abc"},
  };
  for (const Case& c : cases) {
    line->SetUserInput(CJxString(L"ab"), true);
    QTest::keyClick(line, c.key, c.modifiers);
    EXPECT_EQ(line->GetUserInput(), CJxString(c.typedAfter)) << c.name;
  }
  // Up and Down only replace the typed text: the waiting prompt gets
  // nothing from them.
  int rc = 0;
  bool stillWaiting = false;
  Drive({{[&]() { return contains(promptOf(d), "Again"); },
          [&]() {
            line->SetUserInput(CJxString(L"5,6"), true);
            QTest::keyClick(line, Qt::Key_Up);
            QTest::keyClick(line, Qt::Key_Down);
            QApplication::processEvents();
            stillWaiting = contains(promptOf(d), "Again");
            QTest::keyClick(line, Qt::Key_Escape);
          }}},
        [&]() {
          OdGePoint3d p;
          rc = d->GetJxUserIOImpl()->GetPoint(CJxString(L"Again: "), nullptr, nullptr, &p, nullptr, CJxString(), false,
                                              nullptr, nullptr);
        });
  EXPECT_TRUE(stillWaiting);
  EXPECT_EQ(rc, -5002);
  // Home and End keep to the typed part; Left stops at its start.
  line->SetUserInput(CJxString(L"xyz"), true);
  QTest::keyClick(line, Qt::Key_Home);
  EXPECT_EQ(line->textCursor().position(), line->GetFirstCursorPosition());
  QTest::keyClick(line, Qt::Key_Left);
  EXPECT_EQ(line->textCursor().position(), line->GetFirstCursorPosition());
  QTest::keyClick(line, Qt::Key_End);
  EXPECT_EQ(line->textCursor().position(), line->GetLastCursorPosition());
  QTest::keyClick(line, Qt::Key_Right);
  EXPECT_EQ(line->textCursor().position(), line->GetLastCursorPosition());
  line->SetUserInput(CJxString(), true);
}

TEST_F(CommandLine, HeldEnterGivesThePressAndFourRepeats)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  // Each Enter answers one string prompt; a held Enter answers five.
  int answered = 0;
  const int asked = 8;
  QTimer press;
  int sent = 0;
  QObject::connect(&press, &QTimer::timeout, [&]() {
    if (sent >= asked || !contains(promptOf(d), "Next"))
      return;
    // A real press, then auto-repeats.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), sent > 0);
    ++sent;
    QApplication::sendEvent(line, &key);
  });
  press.start(5);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&]() { JxSendCommand(true, d, nullptr, -5002, 0); });
  for (int i = 0; i < asked; ++i) {
    safety.start(1500);
    CJxString answer;
    const int rc = d->GetJxUserIOImpl()->GetString(false, CJxString(L"Next: "), CJxString(), &answer, nullptr, nullptr);
    if (rc == -5002)
      break;
    ++answered;
  }
  press.stop();
  EXPECT_EQ(answered, 5) << "sent " << sent;
}

TEST_F(CommandLine, ALetterTypedOnAPaletteLandsInTheCommandLine)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* palette = window->GetPropertiesWindow();
  ASSERT_NE(palette, nullptr);
  window->ShowPropertiesWindow(true);
  QApplication::processEvents();
  commandLine()->SetUserInput(CJxString(), true);
  QTest::keyClick(palette, Qt::Key_Z);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"z"));
  // Keys without text are not forwarded, but for the arrows.
  QTest::keyClick(palette, Qt::Key_F5);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"z"));
  commandLine()->SetUserInput(CJxString(), true);
  // The palette lists the properties of new objects.
  auto* properties = window->GetPropertiesWindowImpl();
  properties->ForcedUpdate();
  EXPECT_EQ(properties->Value(QStringLiteral("Linetype scale")), QStringLiteral("1.0000"));
}

} // namespace
