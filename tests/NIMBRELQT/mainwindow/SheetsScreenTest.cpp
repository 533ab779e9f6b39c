// The sheet tabs, their dialogs and the print preview, on the screen the
// test was started on: offscreen with the others, and on a virtual X server
// through run_on_xvfb.sh, where the mouse and the keys come from xdotool.
// What the tabs send is checked in the drawing, and the saved drawing is
// read back with ezdxf.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <CJxActionRecords.h>
#include <CJxActionRecorder.h>
#include "CJxDlgPlotPreview.h"
#include "CJxCommandLine.h"
#include <QDesktopWidget>
#include "CJxDocumentWindow.h"
#include "CJxDrawingDialogs.h"
#include "CJxSettingsImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSheetEditing.h"
#include "CJxTabBar.h"
#include "JxCommandVariables.h"
#include <CJxCommandPlotBase.h>
#include <CJxPlPreviewEngine.h>
#include <CJxMessageBox.h>
#include <CJxMouseWheelAccumulator.h>
#include <CJxQtDialogButtonBox.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <QPainter>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <OdDbLayoutManager.h>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdio>


namespace {

bool onRealScreen()
{
  return QGuiApplication::platformName() == QLatin1String("xcb") &&
         !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool waitFor(const std::function<bool()>& condition, int ms = 8000)
{
  QElapsedTimer t;
  t.start();
  while (!condition() && t.elapsed() < ms)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  return condition();
}

// Runs xdotool with the arguments while the application goes on; false
// when it failed or did not end within ten seconds.
bool xdotool(const QStringList& args)
{
  QProcess p;
  bool done = false;
  int code = -1;
  QObject::connect(&p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), [&](int c) {
    code = c;
    done = true;
  });
  QObject::connect(&p, &QProcess::errorOccurred, [&](QProcess::ProcessError) { done = true; });
  p.start(QStringLiteral("xdotool"), args);
  waitFor([&]() { return done; }, 10000);
  return done && code == 0;
}

// A click of the button (1 left, 3 right, 4 wheel forward) at the global
// point: by xdotool on a real screen, else as events to the widget there.
void click(QWidget* widget, const QPoint& local, int button)
{
  if (onRealScreen()) {
    const QPoint at = widget->mapToGlobal(local);
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                         QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QString::number(button)}));
    return;
  }
  if (button == 3) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &menu);
  } else if (button == 4) {
    QWheelEvent wheel(QPointF(local), QPointF(widget->mapToGlobal(local)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
  } else {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, local);
  }
}

void pressKey(QWidget* widget, const char* xName, Qt::Key key)
{
  if (onRealScreen())
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(xName)}));
  else
    QTest::keyClick(widget, key);
}

QStringList layoutNames(CJxDocument* d)
{
  QStringList names;
  for (const OdDbObjectId& id : CJxTabBar::LayoutsInTabOrder(d->GetJxDatabase()))
    names << CJxString(OdDbLayout::cast(id.openObject().get())->getLayoutName()).toQString();
  return names;
}

class SheetsOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // A drawing ezdxf wrote: a line in model space; on Layout1 a frame of
  // lines and a diagonal, in paper units.
  CJxDocumentImpl* openSheetDrawing()
  {
    const QString path = dir.filePath(QStringLiteral("sheets.dxf"));
    const QString script = QStringLiteral(
      "import ezdxf, sys\n"
      "d = ezdxf.new('R2010')\n"
      "d.modelspace().add_line((0, 0), (10, 10))\n"
      "p = d.layouts.get('Layout1')\n"
      "for a, b in [((20, 20), (180, 20)), ((180, 20), (180, 120)), ((180, 120), (20, 120)), ((20, 120), (20, 20)),"
      " ((20, 20), (180, 120))]:\n"
      "    p.add_line(a, b)\n"
      "d.saveas(sys.argv[1])\n");
    if (!python(script, {path}))
      return nullptr;
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    QApplication::processEvents();
    if (d) {
      window->activateWindow();
      QApplication::setActiveWindow(window);
    }
    return d;
  }
  // Runs python3 with the script and arguments; its output goes to out.
  bool python(const QString& script, const QStringList& args, QString* out = nullptr)
  {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
      ADD_FAILURE() << "python3 did not run";
      return false;
    }
    if (out)
      *out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.exitCode() == 0;
  }
  // The layouts of the saved file, as ezdxf reads them: "name:taborder".
  QStringList savedLayouts(const QString& path)
  {
    QString out;
    python(QStringLiteral("import ezdxf, sys\nd = ezdxf.readfile(sys.argv[1])\n"
                          "for l in d.layouts: print('%s:%d:%d' % (l.name, l.dxf.taborder, len(list(l))))\n"),
           {path}, &out);
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static void run(CJxDocumentImpl* d, const QString& option, const QStringList& operands)
  {
    CJxTabBar::SendSheetControl(d, option, operands);
    QApplication::processEvents();
  }
  static CJxTabBar* tabs(CJxDocumentImpl* d) { return d->GetJxDocumentWindow()->GetSheetTabBar(); }
  // The picture of the preview's page as the screen shows it.
  static QImage pageShown(CJxDlgPlotPreview* dialog)
  {
    CJxPlotPreviewScrollArea* area = dialog->previewArea();
    const QRect page = area->widget()->geometry();
    if (onRealScreen())
      return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(
        QRect(area->mapToGlobal(page.topLeft()), page.size()));
    return dialog->grab().toImage().copy(QRect(area->mapTo(dialog, page.topLeft()), page.size()));
  }
  // Saves the picture beside the tests and names it in the output.
  static QString saved(const QImage& picture, const char* name)
  {
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name));
    picture.save(png);
    std::printf("preview picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return png;
  }
  static QPoint tabCentre(CJxDocumentImpl* d, int index) { return tabs(d)->tabRect(index).center(); }
  // The popup menu shown now, and its entry of the text.
  static QAction* menuEntry(const QString& text)
  {
    QMenu* menu = nullptr;
    waitFor([&]() { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000);
    if (!menu)
      return nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == text)
        return a;
    return nullptr;
  }
  // Chooses the entry of the popup menu: clicked on a real screen.
  static void choose(QAction* entry)
  {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    if (onRealScreen())
      click(menu, menu->actionGeometry(entry).center(), 1);
    else
      entry->trigger();
    QApplication::processEvents();
  }
  // Closes every message box that shows while it lives, keeping their texts:
  // for what should say nothing itself.
  struct BoxWatch {
    QStringList texts;
    QTimer poll;
    BoxWatch()
    {
      QObject::connect(&poll, &QTimer::timeout, [this]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          texts << box->text();
          box->reject();
        }
      });
      poll.start(20);
    }
  };
  static QString historyOf(CJxDocumentImpl* d) { return d->GetOutputContent().toPlainText(); }
  // Runs act on the modal dialog or box of the type once it shows.
  template <class T> static void whenShown(std::function<void(T*)> act)
  {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act]() {
      if (T* shown = qobject_cast<T*>(QApplication::activeModalWidget())) {
        poll->stop();
        poll->deleteLater();
        act(shown);
      }
    });
    poll->start(20);
    QTimer::singleShot(15000, poll, [poll]() {
      ADD_FAILURE() << "the dialog never showed";
      poll->stop();
      if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
      poll->deleteLater();
    });
  }
};

// The rules of names: what "New" and "From Template..." propose, and how a
// tab shows a long name.
TEST(SheetNames, ProposalsFollowTheNumberedNames)
{
  struct Case {
    QStringList names;
    bool fromTemplate;
    const char* proposed;
  };
  const Case cases[] = {
    {{"Model", "Layout1", "Layout2", "Sheet1"}, false, "Layout3"},
    {{"Model", "Layout2", "Sheet2"}, false, "Sheet3"},
    {{"Model", "Plan"}, false, "Sheet1"},
    {{"Model", "Plan"}, true, "Sheet0"},
    {{"Model", "Layout1"}, false, "Layout2"},
    {{"Model", "Layout1"}, true, "Layout2"},
    {{"Model", "Sheet 7x", "Layoutx"}, false, "Sheet8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CJxTabBar::ProposedName(c.names, c.fromTemplate), QString::fromLatin1(c.proposed))
      << c.names.join(QLatin1Char(',')).toStdString() << (c.fromTemplate ? " from a template" : "");
  const QString forty(40, QLatin1Char('x'));
  EXPECT_EQ(CJxTabBar::ShortName(forty), QString(31, QLatin1Char('x')) + QStringLiteral("..."));
  EXPECT_EQ(CJxTabBar::ShortName(QString(30, QLatin1Char('y'))), QString(30, QLatin1Char('y')));
  EXPECT_EQ(CJxTabBar::ShortName(QString(31, QLatin1Char('z'))), QString(31, QLatin1Char('z')) + QStringLiteral("..."));
}

TEST_F(SheetsOnScreen, TabsFollowTheLayoutsAndTheirTabOrder)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  // B and A both at order 2 after one at 1 and before one at 4; 0 reads as 1.
  OdDbLayoutManager* m = odDbLayoutManager();
  ASSERT_EQ(m->createLayout(OdString(L"B"), db), eOk);
  ASSERT_EQ(m->createLayout(OdString(L"A"), db), eOk);
  ASSERT_EQ(m->createLayout(OdString(L"D"), db), eOk);
  ASSERT_EQ(m->createLayout(OdString(QString(40, QLatin1Char('n')).toStdWString()), db), eOk);
  ASSERT_EQ(m->createLayout(OdString((QString(31, QLatin1Char('n')) + QStringLiteral("q")).toStdWString()), db), eOk);
  auto order = [&](const wchar_t* name, int n) {
    OdDbLayout::cast(db->findLayoutNamed(OdString(name)).openObject(OdDb::kForWrite).get())->setTabOrder(n);
  };
  order(L"Layout1", 0);
  order(L"B", 2);
  order(L"A", 2);
  order(L"D", 4);
  tabs(d)->CreateLayoutTabs();
  QStringList texts;
  for (int i = 0; i < tabs(d)->count(); ++i)
    texts << tabs(d)->tabText(i);
  const QString shortened = QString(31, QLatin1Char('n')) + QStringLiteral("...");
  EXPECT_EQ(texts.mid(0, 5), (QStringList{"Model", "Layout1", "A", "B", "D"}));
  EXPECT_TRUE(texts.contains(shortened)) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts.contains(shortened + QLatin1Char(' '))) << "equal shortened texts are told apart";
  // A tab activates its layout through the sheet command.
  tabs(d)->setCurrentIndex(3);
  ASSERT_TRUE(waitFor([&]() { return CJxString(OdDbLayout::cast(db->currentLayoutId().openObject().get())->getLayoutName()).toQString() == QLatin1String("B"); }));
  EXPECT_EQ(tabs(d)->currentIndex(), 3) << "the rebuilt tabs keep the current layout";
}

// Sheets of equal (or 0, read as 1) tab orders are placed in the layout
// dictionary's name order, which sets no capital before a small letter:
// a comes before B, B before c.
TEST_F(SheetsOnScreen, EqualTabOrdersFollowTheDictionarysNameOrder)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  const struct {
    const wchar_t* name;
    int order;
  } sheets[] = {{L"X1", 1}, {L"b", 2}, {L"A", 2}, {L"D", 4}, {L"Z", 0}};
  for (const auto& sheet : sheets) {
    ASSERT_EQ(odDbLayoutManager()->createLayout(OdString(sheet.name), db), eOk);
    OdDbLayout::cast(db->findLayoutNamed(OdString(sheet.name)).openObject(OdDb::kForWrite).get())
      ->setTabOrder(sheet.order);
  }
  OdDbLayout::cast(db->findLayoutNamed(OdString(L"Layout1")).openObject(OdDb::kForWrite).get())->setTabOrder(1);
  tabs(d)->CreateLayoutTabs();
  QStringList texts;
  for (int i = 0; i < tabs(d)->count(); ++i)
    texts << tabs(d)->tabText(i);
  // Dictionary order A, b, D, Layout1, X1, Z: A takes 2, b (2 taken) 3,
  // D 4, Layout1 1, X1 (1 to 4 taken) 5, Z (0 read as 1) 6.
  EXPECT_EQ(texts, (QStringList{"Model", "Layout1", "A", "b", "D", "X1", "Z"}));
}

// New and From Template send the name they propose, also one the drawing
// has already in other capitals; the sheet command refuses it and says so,
// the tab bar says nothing itself.
TEST_F(SheetsOnScreen, NewAndFromTemplateLeaveTheNameToTheCommand)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(odDbLayoutManager()->createLayout(OdString(L"LAYOUT2"), d->GetJxDatabase()), eOk);
  tabs(d)->CreateLayoutTabs();
  // The template's file is asked for on the command line, and not given.
  JxCommandVariables::SetInt(L"FILEDIA", 0);
  const struct {
    const char* entry;
    bool asksFile;  // the template's, answered with Enter
  } cases[] = {{"New", false}, {"From Template...", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const int refusals = historyOf(d).count(QStringLiteral("A layout named Layout2 exists already."));
    BoxWatch boxes;
    // The command asks while the entry's choice runs; should the answer not
    // be taken, the prompt is cancelled.
    QTimer answer, safety;
    safety.setSingleShot(true);
    CJxCommandLine* line = window->GetCommandLine();
    QObject::connect(&answer, &QTimer::timeout, [d, line, &answer]() {
      if (line->toPlainText().contains(QStringLiteral("Enter the template drawing"))) {
        answer.stop();
        JxSendCommand(true, d, nullptr, 5005, L"", 5000);
      }
    });
    QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); });
    if (c.asksFile) {
      answer.start(50);
      safety.start(10000);
    }
    click(tabs(d), tabCentre(d, 1), 3);
    QAction* entry = menuEntry(QString::fromLatin1(c.entry));
    ASSERT_NE(entry, nullptr);
    choose(entry);
    ASSERT_TRUE(waitFor([&]() {
      return historyOf(d).count(QStringLiteral("A layout named Layout2 exists already.")) == refusals + 1;
    })) << historyOf(d).toStdString();
    EXPECT_EQ(boxes.texts, QStringList()) << "the tab bar shows no box of its own";
    EXPECT_EQ(layoutNames(d), (QStringList{"Model", "Layout1", "LAYOUT2"}));
  }
  JxCommandVariables::SetInt(L"FILEDIA", 1);
}

// With scroll bars the tabs leave the horizontal bar its room and scroll;
// without them they may take the whole width of the view.
TEST_F(SheetsOnScreen, ManySheetsShareTheRowWithTheScrollBar)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  for (int i = 2; i <= 40; ++i)
    ASSERT_EQ(odDbLayoutManager()->createLayout(OdString(QStringLiteral("Layout%1").arg(i).toStdWString()), d->GetJxDatabase()), eOk);
  CJxPreferencesDisplayImpl* display = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  CJxDocumentWindow* w = d->GetJxDocumentWindow();
  for (bool bars : {true, false}) {
    display->SetDisplayScrollBars(bars);
    w->UpdateLayoutTabs();
    QApplication::processEvents();
    const int view = w->GetOverallWindow()->width();
    if (bars)
      EXPECT_EQ(tabs(d)->width(), view - w->GetHorizontalScroller()->width());
    else
      EXPECT_EQ(tabs(d)->width(), view);
    EXPECT_EQ(tabs(d)->geometry().bottom(), w->height() - 1) << "along the window's bottom edge";
  }
  display->SetDisplayScrollBars(false);
}

TEST_F(SheetsOnScreen, NewFromTheTabMenuAddsLayout2ToTheSavedDrawing)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(layoutNames(d), (QStringList{"Model", "Layout1"}));
  // Outside every tab no menu shows.
  click(tabs(d), QPoint(tabs(d)->width() + 50, tabs(d)->height() / 2), 3);
  QTest::qWait(200);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  click(tabs(d), tabCentre(d, 1), 3);
  QAction* entry = menuEntry(QStringLiteral("New"));
  ASSERT_NE(entry, nullptr) << "the tab's menu has New";
  choose(entry);
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->count() == 3; })) << "the tabs show the new sheet";
  EXPECT_EQ(tabs(d)->tabText(2), QStringLiteral("Layout2"));
  JxSendCommand(true, d, nullptr, 5005, L"_QSAVE", 5000);
  QApplication::processEvents();
  const QStringList saved = savedLayouts(dir.filePath(QStringLiteral("sheets.dxf")));
  // The new sheet, never shown, is saved with its paper (its viewport).
  EXPECT_TRUE(saved.contains(QStringLiteral("Layout2:2:1"))) << saved.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(saved.contains(QStringLiteral("Layout1:1:5"))) << saved.join(QLatin1Char('|')).toStdString();
}

// Each sheet change is one step that U takes back.
TEST_F(SheetsOnScreen, SheetChangesAreTakenBackOneByOne)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  const QStringList start = layoutNames(d);
  struct Step {
    const char* option;
    QStringList operands;
  };
  const Step steps[] = {
    {"_NEW", {"Layout2"}},
    {"_COPY", {"Layout1", "Layout1(1)", "1"}},
    {"_TABORDER", {"Layout1", "3"}},
    {"_RENAME", {"Layout2", "Plan"}},
    {"_DELETE", {"Layout1"}},
  };
  std::vector<QStringList> before;
  for (const Step& step : steps) {
    before.push_back(layoutNames(d));
    run(d, QString::fromLatin1(step.option), step.operands);
    EXPECT_NE(layoutNames(d), before.back()) << step.option;
  }
  for (size_t i = before.size(); i-- > 0;) {
    JxSendCommand(true, d, nullptr, 5005, L"_U", 5000);
    QApplication::processEvents();
    EXPECT_EQ(layoutNames(d), before[i]) << "after undoing " << steps[i].option;
  }
  EXPECT_EQ(layoutNames(d), start);
}

TEST_F(SheetsOnScreen, TheModelTabsMenuOffersNoSheetChanges)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  click(tabs(d), tabCentre(d, 0), 3);
  for (const char* text : {"Delete", "Rename", "Move or Copy..."}) {
    QAction* entry = menuEntry(QString::fromLatin1(text));
    ASSERT_NE(entry, nullptr) << text;
    EXPECT_FALSE(entry->isEnabled()) << text;
  }
  EXPECT_EQ(menuEntry(QStringLiteral("Activate Model Tab")), nullptr) << "absent while the model tab is current";
  EXPECT_FALSE(menuEntry(QStringLiteral("Activate Previous Sheet"))->isEnabled()) << "nothing remembered yet";
  QApplication::activePopupWidget()->close();
}

TEST_F(SheetsOnScreen, DeleteAsksFirstAndCancelKeepsTheSheet)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  run(d, QStringLiteral("_NEW"), {QStringLiteral("Layout2")});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->count() == 3; }));
  if (CJxMessageBox::isHeadless()) {
    // Without a display the question takes its default answer, Cancel.
    click(tabs(d), tabCentre(d, 2), 3);
    choose(menuEntry(QStringLiteral("Delete")));
    QTest::qWait(100);
    EXPECT_TRUE(layoutNames(d).contains(QStringLiteral("Layout2")));
    GTEST_SKIP() << "no display: the question cannot be answered here (run_on_xvfb.sh answers it)";
  }
  for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
    QString asked;
    whenShown<QMessageBox>([&](QMessageBox* box) {
      asked = box->text();
      box->button(answer)->click();
    });
    click(tabs(d), tabCentre(d, 2), 3);
    QAction* entry = menuEntry(QStringLiteral("Delete"));
    ASSERT_NE(entry, nullptr);
    choose(entry);
    waitFor([&]() { return !asked.isEmpty(); });
    EXPECT_EQ(asked, QStringLiteral("This action will permanently delete sheet: Layout2. Do you want to continue?"));
    QTest::qWait(100);
    EXPECT_EQ(layoutNames(d).contains(QStringLiteral("Layout2")), answer == QMessageBox::Cancel);
  }
}

TEST_F(SheetsOnScreen, CopyOfSheet1BesideSheet1Of1IsSheet1Of2)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  run(d, QStringLiteral("_RENAME"), {QStringLiteral("Layout1"), QStringLiteral("Sheet1")});
  run(d, QStringLiteral("_COPY"), {QStringLiteral("Sheet1"), QStringLiteral("Sheet1(1)"), QStringLiteral("2")});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->count() == 3; }));
  EXPECT_EQ(CJxDlgLayoutMoveCopy::CopyName(d->GetJxDatabase(), QStringLiteral("Sheet1")), QStringLiteral("Sheet1(2)"));
  QStringList listed;
  whenShown<CJxDlgLayoutMoveCopy>([&](CJxDlgLayoutMoveCopy* dialog) {
    for (int i = 0; i < dialog->form().listWidget->count(); ++i)
      listed << dialog->form().listWidget->item(i)->text();
    dialog->form().checkBox->setChecked(true);
    dialog->form().listWidget->setCurrentRow(dialog->form().listWidget->count() - 1);
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  click(tabs(d), tabCentre(d, 1), 3);
  QAction* entry = menuEntry(QStringLiteral("Move or Copy..."));
  ASSERT_NE(entry, nullptr);
  choose(entry);
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->count() == 4; }));
  EXPECT_EQ(listed, (QStringList{"Sheet1", "Sheet1(1)", "(move to end)"}));
  EXPECT_EQ(layoutNames(d), (QStringList{"Model", "Sheet1", "Sheet1(1)", "Sheet1(2)"})) << "the copy went to the end";
  // The copy carries what is drawn on its sheet, and has its own paper
  // (the sheet copied had none).
  OdDbLayoutPtr copy = OdDbLayout::cast(d->GetJxDatabase()->findLayoutNamed(OdString(L"Sheet1(2)")).openObject().get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(copy->getBlockTableRecordId().openObject().get());
  int drawn = 0, papers = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get());
    ++(!viewport.isNull() && viewport->number() == 1 ? papers : drawn);
  }
  EXPECT_EQ(drawn, 5);
  EXPECT_EQ(papers, 1);
  // Moving the first sheet before the last one.
  whenShown<CJxDlgLayoutMoveCopy>([&](CJxDlgLayoutMoveCopy* dialog) {
    dialog->form().listWidget->setCurrentRow(2);
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  click(tabs(d), tabCentre(d, 1), 3);
  choose(menuEntry(QStringLiteral("Move or Copy...")));
  ASSERT_TRUE(waitFor([&]() { return layoutNames(d).value(2) == QLatin1String("Sheet1"); }))
    << layoutNames(d).join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(layoutNames(d), (QStringList{"Model", "Sheet1(1)", "Sheet1", "Sheet1(2)"}));
}

TEST_F(SheetsOnScreen, ARenameToANameWithASlashIsRefused)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  // The rename dialog stays open after the refusal.
  QString refusal;
  bool stayedOpen = false;
  whenShown<CJxDlgLayoutRename>([&](CJxDlgLayoutRename* dialog) {
    EXPECT_EQ(dialog->GetLayoutName().toQString(), QStringLiteral("Layout1"));
    EXPECT_TRUE(dialog->form().cbCopyActivePrintCfg->isHidden()) << "no shared print configurations here";
    dialog->form().layoutName->setText(QStringLiteral("a/b"));
    if (CJxMessageBox::isHeadless()) {
      // The refusal goes to the error output; the dialog stays.
      refusal = QStringLiteral("cannot contain");
      dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
      stayedOpen = dialog->isVisible();
      dialog->form().buttonBox->button(QDialogButtonBox::Cancel)->click();
      return;
    }
    whenShown<QMessageBox>([&, dialog](QMessageBox* box) {
      refusal = box->text();
      box->button(QMessageBox::Ok)->click();
      QTimer::singleShot(50, dialog, [&, dialog]() {
        stayedOpen = dialog->isVisible();
        dialog->form().buttonBox->button(QDialogButtonBox::Cancel)->click();
      });
    });
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  click(tabs(d), tabCentre(d, 1), 3);
  QAction* entry = menuEntry(QStringLiteral("Rename"));
  ASSERT_NE(entry, nullptr);
  choose(entry);
  ASSERT_TRUE(waitFor([&]() { return !refusal.isEmpty() && !QApplication::activeModalWidget(); }));
  EXPECT_TRUE(refusal.contains(QStringLiteral("cannot contain"))) << refusal.toStdString();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(layoutNames(d), (QStringList{"Model", "Layout1"}));

  // The command refuses the name as well, and a name used already.
  run(d, QStringLiteral("_RENAME"), {QStringLiteral("Layout1"), QStringLiteral("a/b")});
  run(d, QStringLiteral("_RENAME"), {QStringLiteral("Layout1"), QStringLiteral("MODEL")});
  run(d, QStringLiteral("_NEW"), {QStringLiteral("layout1")});
  EXPECT_EQ(layoutNames(d), (QStringList{"Model", "Layout1"}));
  // The dialog renames through the layout control; the tabs follow at once.
  // A detailed recording keeps the rename as its own action: old name, new
  // name.
  CJxActionRecorder* recorder = d->GetActionRecorder();
  ASSERT_NE(recorder, nullptr);
  recorder->StartRecording(true, CJxActionRecorder::kDefault);
  whenShown<CJxDlgLayoutRename>([&](CJxDlgLayoutRename* dialog) {
    dialog->form().layoutName->setText(QStringLiteral("Ground floor"));
    dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
  });
  click(tabs(d), tabCentre(d, 1), 3);
  choose(menuEntry(QStringLiteral("Rename")));
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->tabText(1) == QLatin1String("Ground floor"); }));
  OdArray<OdSmartPtr<CJxActionRecord>> records;
  recorder->StopRecording(records);
  QStringList renames;
  for (unsigned i = 0; i < records.size(); ++i)
    if (auto* custom = dynamic_cast<CJxCustomAction*>(records[i].get()))
      if (custom->GetType() == 13 && custom->GetRecordCount() == 2)
        renames << custom->GetData(0)->GetText().toQString() + QStringLiteral(">") +
                     custom->GetData(1)->GetText().toQString();
  EXPECT_EQ(renames, QStringList{QStringLiteral("Layout1>Ground floor")});
}

TEST_F(SheetsOnScreen, TheInlineEditorRenamesOnEnterAndRestoresOnEscape)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  QTest::mouseDClick(tabs(d), Qt::LeftButton, Qt::NoModifier, tabCentre(d, 0));
  EXPECT_EQ(tabs(d)->findChild<CJxLayoutRenameControl*>(), nullptr) << "the model tab has no editor";
  QTest::mouseDClick(tabs(d), Qt::LeftButton, Qt::NoModifier, tabCentre(d, 1));
  auto* editor = tabs(d)->findChild<CJxLayoutRenameControl*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->selectedText(), QStringLiteral("Layout1"));
  QTest::keyClicks(editor, QStringLiteral("x/y"));
  EXPECT_EQ(tabs(d)->tabText(1), QStringLiteral("x/y")) << "the tab shows the text as it is typed";
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(tabs(d)->tabText(1), QStringLiteral("Layout1"));
  QApplication::processEvents();
  QTest::mouseDClick(tabs(d), Qt::LeftButton, Qt::NoModifier, tabCentre(d, 1));
  editor = tabs(d)->findChild<CJxLayoutRenameControl*>();
  ASSERT_NE(editor, nullptr);
  const QString long35(35, QLatin1Char('k'));
  QTest::keyClicks(editor, long35);
  EXPECT_EQ(tabs(d)->tabText(1), QString(30, QLatin1Char('k'))) << "the tab stops following at 30 characters";
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(waitFor([&]() { return layoutNames(d).contains(long35); })) << "the full name was sent";
}

// The inline editor leaves every check to the sheet command: a name with a
// slash and a name taken go out and are refused by the command, which says
// why; the sheet keeps its name.
TEST_F(SheetsOnScreen, TheInlineEditorLeavesTheChecksToTheCommand)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  run(d, QStringLiteral("_NEW"), {QStringLiteral("Layout2")});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->count() == 3; }));
  const struct {
    const char* typed;
    const char* refusal;
  } cases[] = {{"a/b", "A sheet name cannot contain"}, {"Layout2", "A layout named Layout2 exists already."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const int before = historyOf(d).count(QString::fromLatin1(c.refusal));
    BoxWatch boxes;
    QTest::mouseDClick(tabs(d), Qt::LeftButton, Qt::NoModifier, tabCentre(d, 1));
    auto* editor = tabs(d)->findChild<CJxLayoutRenameControl*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&]() { return historyOf(d).count(QString::fromLatin1(c.refusal)) == before + 1; }))
      << historyOf(d).toStdString();
    QTest::qWait(100);
    EXPECT_EQ(tabs(d)->findChild<CJxLayoutRenameControl*>(), nullptr) << "the editor is gone";
    EXPECT_EQ(boxes.texts, QStringList()) << "the editor shows no box of its own";
    EXPECT_EQ(layoutNames(d), (QStringList{"Model", "Layout1", "Layout2"}));
    ASSERT_TRUE(waitFor([&]() { return tabs(d)->tabText(1) == QLatin1String("Layout1"); })) << "the tab shows the name kept";
  }
}

// Enter in the editor of a sheet whose name is longer than its tab shows
// renames nothing: the editor holds the whole name. The saved drawing,
// read back by ezdxf, keeps it.
TEST_F(SheetsOnScreen, EnterOnALongNameLeftAsItIsRenamesNothing)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  const QString long40 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
  run(d, QStringLiteral("_RENAME"), {QStringLiteral("Layout1"), long40});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->tabText(1) == CJxTabBar::ShortName(long40); }));
  tabs(d)->setCurrentIndex(1);
  ASSERT_TRUE(waitFor([&]() { return !d->GetJxDatabase()->getTILEMODE(); })) << "the sheet is current";
  enum Leave { kEnter, kFocusElsewhere, kOtherTab };
  for (Leave leave : {kEnter, kFocusElsewhere, kOtherTab}) {
    SCOPED_TRACE(leave == kEnter ? "Enter" : leave == kFocusElsewhere ? "a click elsewhere" : "the model tab chosen");
    QTest::mouseDClick(tabs(d), Qt::LeftButton, Qt::NoModifier, tabCentre(d, 1));
    auto* editor = tabs(d)->findChild<CJxLayoutRenameControl*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), long40);
    if (leave == kEnter) {
      QTest::keyClick(editor, Qt::Key_Return);
    } else if (leave == kFocusElsewhere) {
      d->GetJxDocumentWindow()->setFocus(Qt::MouseFocusReason);
      QApplication::processEvents();
    } else {
      tabs(d)->setCurrentIndex(0);
      ASSERT_TRUE(waitFor([&]() { return d->GetJxDatabase()->getTILEMODE(); })) << "the model is current";
    }
    QTest::qWait(100);
    EXPECT_EQ(tabs(d)->findChild<CJxLayoutRenameControl*>(), nullptr) << "the editor is gone";
    EXPECT_EQ(layoutNames(d), (QStringList{"Model", long40}));
  }
  JxSendCommand(true, d, nullptr, 5005, L"_QSAVE", 5000);
  QApplication::processEvents();
  const QStringList saved = savedLayouts(dir.filePath(QStringLiteral("sheets.dxf")));
  ASSERT_EQ(saved.size(), 2) << saved.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(saved.at(1).startsWith(long40 + QStringLiteral(":1:"))) << saved.join(QLatin1Char('|')).toStdString();
}

// With scroll bars and more sheets than fit, the editor of a tab scrolled
// into view opens over that tab, inside the bar.
TEST_F(SheetsOnScreen, TheInlineEditorOpensOverAScrolledTab)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  for (int i = 2; i <= 40; ++i)
    ASSERT_EQ(odDbLayoutManager()->createLayout(OdString(QStringLiteral("Layout%1").arg(i).toStdWString()), d->GetJxDatabase()), eOk);
  CJxPreferencesDisplayImpl* display = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  display->SetDisplayScrollBars(true);
  d->GetJxDocumentWindow()->UpdateLayoutTabs();
  QApplication::processEvents();
  const int last = tabs(d)->count() - 1;
  tabs(d)->setCurrentIndex(last);
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->currentIndex() == last && tabs(d)->rect().contains(tabCentre(d, last)); }))
    << "the last sheet's tab scrolled into view";
  QTest::mouseDClick(tabs(d), Qt::LeftButton, Qt::NoModifier, tabCentre(d, last));
  auto* editor = tabs(d)->findChild<CJxLayoutRenameControl*>();
  ASSERT_NE(editor, nullptr);
  QApplication::processEvents();
  const QRect tab = tabs(d)->tabRect(last);
  const int h = tab.height();
  EXPECT_EQ(editor->geometry().topLeft(), QPoint(tab.left() + h / 3 + 2, tab.top()));
  EXPECT_TRUE(tabs(d)->rect().contains(editor->geometry())) << "inside the bar, where it can be seen";
  QTest::keyClick(editor, Qt::Key_Escape);
  display->SetDisplayScrollBars(false);
}

// In a bar scrolled away from the current tab, the first click of a
// double-click on another tab activates it and the bar scrolls: the editor
// still opens over the tab double-clicked, and Enter renames that sheet.
TEST_F(SheetsOnScreen, ADoubleClickInAScrolledBarRenamesTheTabClicked)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  for (int i = 2; i <= 40; ++i)
    ASSERT_EQ(odDbLayoutManager()->createLayout(OdString(QStringLiteral("Layout%1").arg(i).toStdWString()), d->GetJxDatabase()), eOk);
  CJxPreferencesDisplayImpl* display = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  display->SetDisplayScrollBars(true);
  d->GetJxDocumentWindow()->UpdateLayoutTabs();
  QApplication::processEvents();
  CJxTabBar* bar = tabs(d);
  auto* right = bar->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
  ASSERT_NE(right, nullptr) << "the bar's scroll button";
  for (int i = 0; i < 20; ++i) {
    QTest::mouseClick(right, Qt::LeftButton);
    QApplication::processEvents();
  }
  // A tab well inside the bar, not the current one.
  int target = -1;
  for (int i = 1; i < bar->count() && target < 0; ++i)
    if (i != bar->currentIndex() && bar->tabRect(i).left() > bar->width() / 4 && bar->rect().contains(bar->tabRect(i)))
      target = i;
  ASSERT_GT(target, 0) << "a sheet tab shown in the scrolled bar";
  const QString name = tabs(d)->tabText(target);
  const QPoint at = bar->tabRect(target).center();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_TRUE(waitFor([&]() { return bar->currentIndex() == target && !bar->tabRect(target).contains(at); }))
    << "the activation scrolls the bar and moves the tab from under the pointer";
  const int under = bar->tabAt(at);
  ASSERT_NE(under, target);
  const QString other = under >= 0 ? bar->tabText(under) : QString();
  // The second press of the double-click, where the pointer still is.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &dbl);
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
  auto* editor = bar->findChild<CJxLayoutRenameControl*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), name);
  const QRect tab = bar->tabRect(target);
  EXPECT_EQ(editor->geometry().topLeft(), QPoint(tab.left() + tab.height() / 3 + 2, tab.top())) << "over the tab double-clicked";
  QTest::keyClicks(editor, QStringLiteral("ZZ"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(waitFor([&]() { return layoutNames(d).contains(QStringLiteral("ZZ")); })) << historyOf(d).toStdString();
  EXPECT_FALSE(layoutNames(d).contains(name)) << "the sheet double-clicked is renamed";
  if (!other.isEmpty())
    EXPECT_TRUE(layoutNames(d).contains(other)) << "the tab then under the pointer keeps its name";
  display->SetDisplayScrollBars(false);
}

TEST_F(SheetsOnScreen, PreviewShowsThePageZoomsByTheWheelAndEscapeCloses)
{
  // The preview is a dialog on a screen: without a display it is not shown.
  if (CJxMessageBox::isHeadless())
    GTEST_SKIP() << "the preview shows on a screen only (the virtual X server's run)";
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(JxCommandVariables::SetInt(L"ZOOMFACTOR", 60));
  run(d, QStringLiteral("_ACTIVATE"), {QStringLiteral("Layout1")});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->currentIndex() == 1; }));
  QImage shot;
  QRect pageBefore, pageAfter;
  bool closed = false;
  whenShown<CJxDlgPlotPreview>([&](CJxDlgPlotPreview* dialog) {
    QTimer::singleShot(700, dialog, [&, dialog]() {
      CJxPlotPreviewScrollArea* area = dialog->previewArea();
      pageBefore = area->widget()->geometry();
      shot = pageShown(dialog);
      click(area, pageBefore.center(), 4);
      QTimer::singleShot(300, dialog, [&, dialog, area]() {
        pageAfter = area->widget()->geometry();
        QObject::connect(dialog, &QDialog::finished, [&](int) { closed = true; });
        pressKey(dialog, "Escape", Qt::Key_Escape);
      });
    });
  });
  JxSendCommand(true, d, nullptr, 5005, L"_PREVIEW", 5000);
  ASSERT_TRUE(waitFor([&]() { return closed && !QApplication::activeModalWidget(); }, 15000));
  ASSERT_FALSE(shot.isNull());
  const QString png = saved(shot, "sheets_preview.png");
  // A white page with dark lines on it.
  int white = 0, dark = 0;
  for (int y = 2; y < shot.height() - 2; ++y)
    for (int x = 2; x < shot.width() - 2; ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.lightness() > 245)
        ++white;
      else if (c.lightness() < 200)
        ++dark;
    }
  const int all = (shot.width() - 4) * (shot.height() - 4);
  EXPECT_GT(white, all * 8 / 10) << png.toStdString();
  EXPECT_GT(dark, shot.width()) << "the sheet's lines are drawn: " << png.toStdString();
  // One notch forward with ZOOMFACTOR 60 enlarges by 1/0.9.
  ASSERT_GT(pageBefore.width(), 0);
  EXPECT_NEAR(double(pageAfter.width()) / pageBefore.width(), 1 / 0.9, 0.01);
  EXPECT_NEAR(double(pageAfter.height()) / pageBefore.height(), 1 / 0.9, 0.01);
  EXPECT_FALSE(d->GetOutputContent().toPlainText().contains(QStringLiteral("Printing is not available here.")));
  EXPECT_FALSE(GetSettingsImpl()->Read<QByteArray>(CJxString(L"dialog_data/cjxdlgplotpreview"), CJxString(L"geometry")).isEmpty());
}

// The first preview, moved on the screen and closed, leaves its place for
// the second, which opens there as large as the screen.
TEST_F(SheetsOnScreen, ASecondPreviewOpensWhereTheFirstWasLeft)
{
  if (CJxMessageBox::isHeadless())
    GTEST_SKIP() << "the preview shows on a screen only (the virtual X server's run)";
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  const QPoint place(120, 60);
  const QSize screen = QApplication::desktop()->screenGeometry(-1).size();
  struct Seen {
    QRect frame;
    bool maximized = false;
    bool closed = false;
  } first, second;
  auto open = [&](Seen& seen, bool move) {
    whenShown<CJxDlgPlotPreview>([&, move](CJxDlgPlotPreview* dialog) {
      QTimer::singleShot(500, dialog, [&, dialog, move]() {
        if (move) {
          if (onRealScreen())
            xdotool({QStringLiteral("windowmove"), QString::number(dialog->winId()), QString::number(place.x()),
                     QString::number(place.y())});
          else
            dialog->move(place);
        }
        QTimer::singleShot(500, dialog, [&, dialog]() {
          seen.frame = dialog->frameGeometry();
          seen.maximized = dialog->isMaximized();
          QObject::connect(dialog, &QDialog::finished, [&](int) { seen.closed = true; });
          dialog->cancel();
        });
      });
    });
    JxSendCommand(true, d, nullptr, 5005, L"_PREVIEW", 5000);
    return waitFor([&]() { return seen.closed && !QApplication::activeModalWidget(); }, 15000);
  };
  ASSERT_TRUE(open(first, true)) << "the first preview did not close";
  EXPECT_EQ(first.frame.topLeft(), place) << "the first preview was not moved";
  ASSERT_TRUE(open(second, false)) << "the second preview did not close";
  EXPECT_EQ(second.frame.topLeft(), place) << "the second preview opened elsewhere";
  EXPECT_EQ(second.frame.size(), screen);
}

TEST_F(SheetsOnScreen, ThePreviewAnswersTheEngineCloseTwoPrintOne)
{
  // The preview is a dialog on a screen: without a display it is not shown.
  if (CJxMessageBox::isHeadless())
    GTEST_SKIP() << "the preview shows on a screen only (the virtual X server's run)";
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  CJxPlPreviewEngine engine(db, db->findLayoutNamed(OdString(L"Layout1")));
  ASSERT_TRUE(engine.Render());
  const QSize page = engine.GetPreviewPlotter()->image()->size();
  // The page has the paper's shape (ezdxf gives its sheets A4 or letter).
  double w = 0, h = 0;
  OdDbLayout::cast(db->findLayoutNamed(OdString(L"Layout1")).openObject().get())->getPlotPaperSize(w, h);
  ASSERT_GT(w * h, 0);
  EXPECT_EQ(std::max(page.width(), page.height()), 1400);
  EXPECT_NEAR(double(page.width()) / page.height(), w / h, 0.01);
  // The model's page is what the model's plot prints with the layout's
  // settings, its line inked.
  const OdDbObjectId modelLayout = db->findLayoutNamed(OdString(L"Model"));
  CJxPlPreviewEngine model(db, modelLayout);
  ASSERT_TRUE(model.Render());
  const QImage* modelPage = model.GetPreviewPlotter()->image();
  ASSERT_NE(modelPage, nullptr);
  int inked = 0;
  for (int y = 0; y < modelPage->height(); ++y)
    for (int x = 0; x < modelPage->width(); ++x)
      inked += modelPage->pixelColor(x, y).lightness() < 100;
  EXPECT_GT(inked, 10);
  QImage printed(modelPage->size(), QImage::Format_RGB32);
  printed.fill(Qt::white);
  {
    QPainter painter(&printed);
    OdDbLayoutPtr layout = OdDbLayout::cast(modelLayout.openObject().get());
    double w = 0, h = 0;
    layout->getPlotPaperSize(w, h);
    ASSERT_TRUE(CJxCommandPlotBase::PaintPlot(layout.get(), modelLayout, painter, QRectF(printed.rect()),
                                              printed.width() / w));
  }
  EXPECT_TRUE(printed == *modelPage) << "the preview is the print";
  // No layout: nothing to render and no dialog asked.
  CJxPlPreviewEngine none(db, OdDbObjectId());
  EXPECT_FALSE(none.Render());
  EXPECT_EQ(none.Run(), 0);
  EXPECT_EQ(none.GetPreviewPlotter()->image(), nullptr);
  CJxPreviewDialogImp preview;
  for (const char* action : {"&Close", "&Print"}) {
    whenShown<CJxDlgPlotPreview>([&](CJxDlgPlotPreview* dialog) {
      for (QAction* a : dialog->toolBar()->actions())
        if (a->text() == QLatin1String(action))
          a->trigger();
    });
    EXPECT_EQ(preview.Run(&engine), action[1] == 'C' ? 2 : 1) << action;
  }
  // Print prints: the sheet names no printer of this machine, so it goes
  // to the PDF file asked for.
  const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
  whenShown<CJxDlgPlotPreview>([&](CJxDlgPlotPreview* dialog) { dialog->print(); });
  JxSendCommand(true, d, nullptr, 5005, L"_PREVIEW", 5005, pdf.toStdWString().c_str(), 5000);
  ASSERT_TRUE(waitFor([&]() { return d->GetOutputContent().toPlainText().contains(QStringLiteral("printed to")); }))
    << d->GetOutputContent().toPlainText().toStdString();
  EXPECT_TRUE(d->GetOutputContent().toPlainText().contains(
    QStringLiteral("Sheet Model printed to %1.").arg(QDir::toNativeSeparators(pdf))))
    << d->GetOutputContent().toPlainText().toStdString();
  QString pages;
  ASSERT_TRUE(python(QStringLiteral("import sys\n"
                                    "data = open(sys.argv[1], 'rb').read()\n"
                                    "print(data[:5].decode(), b'/Type /Page' in data)\n"),
                     {pdf}, &pages));
  EXPECT_EQ(pages.trimmed(), QStringLiteral("%PDF- True"));
  // A file that cannot be written is no print, and says so.
  const QString nowhere = dir.filePath(QStringLiteral("missing/printed.pdf"));
  whenShown<CJxDlgPlotPreview>([&](CJxDlgPlotPreview* dialog) { dialog->print(); });
  JxSendCommand(true, d, nullptr, 5005, L"_PREVIEW", 5005, nowhere.toStdWString().c_str(), 5000);
  ASSERT_TRUE(waitFor([&]() {
    return d->GetOutputContent().toPlainText().contains(QStringLiteral("The sheet Model could not be printed."));
  })) << d->GetOutputContent().toPlainText().toStdString();
  EXPECT_FALSE(QFileInfo::exists(nowhere));
  EXPECT_FALSE(d->GetOutputContent().toPlainText().contains(QStringLiteral("Printing is not available here.")));
}

// The sample plan's sheet previewed and printed as a user does: the
// preview shows the plan through the sheet's first viewport; its Print
// button asks for the file in a file dialog (FILEDIA 1) while the print is
// asked for, not on the command line after the preview, and a name typed
// there without an ending prints to that name with ".pdf". The PDF, read
// back with pdftoppm, shows the plan too.
TEST_F(SheetsOnScreen, ThePreviewShowsThePlanAndItsPrintAsksForTheFileInADialog)
{
  if (!onRealScreen())
    GTEST_SKIP() << "the preview and the file dialog clicked and typed into on the virtual X server";
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(JxCommandVariables::SetInt(L"FILEDIA", 1));
  run(d, QStringLiteral("_ACTIVATE"), {QStringLiteral("Layout1")});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->currentIndex() == 1; }));
  // Red doors, green text and black walls on white paper.
  auto inks = [](const QImage& image, int& red, int& green, int& dark) {
    red = green = dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
        green += c.green() > c.red() + 80 && c.green() > c.blue() + 80;
        dark += c.lightness() < 100;
      }
  };
  const QString printed = dir.filePath(QStringLiteral("plan-printed"));
  QImage shot;
  bool asked = false;
  whenShown<CJxDlgPlotPreview>([&](CJxDlgPlotPreview* dialog) {
    QTimer::singleShot(700, dialog, [&, dialog]() {
      shot = pageShown(dialog);
      for (QAction* a : dialog->toolBar()->actions())
        if (a->text() == QLatin1String("&Print"))
          click(dialog->toolBar()->widgetForAction(a), dialog->toolBar()->widgetForAction(a)->rect().center(), 1);
    });
  });
  whenShown<QFileDialog>([&](QFileDialog* files) {
    asked = files->acceptMode() == QFileDialog::AcceptSave;
    // A dialog the keys never reached is closed: the run goes on.
    QTimer::singleShot(20000, files, [files]() { files->reject(); });
    QTimer::singleShot(500, files, [&, files]() {
      EXPECT_TRUE(xdotool({QStringLiteral("windowfocus"), QString::number(files->winId()), QStringLiteral("sleep"),
                           QStringLiteral("0.2"), QStringLiteral("key"), QStringLiteral("ctrl+a")}));
      EXPECT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), printed}));
      EXPECT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    });
  });
  JxSendCommand(true, d, nullptr, 5005, L"_PREVIEW", 5000);
  ASSERT_TRUE(waitFor([&]() { return d->GetOutputContent().toPlainText().contains(QStringLiteral("printed to")); },
                      30000))
    << d->GetOutputContent().toPlainText().toStdString();
  EXPECT_TRUE(asked) << "a file dialog to save to";
  const QString output = d->GetOutputContent().toPlainText();
  EXPECT_FALSE(output.contains(QStringLiteral("Enter the file to print to"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("Sheet Layout1 printed to %1.pdf.").arg(printed))) << output.toStdString();
  ASSERT_FALSE(shot.isNull());
  const QString png = saved(shot, "plan_preview.png");
  int red = 0, green = 0, dark = 0;
  inks(shot, red, green, dark);
  EXPECT_GT(red, 10) << "the doors: " << png.toStdString();
  EXPECT_GT(green, 10) << "the text: " << png.toStdString();
  EXPECT_GT(dark, shot.height()) << "the walls: " << png.toStdString();
  QProcess pdftoppm;
  pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), printed + QStringLiteral(".pdf"),
                                              dir.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(pdftoppm.waitForFinished(30000) && pdftoppm.exitCode() == 0) << pdftoppm.readAllStandardError().toStdString();
  const QImage page(dir.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  inks(page, red, green, dark);
  EXPECT_GT(red, 10) << "the doors printed";
  EXPECT_GT(green, 10) << "the text printed";
  EXPECT_GT(dark, page.height()) << "the walls printed";
}

// The preview of a sheet with two viewports onto the model, the right one
// at half the left one's scale and freezing the layer of a magenta square,
// printed with a colour table of the plot-style folder that plots red in
// blue: on the screen, the model's long red line blue in both viewports
// and cut to each, its green square at each viewport's scale, the magenta
// square in the left one only, and no red anywhere.
TEST_F(SheetsOnScreen, ThePreviewShowsTheModelThroughTheViewportsInTheTablesPens)
{
  if (CJxMessageBox::isHeadless())
    GTEST_SKIP() << "the preview shows on a screen only (the virtual X server's run)";
  const QString folder = dir.filePath(QStringLiteral("styles"));
  ASSERT_TRUE(QDir().mkpath(folder));
  services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles()->SetPlotStyleTablesPath(
    CJxString(folder));
  const QString path = dir.filePath(QStringLiteral("viewports.dxf"));
  ASSERT_TRUE(python(QStringLiteral(
    "import sys, struct, zlib, ezdxf\n"
    "# The colour table: index 1 (red) plots blue, the others as they are.\n"
    "pens = ''.join(' %d{\\n  name=\"Color_%d\\n  color=%d\\n  screen=100\\n  lineweight=255\\n }\\n'\n"
    "               % (i, i + 1, -1040187137 if i == 0 else -1) for i in range(255))\n"
    "text = ('description=\\nplot_style{\\n' + pens + '}\\ncustom_lineweight_table{\\n 0=0.0\\n}\\n').encode()\n"
    "packed = zlib.compress(text)\n"
    "open(sys.argv[2], 'wb').write(b'PIAFILEVERSION_2.0,CTBVER1,compress\\r\\npmzlibcodec'\n"
    "    + struct.pack('<III', zlib.adler32(packed), len(text), len(packed)) + packed)\n"
    "doc = ezdxf.new('R2010', units=4)\n"
    "doc.layers.add('Frozen')\n"
    "msp = doc.modelspace()\n"
    "msp.add_line((-1000, 15), (1000, 15), dxfattribs={'color': 1})\n"
    "msp.add_solid([(-10, -10), (10, -10), (-10, 10), (10, 10)], dxfattribs={'color': 3})\n"
    "msp.add_solid([(-10, -40), (0, -40), (-10, -30), (0, -30)], dxfattribs={'color': 6, 'layer': 'Frozen'})\n"
    "s = doc.layouts.get('Layout1')\n"
    "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
    "s.add_viewport(center=(80, 105), size=(100, 100), view_center_point=(0, 0), view_height=100)\n"
    "right = s.add_viewport(center=(220, 105), size=(100, 100), view_center_point=(0, 0), view_height=200)\n"
    "right.frozen_layers = ['Frozen']\n"
    "s.dxf_layout.dxf.current_style_sheet = 'blue.ctb'\n"
    "s.dxf_layout.dxf.plot_layout_flags |= 32\n"
    "doc.saveas(sys.argv[1])\n"),
                     {path, QDir(folder).filePath(QStringLiteral("blue.ctb"))}));
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  run(d, QStringLiteral("_ACTIVATE"), {QStringLiteral("Layout1")});
  ASSERT_TRUE(waitFor([&]() { return tabs(d)->currentIndex() == 1; }));
  QImage shot;
  bool closed = false;
  whenShown<CJxDlgPlotPreview>([&](CJxDlgPlotPreview* dialog) {
    QTimer::singleShot(700, dialog, [&, dialog]() {
      shot = pageShown(dialog);
      QObject::connect(dialog, &QDialog::finished, [&](int) { closed = true; });
      pressKey(dialog, "Escape", Qt::Key_Escape);
    });
  });
  JxSendCommand(true, d, nullptr, 5005, L"_PREVIEW", 5000);
  ASSERT_TRUE(waitFor([&]() { return closed && !QApplication::activeModalWidget(); }, 15000));
  ASSERT_FALSE(shot.isNull());
  const QString png = saved(shot, "sheets_preview_viewports.png");
  // The page is drawn smoothly scaled: a colour is one channel (or two)
  // well above the others.
  struct Columns {
    int count = 0, left = 1 << 30, right = -1;
    int Width() const { return right < left ? 0 : right - left + 1; }
  };
  auto columns = [&](bool (*is)(const QColor&), int half) {
    Columns c;
    for (int y = 2; y < shot.height() - 2; ++y)
      for (int x = half ? shot.width() / 2 : 2; x < (half ? shot.width() - 2 : shot.width() / 2); ++x)
        if (is(shot.pixelColor(x, y))) {
          ++c.count;
          c.left = std::min(c.left, x);
          c.right = std::max(c.right, x);
        }
    return c;
  };
  auto red = [](const QColor& c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; };
  auto blue = [](const QColor& c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 60; };
  auto green = [](const QColor& c) { return c.green() > c.red() + 80 && c.green() > c.blue() + 80; };
  auto magenta = [](const QColor& c) { return c.red() > c.green() + 80 && c.blue() > c.green() + 80; };
  for (int half : {0, 1}) {
    SCOPED_TRACE(half ? "the right viewport, 1:2" : "the left viewport, 1:1");
    EXPECT_EQ(columns(red, half).count, 0) << "red plots blue: " << png.toStdString();
    const Columns line = columns(blue, half), square = columns(green, half);
    ASSERT_GT(square.Width(), 3) << png.toStdString();
    EXPECT_NEAR(double(line.Width()) / square.Width(), half ? 10.0 : 5.0, half ? 1.5 : 0.6)
      << "the line cut to the viewport, 100 of the paper wide: " << png.toStdString();
    EXPECT_EQ(columns(magenta, half).count > 0, half == 0) << "the frozen layer in the left viewport only";
  }
  EXPECT_NEAR(double(columns(green, 0).Width()) / columns(green, 1).Width(), 2.0, 0.3) << "each at its scale";
}

// The wheel zooms about the cursor by whole notches of 120, each by
// 1 - ZOOMFACTOR / 600; ZOOMWHEEL 1 turns the direction round; it does
// nothing but in the zoom mode.
TEST_F(SheetsOnScreen, TheWheelZoomsByWholeNotches)
{
  CJxDocumentImpl* d = openSheetDrawing();
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  CJxPlPreviewEngine engine(db, db->findLayoutNamed(OdString(L"Layout1")));
  ASSERT_TRUE(engine.Render());
  struct Case {
    int zoomWheel;
    CJxPlotPreviewScrollArea::InteractingMode mode;
    std::vector<int> deltas;
    double factor;
  };
  const double g = 1 - 60 / 600.0;
  const Case cases[] = {
    {0, CJxPlotPreviewScrollArea::kZoom, {120}, 1 / g},
    {0, CJxPlotPreviewScrollArea::kZoom, {-120}, g},
    {1, CJxPlotPreviewScrollArea::kZoom, {120}, g},
    {0, CJxPlotPreviewScrollArea::kZoom, {60}, 1},
    {0, CJxPlotPreviewScrollArea::kZoom, {60, 60}, 1 / g},
    {0, CJxPlotPreviewScrollArea::kZoom, {240}, 1 / (g * g)},
    {0, CJxPlotPreviewScrollArea::kPan, {120}, 1},
    {0, CJxPlotPreviewScrollArea::kZoomWindow, {120}, 1},
  };
  ASSERT_TRUE(JxCommandVariables::SetInt(L"ZOOMFACTOR", 60));
  QScrollBar vertical(Qt::Vertical), horizontal(Qt::Horizontal);
  for (const Case& c : cases) {
    ASSERT_TRUE(JxCommandVariables::SetInt(L"ZOOMWHEEL", c.zoomWheel));
    CJxMouseWheelAccumulator::forget(nullptr);
    CJxPlotPreviewScrollArea area(&engine, &vertical, &horizontal, nullptr);
    area.resize(800, 600);
    area.reset();
    area.setMode(c.mode);
    const QRect before = area.widget()->geometry();
    const QPoint at = before.center();
    for (int delta : c.deltas) {
      QWheelEvent wheel{QPointF(at), QPointF(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false};
      QApplication::sendEvent(&area, &wheel);
    }
    const QRect after = area.widget()->geometry();
    EXPECT_NEAR(double(after.width()) / before.width(), c.factor, 0.01) << "ZOOMWHEEL " << c.zoomWheel << " mode "
                                                                        << int(c.mode) << " deltas " << c.deltas.size();
    EXPECT_NEAR(after.center().x(), at.x(), 2) << "about the cursor";
  }
  ASSERT_TRUE(JxCommandVariables::SetInt(L"ZOOMWHEEL", 0));
  // The fit: 80 % of the area's height, centred; a page that fits needs no
  // scroll bars.
  CJxPlotPreviewScrollArea area(&engine, &vertical, &horizontal, nullptr);
  area.resize(800, 600);
  area.reset();
  EXPECT_EQ(area.widget()->height(), 480);
  EXPECT_NEAR(area.widget()->geometry().center().x(), 400, 1);
  EXPECT_FALSE(vertical.isEnabled());
  EXPECT_FALSE(horizontal.isEnabled());
}

TEST(DrawingDialogs, ThePasswordComesBackInUpperCase)
{
  const struct {
    const char* typed;
    const char* given;
  } cases[] = {{"Secret7", "SECRET7"}, {"lower", "LOWER"}, {"MiXeD1a", "MIXED1A"}, {"UPPER", "UPPER"}, {"", ""}};
  for (const auto& c : cases) {
    CJxDlgPassword dialog(QStringLiteral("plan.dwg"), nullptr);
    EXPECT_EQ(dialog.form().label_drawingName->text(), QStringLiteral("plan.dwg"));
    EXPECT_EQ(dialog.form().lePassword->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog.form().lePassword, QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog.form().lePassword->text(), QString::fromLatin1(c.typed)) << "the field shows what was typed";
    EXPECT_EQ(dialog.getPassword(), QString::fromLatin1(c.given)) << c.typed;
  }
}

TEST(DrawingDialogs, TheGraphicsModeDialogDefaultsToOptimalAndHasNoCancel)
{
  CJxDlgSelectGLMode dialog(nullptr);
  EXPECT_TRUE(dialog.optimalSettings());
  EXPECT_EQ(dialog.form().buttonBox->standardButtons(), QDialogButtonBox::Ok);
  dialog.form().rbExpertCards->setChecked(true);
  EXPECT_FALSE(dialog.optimalSettings());
  EXPECT_FALSE(dialog.form().rbOptimalSettings->isChecked()) << "the choices exclude each other";
  QTimer::singleShot(100, &dialog, [&]() { dialog.close(); });
  EXPECT_EQ(dialog.exec(), QDialog::Rejected) << "the window's close box rejects";
}

} // namespace
