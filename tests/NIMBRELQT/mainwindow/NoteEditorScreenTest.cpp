// The in-place note editor as the command library starts it (through the
// gate, for a paragraph text of a drawing in the main window): the editing
// box shows the note's text over the view while the rest of the interface
// (the command window's dock) is disabled and the edit has an input context
// of its own; typed text and Ctrl+Enter put it into the note (the saved
// drawing, read by ezdxf, holds it), Escape leaves the note as it was with
// the cancel on the command line, and a click on the drawing beside the box
// keeps the text and ends without a value. Afterwards the interface is
// enabled again and the contexts are as before. A line is no note: its
// edit fails at once.
#include "ShellFixture.h"
#include "CJxNIMBRELQTGateImpl.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <cstdio>

namespace {

QString python(const QString& code, const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

struct EditCase {
  const char* name;
  const char* typed;  // typed into the box
  const char* ending; // "ctrl+enter", "escape" or "click"
  int result;
  const char* kept;   // the note's text afterwards
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class NoteEditorOnScreen : public ShellTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(NoteEditorOnScreen, EditsTheNoteInItsBox)
{
  const EditCase& c = GetParam();
  const QString path = dir.filePath(QStringLiteral("note.dxf"));
  ASSERT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "doc.modelspace().add_mtext('Old', dxfattribs={'insert': (5, 5), 'char_height': 1})\n"
                                  "doc.saveas(sys.argv[1])\n"),
                   {path}),
            QString());
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  OdDbEntityPtr note;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done() && note.isNull(); it->step())
      note = OdDbMText::cast(it->objectId().openObject().get());
  }
  ASSERT_FALSE(note.isNull());
  QDockWidget* commandDock = nullptr;
  for (QDockWidget* dock : window->findChildren<QDockWidget*>())
    if (dock->objectName() == QLatin1String("CommandWindow"))
      commandDock = dock;
  ASSERT_NE(commandDock, nullptr);
  ASSERT_TRUE(commandDock->isEnabled());
  const int contexts = d->GetJxUserIOImpl()->GetInputContextCount();

  QString shown;
  bool dockEnabledDuring = true;
  int contextsDuring = -1;
  bool acted = false;
  QTimer step;
  QObject::connect(&step, &QTimer::timeout, [&]() {
    auto* editor = d->GetOverallWindow()->findChild<QPlainTextEdit*>(QStringLiteral("NoteEditor"));
    if (acted || !editor || !editor->isVisible())
      return;
    acted = true;
    shown = editor->toPlainText();
    dockEnabledDuring = commandDock->isEnabled();
    contextsDuring = d->GetJxUserIOImpl()->GetInputContextCount();
    editor->setFocus();
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    // A picture of the box over the view, its path printed.
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("note-editor-%1.png").arg(QLatin1String(c.name)));
    if (QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    if (QLatin1String(c.ending) == QLatin1String("ctrl+enter"))
      QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    else if (QLatin1String(c.ending) == QLatin1String("escape"))
      QTest::keyClick(editor, Qt::Key_Escape);
    else {
      const QPoint beside = editor->geometry().bottomRight() + QPoint(40, 40);
      QTest::mouseClick(d->GetOverallWindow(), Qt::LeftButton, Qt::NoModifier, beside);
    }
  });
  step.start(20);
  // Should the box never come, Escape is sent to whatever has the keys.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, []() {
    if (QWidget* focus = QApplication::focusWidget())
      QTest::keyClick(focus, Qt::Key_Escape);
  });
  safety.start(15000);
  // The gate as the program makes it, which the command library calls.
  CJxNIMBRELQTGateImpl gate;
  const int result = GetJxNIMBRELQTGate()->GetNoteEditor(d, note, 0, 0, CJxString(), nullptr, nullptr, false);
  step.stop();
  EXPECT_TRUE(safety.isActive()) << "the editing box never came";
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(shown, QStringLiteral("Old"));
  EXPECT_FALSE(dockEnabledDuring) << "the interface stayed enabled while the note was edited";
  EXPECT_EQ(contextsDuring, contexts + 1);
  EXPECT_TRUE(commandDock->isEnabled());
  EXPECT_EQ(d->GetJxUserIOImpl()->GetInputContextCount(), contexts);
  EXPECT_EQ(d->GetOverallWindow()->findChild<QPlainTextEdit*>(QStringLiteral("NoteEditor")), nullptr)
    << "the box outlived the edit";
  if (c.result == -5002) {
    EXPECT_TRUE(d->GetOutputContent().toPlainText().contains(QStringLiteral("*Cancel*")));
  }
  JxSendCommand(true, d, nullptr, 5005, L"_QSAVE", 5000);
  QApplication::processEvents();
  EXPECT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                  "print(doc.modelspace().query('MTEXT')[0].text)\n"),
                   {path}),
            QString::fromLatin1(c.kept));
}

INSTANTIATE_TEST_SUITE_P(Endings, NoteEditorOnScreen, ::testing::Values(
  EditCase{"CtrlEnterPutsTheTextIn", " and new", "ctrl+enter", 5100, "Old and new"},
  EditCase{"EscapeLeavesTheNote", " and new", "escape", -5002, "Old"},
  EditCase{"AClickBesideKeepsTheTextWithoutAValue", "er", "click", 5000, "Older"}),
  [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// An entity the note editor cannot edit (a line) ends the edit at once as
// failed: the error on the command line, no box, the interface enabled and
// the contexts as before.
class NoteEditorOfNoNote : public ShellTest {};

TEST_F(NoteEditorOfNoNote, ALinesEditFailsAtOnce)
{
  const QString path = dir.filePath(QStringLiteral("line.dxf"));
  ASSERT_EQ(python(QStringLiteral("import sys, ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                  "doc.saveas(sys.argv[1])\n"),
                   {path}),
            QString());
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
  OdDbObjectIteratorPtr it = ms->newIterator();
  ASSERT_FALSE(it->done());
  OdDbEntityPtr line = OdDbEntity::cast(it->objectId().openObject().get());
  const int contexts = d->GetJxUserIOImpl()->GetInputContextCount();
  CJxNIMBRELQTGateImpl gate;
  // Should the edit wait after all, it is cancelled.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, 5000); });
  safety.start(15000);
  EXPECT_EQ(GetJxNIMBRELQTGate()->GetNoteEditor(d, line, 0, 0, CJxString(), nullptr, nullptr, true), -5001);
  EXPECT_TRUE(safety.isActive()) << "the edit of a line waited";
  EXPECT_TRUE(d->GetOutputContent().toPlainText().contains(QStringLiteral("*Error*")));
  EXPECT_EQ(d->GetJxUserIOImpl()->GetInputContextCount(), contexts);
  EXPECT_EQ(d->GetOverallWindow()->findChild<QPlainTextEdit*>(QStringLiteral("NoteEditor")), nullptr);
  for (QDockWidget* dock : window->findChildren<QDockWidget*>())
    EXPECT_TRUE(dock->isEnabled()) << dock->objectName().toStdString();
}

} // namespace
