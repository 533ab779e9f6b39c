// A recording seen on the screen: a colour picked in the toolbar's colour
// list while recording becomes the property change of the selected lines,
// or the current colour when nothing is selected; the red badge stands
// beside the pointer while the drawing records, and goes with the stop.
// On a virtual X server with xdotool (offscreen with Qt's own events).
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxActionRecorderImpl.h"
#include "CJxActionMacroImpl.h"
#include "CJxCustomActionImpl.h"
#include "CJxPropertyChangedImpl.h"
#include "CJxLayoutControl.h"
#include "CJxQtStyleComboBox.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxCommandLine.h"
#include "CJxOutputWindow.h"
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include <CJxSelectionSet.h>
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbObjectIterator.h>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QString python(const QString& code, const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString text(const OdResBufPtr& rb)
{
  if (rb.isNull())
    return QString();
  if (rb->kind() == OdResBuf::kInt16 || rb->kind() == OdResBuf::kInt32)
    return QString::number(rb->getInt32());
  if (rb->kind() == OdResBuf::kColor)
    return QStringLiteral("%1:colour %2").arg(rb->restype()).arg(rb->getColor().colorIndex());
  return CJxString(rb->getString()).toQString();
}

// A command record as "NAME(answer answer ...)".
QString describe(const CJxActionList& records)
{
  QStringList out;
  for (const auto& r : records) {
    auto* command = dynamic_cast<CJxUserCommandImpl*>(r.get());
    if (!command)
      continue;
    QStringList answers;
    for (const auto& n : command->GetNestedActions())
      if (auto* input = dynamic_cast<CJxUserInteractionImpl*>(n.get()))
        answers << QLatin1Char('"') + text(input->GetResult()) + QLatin1Char('"');
    out << text(command->GetGlobalName()) + QLatin1Char('(') + answers.join(QLatin1Char(' ')) + QLatin1Char(')') +
             (command->GetRestoreSelection() ? QStringLiteral("+selection") : QString());
  }
  return out.join(QLatin1Char(' '));
}

class RecorderOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // Two lines drawn by ezdxf, shown with (10,2.5) in the middle, 30 high.
  CJxDocumentImpl* openLines()
  {
    const QString path = dir.filePath(QStringLiteral("lines.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                              "doc.modelspace().add_line((0, 5), (10, 5))\n"
                                              "doc.saveas(sys.argv[1])\n"),
                               {path});
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    CJxView* v = d->GetActiveJxView();
    v->setView(OdGePoint3d(10, 2.5, 1), OdGePoint3d(10, 2.5, 0), OdGeVector3d(0, 1, 0),
               30.0 * v->GetWidth() / v->GetHeight(), 30);
    QTest::qWait(100);
    return d;
  }
  OdArray<OdDbObjectId> lines(CJxDocumentImpl* d) const
  {
    OdArray<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ids.append(it->objectId());
    return ids;
  }
  // The toolbar's colour list, as the interface makes it.
  CJxQtStyleComboBox* colourList() { return styleList(L"control_OptColor"); }
  // A toolbar's property list of the definition, as the interface makes it.
  CJxQtStyleComboBox* styleList(const wchar_t* id)
  {
    auto* definition = static_cast<CJxUIItemDefinitionImpl*>(
      services().GetJxUIImpl()->CreateItemDefinition(CJxString(id), nullptr));
    group.GetUIItemDefinitions()->Add(definition);
    auto* list = qobject_cast<CJxQtStyleComboBox*>(definition->CreateControl(window, false));
    if (list) {
      list->move(20, 80);
      list->show();
      list->Refresh();
    }
    return list;
  }
  // Opens the list and picks the entry with the value, by the keyboard.
  void pick(CJxQtStyleComboBox* list, const QString& value)
  {
    const int index = list->GetValues().indexOf(value);
    ASSERT_GE(index, 0);
    list->showPopup();
    QTest::qWait(100);
    QAbstractItemView* view = list->view();
    const int from = view->currentIndex().row();
    for (int i = from; i < index; ++i)
      QTest::keyClick(view, Qt::Key_Down);
    for (int i = from; i > index; --i)
      QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::qWait(50);
  }
  CJxActionList recordWhile(CJxDocumentImpl* d, const std::function<void()>& work)
  {
    CJxActionRecorderImpl* recorder = d->GetActionRecorderImpl();
    recorder->StartRecording(true, CJxActionRecorder::kDefault);
    work();
    CJxActionList records;
    recorder->StopRecording(records);
    return records;
  }
  QImage screen(CJxDocumentImpl* d, const char* name)
  {
    QApplication::processEvents();
    QTest::qWait(200);
    const QImage image = onRealScreen() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                        : d->GetOverallWindow()->grab().toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name));
    if (image.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return image;
  }
  // The pointer to the pixel of the drawing window.
  void pointTo(CJxDocumentImpl* d, const QPoint& local)
  {
    QWidget* view = d->GetOverallWindow();
    if (onRealScreen()) {
      const QPoint global = view->mapToGlobal(local);
      ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                               QString::number(global.y())}),
                0);
      QTest::qWait(150);
    } else {
      QTest::mouseMove(view, local);
    }
    QApplication::processEvents();
  }
  CJxUIGroupImpl group;
};

int redPixels(const QImage& image, const QRect& square)
{
  int n = 0;
  for (int y = square.top(); y <= square.bottom(); ++y)
    for (int x = square.left(); x <= square.right(); ++x)
      if (image.rect().contains(x, y)) {
        const QColor c = image.pixelColor(x, y);
        n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
      }
  return n;
}

TEST_F(RecorderOnScreen, AColourPickedWhileRecordingAndTheBadge)
{
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  CJxQtStyleComboBox* list = colourList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isEnabled());
  CJxSelectionSet* selection = d->GetJxUserIOImpl()->GetJxMainSelection();
  ASSERT_NE(selection, nullptr);

  // Both lines selected: the property change of the selection, and the
  // lines are red.
  selection->SetIdArray(lines(d), false);
  ASSERT_EQ(selection->GetLength(), 2);
  // The first line's colour, as a colour value.
  EXPECT_EQ(describe(recordWhile(d, [&] { pick(list, QStringLiteral("1")); })),
            QStringLiteral("_CHPROP(\"_COLOR\" \"5011:colour 1\" \"\")+selection"));
  for (const OdDbObjectId& id : lines(d))
    EXPECT_EQ(OdDbEntity::cast(id.safeOpenObject().get())->color().colorIndex(), 1);

  // Nothing selected: the current colour, as its variable gives it.
  selection->SetIdArray(OdArray<OdDbObjectId>(), false);
  EXPECT_EQ(describe(recordWhile(d, [&] { pick(list, QStringLiteral("3")); })), QStringLiteral("CECOLOR(\"3\")"));

  // The badge: a red circle of diameter 10, 15 pixels right of and above
  // the pointer, while recording only.
  CJxActionRecorderImpl* recorder = d->GetActionRecorderImpl();
  const QPoint at(400, 300);
  recorder->StartRecording(true, CJxActionRecorder::kDefault);
  pointTo(d, at);
  const QPoint origin = onRealScreen() ? d->GetOverallWindow()->mapToGlobal(at) : at;
  // The circle's own square, and the pointer's neighbourhood outside it.
  const QRect badge(origin.x() + 11, origin.y() - 19, 8, 8);
  const QImage recording = screen(d, "recorder_badge.png");
  EXPECT_GE(redPixels(recording, badge), 40) << "no red circle beside the pointer";
  EXPECT_EQ(redPixels(recording, QRect(origin.x() - 25, origin.y() + 5, 20, 20)), 0) << "red away from the badge";
  CJxActionList records;
  recorder->StopRecording(records);
  pointTo(d, at + QPoint(1, 0));
  const QImage stopped = screen(d, "recorder_badge_stopped.png");
  EXPECT_EQ(redPixels(stopped, badge.translated(1, 0)), 0) << "the badge stays after the stop";
  delete list;
}

// A colour or a line weight picked for the selected lines while
// recording, written to a macro file and read back, plays as the property
// change of the objects selected when the macro starts: they take the
// value recorded, nothing asks for objects, and the selection is still
// there afterwards.
struct PlayedListCase {
  const wchar_t* list;
  const char* picked;
  const char* recorded;  // the record read back from the file
  int (*property)(OdDbEntity*);
  void (*reset)(OdDbEntity*);
};

const PlayedListCase kPlayedLists[] = {
  {L"control_OptColor", "1", "_CHPROP(\"_COLOR\" \"5011:colour 1\" \"\")+selection",
   [](OdDbEntity* e) { return int(e->colorIndex()); }, [](OdDbEntity* e) { e->setColorIndex(256); }},
  {L"control_Lineweight", "50", "_CHPROP(\"_LINEWEIGHT\" \"50\" \"\")+selection",
   [](OdDbEntity* e) { return int(e->lineWeight()); }, [](OdDbEntity* e) { e->setLineWeight(OdDb::kLnWtByLayer); }},
};

TEST_F(RecorderOnScreen, AValuePickedForTheSelectionPlaysBackOnTheSelection)
{
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  CJxSelectionSet* selection = d->GetJxUserIOImpl()->GetJxMainSelection();
  ASSERT_NE(selection, nullptr);
  const OdArray<OdDbObjectId> both = lines(d);
  ASSERT_EQ(both.size(), 2u);
  CJxOutputWindow* output = window->GetCommandWindow()->GetCommandOutputWindow();
  for (const PlayedListCase& c : kPlayedLists) {
    SCOPED_TRACE(c.picked);
    auto values = [&]() {
      QStringList out;
      for (const OdDbObjectId& id : both)
        out << QString::number(c.property(OdDbEntity::cast(id.safeOpenObject().get()).get()));
      return out.join(QLatin1Char(' ')).toStdString();
    };
    const std::string expected = std::string(c.picked) + " " + c.picked;
    CJxQtStyleComboBox* list = styleList(c.list);
    ASSERT_NE(list, nullptr);
    selection->SetIdArray(both, false);
    const CJxActionList records = recordWhile(d, [&] { pick(list, QLatin1String(c.picked)); });
    delete list;
    ASSERT_EQ(values(), expected);

    OdSmartPtr<CJxActionMacroImpl> recorded = OdRxObjectImpl<CJxActionMacroImpl>::createObject();
    recorded->SetName(CJxString(L"Played"));
    recorded->Initialize(records);
    const QString file = dir.filePath(QStringLiteral("Played.am"));
    ASSERT_TRUE(recorded->Save(CJxString(file))) << recorded->LastError().toStdString();
    OdSmartPtr<CJxActionMacroImpl> macro = OdRxObjectImpl<CJxActionMacroImpl>::createObject();
    ASSERT_TRUE(macro->Load(CJxString(file))) << macro->LastError().toStdString();
    EXPECT_EQ(describe(macro->GetActions()).toStdString(), c.recorded) << "the value is read back in its kind";

    for (const OdDbObjectId& id : both)
      c.reset(OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get()).get());
    selection->SetIdArray(both, false);
    const int from = output->toPlainText().size();
    // A play that asks for objects, or stops at the error question, is
    // ended there and said so, instead of waiting for an answer no one
    // gives.
    QString stoppedAt;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll]() {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        stoppedAt = box->text();
        if (QAbstractButton* no = box->button(QMessageBox::No))
          no->click();
        else
          box->close();
      } else if (output->toPlainText().mid(from).contains(QStringLiteral("Select objects"))) {
        stoppedAt = QStringLiteral("asked for objects");
        JxSendMacro(d, nullptr, CJxString(L"^C^C"));
      } else {
        return;
      }
      poll->stop();
      poll->deleteLater();
    });
    poll->start(20);
    odedRegCmds()->addCommand(macro.get());
    JxSendCommand(true, d, nullptr, 5005, L"Played", 5000);
    QTest::qWait(100);
    odedRegCmds()->removeCmd(macro->groupName(), macro->globalName());
    if (stoppedAt.isEmpty()) {
      poll->stop();
      poll->deleteLater();
    }
    const QString history = output->toPlainText().mid(from);
    EXPECT_EQ(stoppedAt.toStdString(), "") << history.toStdString();
    EXPECT_EQ(values(), expected) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("** Play of \"Played\" macro completed. **"))) << history.toStdString();
    EXPECT_EQ(selection->GetLength(), 2) << "the selection is kept across the played change";
  }
  selection->SetIdArray(OdArray<OdDbObjectId>(), false);
}

// A recorded property change played: applied to each selected line, none
// with nothing selected, and a value of the wrong kind refused.
TEST_F(RecorderOnScreen, APropertyChangeIsAppliedToTheSelection)
{
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  CJxSelectionSet* selection = d->GetJxUserIOImpl()->GetJxMainSelection();
  ASSERT_NE(selection, nullptr);
  const OdArray<OdDbObjectId> both = lines(d);
  ASSERT_EQ(both.size(), 2u);
  auto change = [](const CJxVariant& value) {
    const CJxPropertyKey key(CJxString(L"General"), CJxString(L"Color"));
    return OdSmartPtr<CJxPropertyChanged>(new CJxPropertyChangedImpl(nullptr, &key, value, CJxVariant()), kOdRxObjAttach);
  };
  auto colours = [&]() {
    QStringList out;
    for (const OdDbObjectId& id : both)
      out << QString::number(OdDbEntity::cast(id.safeOpenObject().get())->colorIndex());
    return out.join(QLatin1Char(' '));
  };
  const QString before = colours();
  EXPECT_EQ(CJxActionMacroImpl::PlaybackPropertyAction(d, change(CJxVariant(OdInt32(5))))->restype(), 5100);
  EXPECT_EQ(colours(), before) << "nothing selected, nothing touched";
  selection->SetIdArray(both, false);
  EXPECT_EQ(CJxActionMacroImpl::PlaybackPropertyAction(d, change(CJxVariant(OdInt32(5))))->restype(), 5100);
  EXPECT_EQ(colours(), QStringLiteral("5 5"));
  EXPECT_EQ(CJxActionMacroImpl::PlaybackPropertyAction(d, change(CJxVariant(CJxString(L"red"))))->restype(), -5001);
  EXPECT_EQ(colours(), QStringLiteral("5 5"));
  selection->SetIdArray(OdArray<OdDbObjectId>(), false);
}

// The layer list with both lines selected: the layer of the first line,
// by its name, as the property change of the selection takes it typed.
TEST_F(RecorderOnScreen, ALayerPickedForTheSelectionIsRecordedByName)
{
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  CJxSelectionSet* selection = d->GetJxUserIOImpl()->GetJxMainSelection();
  ASSERT_NE(selection, nullptr);
  selection->SetIdArray(lines(d), false);
  CJxActionRecorderImpl* recorder = d->GetActionRecorderImpl();
  EXPECT_EQ(describe(recordWhile(d, [&] {
              recorder->modelessOperationWillStart(OdString(L"LAYER_VALUE"));
              recorder->modelessOperationEnded(OdString(L"LAYER_VALUE"));
            })),
            QStringLiteral("_CHPROP(\"_LAYER\" \"0\" \"\")+selection"));
  // A multiline style asked of lines: no value, no record.
  EXPECT_EQ(describe(recordWhile(d, [&] {
              recorder->modelessOperationWillStart(OdString(L"RICHLINESTYLE_VALUE"));
              recorder->modelessOperationEnded(OdString(L"RICHLINESTYLE_VALUE"));
            })),
            QString());
  selection->SetIdArray(OdArray<OdDbObjectId>(), false);
}

// A sheet renamed while recording in detail: a custom action of type 13
// with the old and the new name; renamed to its own name, nothing.
TEST_F(RecorderOnScreen, ASheetRenamedWhileRecordingIsACustomAction)
{
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  const CJxActionList records = recordWhile(d, [&] {
    ASSERT_TRUE(CJxLayoutControl::Rename(d->GetJxDatabase(), CJxString(L"Layout1"), CJxString(L"Plan")));
    ASSERT_TRUE(CJxLayoutControl::Rename(d->GetJxDatabase(), CJxString(L"Plan"), CJxString(L"Plan")));
  });
  QStringList renames;
  for (const auto& r : records)
    if (auto* custom = dynamic_cast<CJxCustomActionImpl*>(r.get())) {
      ASSERT_EQ(custom->GetRecordCount(), 2);
      renames << QStringLiteral("%1:%2>%3").arg(custom->GetType()).arg(custom->GetData(0)->GetText().toQString(),
                                                                        custom->GetData(1)->GetText().toQString());
    }
  EXPECT_EQ(renames.join(QLatin1Char(' ')), QStringLiteral("13:Layout1>Plan"));
}

}  // namespace

// Enter alone at a prompt with a default asks, on a screen, inside the
// prompt's end: while the box is open the prompt's record waits on the
// interaction stack and its command has not ended. The lines pasted after
// it wait for the answer: nothing of them runs under the question, and each
// then answers the prompt it was typed for.
TEST_F(RecorderOnScreen, LinesTypedAheadWaitForTheQuestionAboutEnterAlone)
{
  if (!onRealScreen())
    GTEST_SKIP() << "without a screen the question is answered at once";
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = window->GetCommandLine();
  ASSERT_NE(line, nullptr);
  // A circle first, so that the radius has a default.
  JxSendCommand(true, d, nullptr, 5005, L"_CIRCLE", 5005, L"20,20", 5005, L"2", 5000);
  ASSERT_EQ(lines(d).size(), 3u);
  size_t underTheQuestion = 0;
  bool asked = false;
  bool recordOpen = false;
  QString runningCommand;
  CJxActionRecorderImpl* recorder = d->GetActionRecorderImpl();
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [&, poll]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
      return;
    poll->stop();
    poll->deleteLater();
    asked = true;
    recordOpen = recorder->GetActiveUserInteraction() != nullptr;
    if (CJxUserCommandImpl* command = recorder->GetActiveUserCommand())
      runningCommand = text(command->GetGlobalName());
    // Let the pasted lines have their chance while the box is open.
    QTest::qWait(300);
    underTheQuestion = lines(d).size();
    for (QAbstractButton* button : box->buttons())
      if (button->text() == QLatin1String("Use the value that is current at playback"))
        button->click();
    if (box->isVisible())
      box->close();
  });
  poll->start(20);
  const CJxActionList records = recordWhile(d, [&] {
    line->TypeText(QStringLiteral("_CIRCLE\n5,5\n\n_LINE\n0,0\n1,1\n\n"));
    QElapsedTimer clock;
    clock.start();
    while (lines(d).size() < 5 && clock.elapsed() < 15000)
      QTest::qWait(20);
  });
  if (!asked) {
    poll->stop();
    poll->deleteLater();
  }
  ASSERT_TRUE(asked) << "the question never showed";
  EXPECT_TRUE(recordOpen) << "the prompt's record was placed before the question was answered";
  EXPECT_EQ(runningCommand, QStringLiteral("CIRCLE")) << "the command ended before the question was answered";
  EXPECT_EQ(underTheQuestion, 3u) << "the new circle is made once the question is answered, and the pasted LINE "
                                     "waits for the answer";
  ASSERT_EQ(lines(d).size(), 5u);
  // Each command with what was typed at its prompts; Enter alone at the
  // radius replays as Enter.
  QStringList typed;
  for (const auto& r : records)
    if (auto* command = dynamic_cast<CJxUserCommandImpl*>(r.get())) {
      QStringList answers;
      for (const auto& n : command->GetNestedActions())
        if (auto* input = dynamic_cast<CJxUserInteractionImpl*>(n.get()))
          answers << input->GetRawInput().toQString();
      typed << text(command->GetGlobalName()) + QLatin1Char('(') + answers.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
  EXPECT_EQ(typed.join(QLatin1Char(' ')), QStringLiteral("CIRCLE(5,5 ) LINE(0,0 1,1 )"));
}

// A step of a played macro that fails asks on the screen whether to go on;
// No ends the playback there: the steps after it are not played, and what
// was played is said to be complete.
TEST_F(RecorderOnScreen, NoAtTheErrorQuestionEndsThePlayAsComplete)
{
  if (!onRealScreen())
    GTEST_SKIP() << "without a screen the box answers its default, Yes, at once";
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  const QString file = dir.filePath(QStringLiteral("AskNo.am"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A pick step without its point: the step can't be played.
    f.write("<macro name=\"AskNo\"><action type=\"command\" name=\"_ERASE\"><action type=\"selection\" mode=\"2\" "
            "return_status=\"5100\"><interaction mode=\"0\"/></action></action>"
            "<action type=\"command\" name=\"_CIRCLE\"><action type=\"input\" mode=\"0\" "
            "result=\"AAATkUAkAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" return_status=\"5100\"/>"
            "<action type=\"input\" mode=\"2\" result=\"AAATiUAAAAAAAAAA\" return_status=\"5100\"/></action></macro>");
  }
  OdSmartPtr<CJxActionMacroImpl> macro = OdRxObjectImpl<CJxActionMacroImpl>::createObject();
  ASSERT_TRUE(macro->Load(CJxString(file))) << macro->LastError().toStdString();
  odedRegCmds()->addCommand(macro.get());
  QString question;
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [&, poll]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
      return;
    poll->stop();
    poll->deleteLater();
    question = box->text();
    if (QAbstractButton* no = box->button(QMessageBox::No))
      no->click();
    else
      box->close();
  });
  poll->start(20);
  JxSendCommand(true, d, nullptr, 5005, L"AskNo", 5000);
  QTest::qWait(100);
  if (question.isEmpty()) {
    poll->stop();
    poll->deleteLater();
  }
  odedRegCmds()->removeCmd(macro->groupName(), macro->globalName());
  EXPECT_TRUE(question.startsWith(QStringLiteral("En error occured with 'AskNo' action during playing.")))
    << question.toStdString();
  EXPECT_EQ(lines(d).size(), 2u) << "the step after the failed one was played";
  const QString history = window->GetCommandWindow()->GetCommandOutputWindow()->toPlainText();
  EXPECT_TRUE(history.contains(QStringLiteral("** Play of \"AskNo\" macro completed. **"))) << history.toStdString();
}

// A colour picked for the selected lines while recording, saved as a macro
// file: the file's reader gives back the colour that was picked, which a
// file holding the colour's type code alone could not.
TEST_F(RecorderOnScreen, AColourPickedWhileRecordingIsSavedWithItsColour)
{
  CJxDocumentImpl* d = openLines();
  ASSERT_NE(d, nullptr);
  CJxQtStyleComboBox* list = colourList();
  ASSERT_NE(list, nullptr);
  CJxSelectionSet* selection = d->GetJxUserIOImpl()->GetJxMainSelection();
  ASSERT_NE(selection, nullptr);
  selection->SetIdArray(lines(d), false);
  const CJxActionList records = recordWhile(d, [&] { pick(list, QStringLiteral("5")); });
  delete list;
  const std::string recorded = "_CHPROP(\"_COLOR\" \"5011:colour 5\" \"\")+selection";
  ASSERT_EQ(describe(records).toStdString(), recorded);
  const QString file = dir.filePath(QStringLiteral("Actions/colour.am"));
  ASSERT_TRUE(CJxActionMacroImpl(CJxString(L"colour"), records).Save(CJxString(file)));
  CJxActionMacroImpl back;
  ASSERT_TRUE(back.Load(CJxString(file)));
  EXPECT_EQ(describe(back.GetActions()).toStdString(), recorded);
}
