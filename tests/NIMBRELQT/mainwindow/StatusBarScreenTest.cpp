// The status bar and the option toolbar of a shown main window, offscreen
// with Qt's own events and on a virtual X server with xdotool: the
// toggles' echoes (one for every switch), the grid density message with
// button and GRIDMODE agreeing, MODEMACRO following CLAYER, the coordinate
// display for COORDS 0, 1 and 2 and its width for every text, the toggles'
// context menus and their settings macros, the MODEL button's space
// switch, the freeze of a progress display until a start without
// DEBUGMODE's bit, LINE's options clicked on the option toolbar, and the
// floating options window holding every option of CIRCLE, ZOOM and CIRCLE
// again, sized to each prompt's buttons.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <CJxDatabaseHistory.h>
#include <CJxRefEditHistory.h>
#include <OdDbBlockTable.h>
#include <OdDbSymbolTableRecord.h>
#include "CJxDatabaseImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxOptionToolBar.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbViewport.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <string>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTabWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>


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

// Stands in for an outside command while a test runs (the drafting
// options, the sheet control): it keeps the answers it reads, as many as
// it is told. A command of that name already known is put back after.
class AnswerRecorder : public OdEdCommand {
public:
  AnswerRecorder(const wchar_t* name, int answers) : m_name(name), m_answers(answers) {}
  const OdString groupName() const override { return OdString(L"STATUSBARTEST"); }
  const OdString globalName() const override { return m_name; }
  OdInt32 flags() const override { return kTransparent; }
  void execute(OdEdCommandContext* context) override
  {
    QStringList answers;
    for (int i = 0; i < m_answers; ++i)
      answers.push_back(QString::fromStdWString(context->userIO()->getString(OdString(L"Answer: ")).c_str()));
    pages += answers;
    if (then)
      then(context, answers);
  }
  QStringList pages;
  // What the command does with its answers, if anything.
  std::function<void(OdEdCommandContext*, const QStringList&)> then;

private:
  OdString m_name;
  int m_answers;
};

// Puts the recorder in place of the command of its name, and back.
class CommandSwap {
public:
  explicit CommandSwap(OdEdCommand* recorder) : m_recorder(recorder)
  {
    m_saved = odedRegCmds()->lookupCmd(recorder->globalName());
    if (!m_saved.isNull())
      odedRegCmds()->removeCmd(m_saved->groupName(), m_saved->globalName());
    odedRegCmds()->addCommand(recorder);
  }
  ~CommandSwap()
  {
    odedRegCmds()->removeCmd(m_recorder->groupName(), m_recorder->globalName());
    if (!m_saved.isNull())
      odedRegCmds()->addCommand(m_saved.get());
  }

private:
  OdEdCommand* m_recorder;
  OdEdCommandPtr m_saved;
};

class StatusBarOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    swap.reset(new CommandSwap(&recorder));
  }
  void TearDown() override
  {
    swap.reset();
    host().setMODEMACRO(OdString());
    host().setDEBUGMODE(0);
    ShellTest::TearDown();
  }
  static CJxHostAppServicesImpl& host() { return *services().GetHostAppServicesImpl(); }
  CJxStatusBarImpl* bar() const { return window->GetStatusBarImpl(); }
  QToolButton* button(const char* name) const { return bar()->GetModeButton(QString::fromLatin1(name)); }
  // A drawing written by ezdxf: one line, the layers "0" and "Walls", and
  // its view 30 units high around (10,2.5).
  CJxDocumentImpl* openDrawing()
  {
    path = dir.filePath(QStringLiteral("status.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "doc.layers.add('Walls')\n"
                                              "doc.modelspace().add_line((0, 0), (10, 0))\n"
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
    QTest::qWait(50);
    return d;
  }
  static QString output(CJxDocumentImpl* d) { return d->GetOutputContent().toPlainText(); }
  // A left click on the widget's middle: the X server's pointer, else Qt's.
  void clickOn(QWidget* widget, const QPoint& at)
  {
    if (onRealScreen()) {
      const QPoint global = widget->mapToGlobal(at);
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
      QTest::qWait(100);
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
      QTest::qWait(150);
    } else {
      QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }
  }
  // The pointer over the drawing point.
  void moveTo(CJxDocumentImpl* d, const OdGePoint3d& p, Qt::MouseButtons held = Qt::NoButton)
  {
    QWidget* view = d->GetOverallWindow();
    const QPoint local = d->GetActiveJxView()->WorldToPixel(p).toPoint();
    if (onRealScreen() && held == Qt::NoButton) {
      const QPoint global = view->mapToGlobal(local);
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
      QTest::qWait(150);
    } else {
      QMouseEvent move(QEvent::MouseMove, QPointF(local), view->mapToGlobal(local), Qt::NoButton, held,
                       Qt::NoModifier);
      QApplication::sendEvent(view, &move);
      QApplication::processEvents();
    }
  }
  // The numbers of the coordinate display and whether it reads relative.
  std::vector<double> shownCoords(bool& relative) const
  {
    QString text = bar()->GetText(false).toQString().trimmed();
    relative = text.startsWith(QLatin1Char('@'));
    if (relative)
      text.remove(0, 1);
    std::vector<double> values;
    for (const QString& part : text.split(QLatin1Char(',')))
      values.push_back(part.toDouble());
    return values;
  }
  QMenu* contextMenuOf(QWidget* widget)
  {
    QContextMenuEvent event(QContextMenuEvent::Mouse, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
    return bar()->GetLastContextMenu();
  }
  static QAction* entry(QMenu* menu, const QString& text)
  {
    for (QAction* action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }

  // The screen (the window offscreen) as a picture beside the programs,
  // for a look at what the bar and the toolbar show.
  void screenPicture(const char* name)
  {
    QApplication::processEvents();
    QTest::qWait(100);
    const QImage image = onRealScreen() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                        : window->grab().toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name));
    if (image.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }

  OdStaticRxObject<AnswerRecorder> recorder{L"+DRAFTINGOPTIONS", 1};
  std::unique_ptr<CommandSwap> swap;
  QString path;
};

struct ToggleCase {
  const char* button;
  const char* on;
  const char* off;
  std::function<bool(CJxDatabaseImpl*)> get;
};

// Each toggle echoes every switch, also one to the state its variable
// already has; the variable changed elsewhere shows on the button without
// an echo.
TEST_F(StatusBarOnScreen, TogglesEchoEverySwitch)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  host().setDYNASNAP(0);
  host().setOSMODE(OdInt16(37 | 0x4000));
  CJxDatabaseImpl* db = d->GetJxDatabaseImpl();
  db->setSNAPMODE(false);
  db->setGRIDMODE(false);
  db->setORTHOMODE(false);
  const std::vector<ToggleCase> cases = {
      {"SNAP", "<Snap On>", "<Snap Off>", [](CJxDatabaseImpl* b) { return b->getSNAPMODE(); }},
      {"GRID", "<Grid On>", "<Grid Off>", [](CJxDatabaseImpl* b) { return b->getGRIDMODE(); }},
      {"ORTHO", "<Ortho On>", "<Ortho Off>", [](CJxDatabaseImpl* b) { return b->getORTHOMODE(); }},
      {"POLAR", "<Polar On>", "<Polar Off>", [](CJxDatabaseImpl*) { return (host().getDYNASNAP() & 8) != 0; }},
      {"ETRACK", "<ETrack On>", "<ETrack Off>", [](CJxDatabaseImpl*) { return (host().getDYNASNAP() & 16) != 0; }},
      {"ESNAP", "<ESnaps On>", "<ESnaps Off>", [](CJxDatabaseImpl*) { return !(host().getOSMODE() & 0x4000); }},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.button);
    QToolButton* toggle = button(c.button);
    ASSERT_NE(toggle, nullptr);
    const QByteArray slot = QStringLiteral("On%1Button")
                              .arg(QString::fromLatin1(c.button) == QLatin1String("ESNAP")    ? "ENTSNAP"
                                   : QString::fromLatin1(c.button) == QLatin1String("ETRACK") ? "ENTTRACK"
                                                                                              : c.button)
                              .toLatin1();
    EXPECT_FALSE(toggle->isChecked());
    clickOn(toggle, toggle->rect().center());
    EXPECT_TRUE(c.get(db));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(output(d).count(QString::fromLatin1(c.on)), 1) << output(d).toStdString();
    // Switched to what the variable already is: said again.
    QMetaObject::invokeMethod(bar(), slot.constData(), Q_ARG(bool, true));
    EXPECT_TRUE(c.get(db));
    EXPECT_EQ(output(d).count(QString::fromLatin1(c.on)), 2) << "the switch on was not echoed again";
    clickOn(toggle, toggle->rect().center());
    EXPECT_FALSE(c.get(db));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(output(d).count(QString::fromLatin1(c.off)), 1);
    QMetaObject::invokeMethod(bar(), slot.constData(), Q_ARG(bool, false));
    EXPECT_FALSE(c.get(db));
    EXPECT_EQ(output(d).count(QString::fromLatin1(c.off)), 2) << "the switch off was not echoed again";
  }
  // Object snaps suppressed with no kind chosen: off keeps OSMODE as it is
  // and says so.
  host().setOSMODE(OdInt16(0x4000));
  const int offBefore = output(d).count(QStringLiteral("<ESnaps Off>"));
  QMetaObject::invokeMethod(bar(), "OnENTSNAPButton", Q_ARG(bool, false));
  EXPECT_EQ(host().getOSMODE(), OdInt16(0x4000));
  EXPECT_FALSE(button("ESNAP")->isChecked());
  EXPECT_EQ(output(d).count(QStringLiteral("<ESnaps Off>")), offBefore + 1);
  // Changed from elsewhere (a function key, SETVAR): the button follows.
  const int gridOn = output(d).count(QStringLiteral("<Grid On>"));
  db->setGRIDMODE(true);
  db->setSNAPMODE(true);
  db->setLWDISPLAY(true);
  EXPECT_TRUE(button("GRID")->isChecked());
  EXPECT_TRUE(button("SNAP")->isChecked());
  EXPECT_TRUE(button("LWT")->isChecked());
  EXPECT_EQ(output(d).count(QStringLiteral("<Grid On>")), gridOn) << "only the switches echo";

  // With no drawing the drawing's toggles have nothing to switch; polar
  // tracking, an application setting, still switches.
  documents().Destroy();
  QApplication::processEvents();
  button("SNAP")->click();
  EXPECT_FALSE(button("SNAP")->isChecked());
  button("POLAR")->click();
  EXPECT_EQ(host().getDYNASNAP() & 8, 8);
  EXPECT_TRUE(button("POLAR")->isChecked());
}

// Too dense for the view, the grid is still switched on and says so, and
// its button is left unchecked, as nothing shows; a grid of a sensible
// spacing shows without the message, and so does an adaptive one
// (GRIDDISPLAY bit 1), which is thinned out instead.
TEST_F(StatusBarOnScreen, AGridTooDenseIsOnAndSaysSo)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  CJxDatabaseImpl* db = d->GetJxDatabaseImpl();
  const struct {
    double spacing;
    short display;
    bool dense;
  } cases[] = {{0.001, 0, true}, {0.001, 2, true}, {1.0, 2, false}, {0.001, 1, false}, {1.0, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spacing << " GRIDDISPLAY " << c.display);
    db->setGRIDMODE(false);
    OdResBufPtr unit = OdResBuf::newRb(5002, OdGePoint3d(c.spacing, c.spacing, 0));
    db->setSysVar(OdString(L"GRIDUNIT"), unit.get());
    OdResBufPtr display = OdResBuf::newRb(5003);
    display->setInt16(c.display);
    db->setSysVar(OdString(L"GRIDDISPLAY"), display.get());
    const int before = output(d).count(QStringLiteral("Grid too dense to display"));
    clickOn(button("GRID"), button("GRID")->rect().center());
    EXPECT_TRUE(db->getGRIDMODE());
    EXPECT_EQ(button("GRID")->isChecked(), !c.dense) << "a grid too dense to display leaves the button unchecked";
    EXPECT_EQ(output(d).count(QStringLiteral("Grid too dense to display")) - before, c.dense ? 1 : 0);
    // The buttons are refreshed from the drawing when the command ends; the
    // button still shows no grid. Clicked again, the unchecked button of a
    // grid too dense asks for the grid once more; a grid that shows is
    // switched off, and on by the next click.
    d->BeginQuiescentState();
    EXPECT_EQ(button("GRID")->isChecked(), !c.dense) << "after the quiescent state";
    clickOn(button("GRID"), button("GRID")->rect().center());
    EXPECT_EQ(db->getGRIDMODE(), c.dense);
    EXPECT_FALSE(button("GRID")->isChecked());
    EXPECT_EQ(output(d).count(QStringLiteral("Grid too dense to display")) - before, c.dense ? 2 : 0);
    if (!c.dense)
      clickOn(button("GRID"), button("GRID")->rect().center());
    d->BeginQuiescentState();
    EXPECT_TRUE(db->getGRIDMODE());
    EXPECT_EQ(button("GRID")->isChecked(), !c.dense) << "after off and on";
  }
  // Zoomed in far enough, the grid shows and the button follows GRIDMODE.
  OdResBufPtr unit = OdResBuf::newRb(5002, OdGePoint3d(100.0, 100.0, 0));
  db->setSysVar(OdString(L"GRIDUNIT"), unit.get());
  d->BeginQuiescentState();
  EXPECT_TRUE(button("GRID")->isChecked()) << "a grid that shows checks the button";
}

TEST_F(StatusBarOnScreen, TheModeMacroFollowsTheCurrentLayer)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  host().setMODEMACRO(OdString(L"$(getvar,clayer)"));
  EXPECT_EQ(bar()->GetText(true).toQString(), QStringLiteral("0"));
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(d->GetJxDatabase()->getLayerTableId().openObject().get());
  ASSERT_FALSE(layers.isNull());
  const OdDbObjectId walls = layers->getAt(OdString(L"Walls"));
  ASSERT_FALSE(walls.isNull());
  d->GetJxDatabase()->setCLAYER(walls);
  EXPECT_EQ(bar()->GetText(true).toQString(), QStringLiteral("Walls"));
  EXPECT_EQ(bar()->GetStatusLabel()->text(), QStringLiteral("Walls"));
}

// While a reference is edited in place the status text says which kind: an
// external reference's block is a reference, any other block a block.
TEST_F(StatusBarOnScreen, AnEditInPlaceSaysWhetherItIsAReference)
{
  path = dir.filePath(QStringLiteral("edit.dxf"));
  const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                            "doc = ezdxf.new('R2010')\n"
                                            "doc.add_xref_def('other.dxf', 'OUTSIDE')\n"
                                            "doc.blocks.new('PLAIN').add_line((0, 0), (1, 0))\n"
                                            "doc.modelspace().add_blockref('PLAIN', (0, 0))\n"
                                            "doc.modelspace().add_blockref('OUTSIDE', (5, 0))\n"
                                            "doc.saveas(sys.argv[1])\n"),
                             {path});
  ASSERT_TRUE(out.isEmpty()) << out.toStdString();
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(d->GetJxDatabase()->getBlockTableId().openObject().get());
  ASSERT_FALSE(blocks.isNull());
  auto* history = dynamic_cast<CJxRefEditHistory*>(d->GetJxDatabase()->GetDatabaseHistory()->Get(CJxString(L"REFEDIT")));
  ASSERT_NE(history, nullptr);
  const struct {
    const wchar_t* block;
    const char* shown;
  } cases[] = {{L"OUTSIDE", "Editing Reference In-Place"}, {L"PLAIN", "Editing Block In-Place"}};
  for (const auto& c : cases) {
    OdDbObjectId block;
    QStringList names;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(it->getRecordId().openObject().get());
      if (record.isNull())
        continue;
      names << CJxString(record->getName()).toQString();
      if (record->getName().iCompare(OdString(c.block)) == 0)
        block = it->getRecordId();
    }
    ASSERT_FALSE(block.isNull()) << names.join(QLatin1Char(',')).toStdString();
    history->Push(CJxRefEditSettings(OdDbObjectId(), block));
    history->SetREFEDITNAME(CJxString(c.block));
    bar()->SetText(CJxString(), true);
    EXPECT_EQ(bar()->GetText(true).toQString(), QString::fromLatin1(c.shown));
    history->SetREFEDITNAME(CJxString());
    history->Pop();
  }
  bar()->SetText(CJxString(), true);
  EXPECT_TRUE(bar()->GetText(true).isEmpty()) << "no edit, no notice";
}

// COORDS 1 follows the pointer, 0 only while the left button is held, and
// 2 shows the way from the prompt's base point to the pointer.
TEST_F(StatusBarOnScreen, TheCoordinatesFollowCOORDS)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  const double pixel = d->GetActiveJxView()->GetPixelSize();
  auto expectShown = [&](double x, double y, bool wantRelative) {
    bool relative = false;
    const std::vector<double> v = shownCoords(relative);
    ASSERT_EQ(v.size(), 3u) << bar()->GetText(false).toQString().toStdString();
    EXPECT_EQ(relative, wantRelative) << bar()->GetText(false).toQString().toStdString();
    EXPECT_NEAR(v[0], x, 2 * pixel);
    EXPECT_NEAR(v[1], y, 2 * pixel);
  };
  host().setCOORDS(1);
  moveTo(d, OdGePoint3d(3, 4, 0));
  expectShown(3, 4, false);
  host().setCOORDS(0);
  moveTo(d, OdGePoint3d(6, 1, 0));
  expectShown(3, 4, false);
  moveTo(d, OdGePoint3d(6, 1, 0), Qt::LeftButton);
  expectShown(6, 1, false);

  // Inside LINE after its first point at (2,2).
  host().setCOORDS(2);
  bool seen = false;
  Drive({{[&]() { return promptOf(d).toQString().contains(QStringLiteral("first point")); },
          [&]() {
            QTest::keyClicks(commandLine(), QStringLiteral("2,2"));
            QTest::keyClick(commandLine(), Qt::Key_Return);
          }},
         {[&]() { return promptOf(d).toQString().contains(QStringLiteral("next point")); },
          [&]() {
            moveTo(d, OdGePoint3d(5, 6, 0));
            expectShown(3, 4, true);
            seen = true;
            JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
          }}},
        [&]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); });
  EXPECT_TRUE(seen);
  host().setCOORDS(1);
}

// The context menus: the entries each toggle offers and what they do; the
// settings entries send the drafting options' page.
TEST_F(StatusBarOnScreen, ContextMenusSwitchAndOpenTheSettings)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  host().setSNAPTYPE(0);
  d->GetJxDatabaseImpl()->setSNAPMODE(true);
  QMenu* menu = contextMenuOf(button("SNAP"));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(entry(menu, QStringLiteral("Grid Snap On")), nullptr);
  EXPECT_FALSE(entry(menu, QStringLiteral("Grid Snap On"))->isEnabled());
  EXPECT_TRUE(entry(menu, QStringLiteral("Polar Snap On"))->isEnabled());
  EXPECT_TRUE(entry(menu, QStringLiteral("Off"))->isEnabled());
  entry(menu, QStringLiteral("Polar Snap On"))->trigger();
  EXPECT_EQ(host().getSNAPTYPE(), 1);
  EXPECT_TRUE(d->GetJxDatabaseImpl()->getSNAPMODE());

  EXPECT_FALSE(entry(contextMenuOf(button("ORTHO")), QStringLiteral("Settings..."))->isEnabled());
  EXPECT_EQ(contextMenuOf(button("MODEL")), bar()->GetLastContextMenu()) << "MODEL has no menu of its own";

  const struct {
    const char* button;
    const char* page;
  } settings[] = {{"SNAP", "0"}, {"GRID", "1"}, {"POLAR", "2"}, {"ESNAP", "3"}, {"ETRACK", "4"}};
  for (const auto& c : settings) {
    SCOPED_TRACE(c.button);
    recorder.pages.clear();
    QMenu* m = contextMenuOf(button(c.button));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(entry(m, QStringLiteral("Settings...")), nullptr);
    entry(m, QStringLiteral("Settings..."))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(recorder.pages, QStringList{QString::fromLatin1(c.page)});
  }
  // "On" switches a toggle that is off; the coordinate display's menu
  // offers only what COORDS is not.
  host().setDYNASNAP(0);
  entry(contextMenuOf(button("POLAR")), QStringLiteral("On"))->trigger();
  EXPECT_EQ(host().getDYNASNAP() & 8, 8);
  host().setCOORDS(0);
  QMenu* coords = contextMenuOf(bar()->GetCoordsLabel());
  ASSERT_NE(coords, nullptr);
  EXPECT_TRUE(entry(coords, QStringLiteral("Absolute"))->isEnabled());
  EXPECT_FALSE(entry(coords, QStringLiteral("Relative"))->isEnabled());
  EXPECT_FALSE(entry(coords, QStringLiteral("Off"))->isEnabled());
  entry(coords, QStringLiteral("Absolute"))->trigger();
  EXPECT_EQ(host().getCOORDS(), 1);

  // ESNAP with no snap kind at all opens the snap page and stays off.
  // (The menu shown last closes first, as a chosen entry closes it.)
  bar()->GetLastContextMenu()->close();
  QApplication::processEvents();
  recorder.pages.clear();
  host().setOSMODE(0);
  clickOn(button("ESNAP"), button("ESNAP")->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(recorder.pages, QStringList{QStringLiteral("3")});
  EXPECT_FALSE(button("ESNAP")->isChecked());
  EXPECT_EQ(host().getOSMODE(), 0);
  host().setOSMODE(37);
}

// The settings entries open the drafting options themselves on the page
// of their button: ESNAP's on the object snaps, ETRACK's beside polar
// tracking, SNAP's on snap and grid.
TEST_F(StatusBarOnScreen, TheSettingsEntriesOpenThePageOfTheirButton)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  swap.reset();   // the real drafting options
  host().setOSMODE(37);
  const struct {
    const char* button;
    const char* page;
  } settings[] = {{"ESNAP", "Object Snap"}, {"ETRACK", "Polar Tracking"}, {"SNAP", "Snap and Grid"}};
  for (const auto& c : settings) {
    SCOPED_TRACE(c.button);
    QMenu* m = contextMenuOf(button(c.button));
    ASSERT_NE(m, nullptr);
    entry(m, QStringLiteral("Settings..."))->trigger();
    QWidget* dialog = nullptr;
    for (int i = 0; i < 100 && !dialog; ++i) {
      QTest::qWait(20);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("DraftingOptions") && w->isVisible())
          dialog = w;
    }
    ASSERT_NE(dialog, nullptr) << "no drafting options\n" << output(d).toStdString();
    auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("pages"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QString::fromLatin1(c.page));
    screenPicture((std::string("statusbar-settings-") + c.button + ".png").c_str());
    dialog->close();
    QApplication::processEvents();
  }
  EXPECT_TRUE(d->IsQuiescent());
}

// MODEL in the model switches to the sheet; the button then reads SHEET.
// The sheet, activated for the first time, gets the viewport it lacked.
// With no viewport on it stays on the paper and says so; with one on it
// works in the model through it (the button reads MODEL), and a click goes
// back onto the paper.
TEST_F(StatusBarOnScreen, TheModelButtonSwitchesTheSpace)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  ASSERT_TRUE(db->getTILEMODE());
  QToolButton* model = button("MODEL");
  ASSERT_FALSE(model->isHidden());
  clickOn(model, model->rect().center());
  QApplication::processEvents();
  EXPECT_FALSE(db->getTILEMODE()) << output(d).toStdString();
  EXPECT_EQ(model->text(), QStringLiteral("SHEET"));
  EXPECT_TRUE(model->isChecked());
  // The viewport the activation gave the sheet (the paper's own has number 1).
  OdDbObjectId made;
  int number = 0;
  {
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
    ASSERT_FALSE(sheet.isNull());
    for (OdDbObjectIteratorPtr it = sheet->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
      if (!vp.isNull() && vp->number() != 1) {
        made = it->objectId();
        number = vp->number();
      }
    }
  }
  ASSERT_FALSE(made.isNull()) << output(d).toStdString();
  auto setOn = [&](bool on) {
    OdDbViewportPtr vp = OdDbViewport::cast(made.openObject(OdDb::kForWrite).get());
    on ? vp->setOn() : vp->setOff();
  };
  setOn(false);
  clickOn(model, model->rect().center());
  QApplication::processEvents();
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_TRUE(output(d).contains(QStringLiteral("has no viewport that is on"))) << output(d).toStdString();
  EXPECT_EQ(model->text(), QStringLiteral("SHEET"));
  setOn(true);
  auto cvport = [db]() { return int(db->getSysVar(L"CVPORT")->getInt16()); };
  for (int expected : {number, 1}) {
    clickOn(model, model->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(cvport(), expected) << output(d).toStdString();
    EXPECT_EQ(model->text(), expected == 1 ? QStringLiteral("SHEET") : QStringLiteral("MODEL"));
    EXPECT_FALSE(db->getTILEMODE());
  }
}

// With the sheet tabs hidden, the Model and Sheet buttons stand in: the
// sheet menu lists the sheets in sorted order (never the model), the Sheet
// button names the sheet it goes to, and a sheet chosen, its name with a
// blank, reaches the sheet control whole.
TEST_F(StatusBarOnScreen, TheSheetMenuActivatesTheChosenSheet)
{
  path = dir.filePath(QStringLiteral("sheets.dxf"));
  const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                            "doc = ezdxf.new('R2010')\n"
                                            "doc.layouts.rename('Layout1', 'A')\n"
                                            "doc.layouts.new('D')\n"
                                            "doc.layouts.new('B C')\n"
                                            "doc.saveas(sys.argv[1])\n"),
                             {path});
  ASSERT_TRUE(out.isEmpty()) << out.toStdString();
  auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
  ASSERT_NE(d, nullptr);
  QApplication::processEvents();
  CJxPreferencesDisplay* display =
      services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  const bool hide = false, show = true;
  display->SetDisplayLayoutTabs(hide);
  OdStaticRxObject<AnswerRecorder> sheets{L"SHEET_CONTROL", 2};
  {
    CommandSwap sheetSwap(&sheets);
    QToolButton* sheet = button("Sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isHidden());
    EXPECT_TRUE(button("Model")->isChecked());
    EXPECT_EQ(sheet->text(), QStringLiteral("Sheet"));
    EXPECT_EQ(sheet->toolTip(), QStringLiteral("A"));
    ASSERT_NE(sheet->menu(), nullptr);
    QStringList listed;
    for (QAction* a : sheet->menu()->actions())
      listed << a->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("A"), QStringLiteral("B C"), QStringLiteral("D")}));
    // The sheet control of this test makes the named layout current.
    sheets.then = [d](OdEdCommandContext*, const QStringList& answers) {
      if (answers.size() == 2 && answers[0] == QLatin1String("_ACTIVATE"))
        d->GetJxDatabase()->setCurrentLayout(OdString(answers[1].toStdWString()));
    };
    entry(sheet->menu(), QStringLiteral("B C"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(sheets.pages, (QStringList{QStringLiteral("_ACTIVATE"), QStringLiteral("B C")}));
    EXPECT_EQ(sheet->toolTip(), QStringLiteral("B C"));
    EXPECT_TRUE(sheet->isChecked());
    EXPECT_FALSE(button("Model")->isChecked());
    ASSERT_NE(entry(sheet->menu(), QStringLiteral("B C")), nullptr);
    EXPECT_TRUE(entry(sheet->menu(), QStringLiteral("B C"))->isChecked()) << "the active sheet's entry";
    EXPECT_FALSE(entry(sheet->menu(), QStringLiteral("A"))->isChecked());
    // Model, and from there the Sheet button back to the sheet last shown.
    sheets.pages.clear();
    button("Model")->click();
    QApplication::processEvents();
    EXPECT_EQ(sheets.pages, (QStringList{QStringLiteral("_ACTIVATE"), QStringLiteral("Model")}));
    EXPECT_TRUE(d->GetJxDatabase()->getTILEMODE());
    const QString lastSheet = sheet->toolTip();
    EXPECT_EQ(lastSheet, QStringLiteral("B C")) << "the sheet of the paper space";
    sheets.pages.clear();
    sheet->click();
    QApplication::processEvents();
    EXPECT_EQ(sheets.pages, (QStringList{QStringLiteral("_ACTIVATE"), lastSheet}));
    // "Display Sheet and Model Tabs" brings the tabs back.
    QMenu* menu = contextMenuOf(sheet);
    ASSERT_NE(menu, nullptr);
    entry(menu, QStringLiteral("Display Sheet and Model Tabs"))->trigger();
    EXPECT_TRUE(display->GetDisplayLayoutTabs());
    EXPECT_FALSE(bar()->AreLayoutButtonsShown());
    EXPECT_FALSE(button("MODEL")->isHidden());
    menu->close();
  }
  display->SetDisplayLayoutTabs(show);
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// Each coordinate text is measured: one wider than the label widens it,
// even with fewer characters than a text shown before, a narrower one
// never narrows it, and each is painted at once, before the event loop
// runs again.
TEST_F(StatusBarOnScreen, TheCoordinateLabelWidensForEveryWiderTextAndShowsItAtOnce)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  auto* label = bar()->findChild<QLabel*>(QStringLiteral("right_label"));
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->isVisible());
  PaintCounter counter;
  label->installEventFilter(&counter);
  auto width = [&](const QString& text) {
    QLabel measure(text);
    measure.setFont(label->font());
    return measure.sizeHint().width();
  };
  // Thin letters just wider than the label, then half as many wide ones.
  QString thin;
  while (width(thin) <= label->minimumWidth() + 20)
    thin += QLatin1Char('i');
  const QString texts[] = {thin, QString(thin.size() / 2, QLatin1Char('W')), QStringLiteral("1"),
                           QStringLiteral("12345.6789, 12345.6789, 0.0000")};
  int widened = 0;
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const int before = label->minimumWidth();
    counter.paints = 0;
    bar()->SetText(CJxString(text), false);
    EXPECT_GE(counter.paints, 1) << "not painted at once";
    const int needed = width(text);
    EXPECT_EQ(label->minimumWidth(), std::max(before, needed)) << "before " << before << ", needed " << needed;
    widened += needed > before;
    QApplication::processEvents();
    EXPECT_GE(label->width(), needed) << "the text is cut";
  }
  EXPECT_EQ(widened, 2) << "the first two texts are wider than the label before them";
  label->removeEventFilter(&counter);
  screenPicture("statusbar-coordinates-wide.png");
}

// A progress display started under DEBUGMODE's bit 0x10000000 freezes
// the bar: its stop changes nothing, no button, text or coordinate follows,
// until a later start finds the bit clear.
TEST_F(StatusBarOnScreen, AFrozenProgressDisplayEndsAtTheNextStartWithoutTheBit)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  bar()->SetText(CJxString(L"1.0000,2.0000,0.0000"), false);
  host().setDEBUGMODE(0x10000000);
  bar()->StartProgressor(CJxString(L"Loading"));
  EXPECT_TRUE(bar()->IsSuppressed());
  EXPECT_FALSE(bar()->IsProgressShown());
  bar()->StopProgressor();
  EXPECT_TRUE(bar()->IsSuppressed()) << "the stop thawed the bar";
  bar()->OnSNAPChanged(true);
  EXPECT_FALSE(button("SNAP")->isChecked());
  bar()->SetText(CJxString(L"abc"), false);
  bar()->SetText(CJxString(L"status"), true);
  EXPECT_EQ(bar()->GetText(false).toQString(), QStringLiteral("1.0000,2.0000,0.0000"));
  EXPECT_NE(bar()->GetText(true).toQString(), QStringLiteral("status"));
  host().setDEBUGMODE(0);
  bar()->OnSNAPChanged(true);
  EXPECT_FALSE(button("SNAP")->isChecked()) << "the bit alone thawed the bar";
  bar()->StartProgressor(CJxString(L"Saving"));
  EXPECT_FALSE(bar()->IsSuppressed());
  EXPECT_TRUE(bar()->IsProgressShown());
  EXPECT_EQ(bar()->GetText(true).toQString(), QStringLiteral("Saving"));
  bar()->StopProgressor();
  EXPECT_EQ(bar()->GetText(true).toQString(), QStringLiteral(" "));
  EXPECT_EQ(bar()->GetText(false).toQString(), QStringLiteral(" "));
  bar()->OnSNAPChanged(true);
  EXPECT_TRUE(button("SNAP")->isChecked());
}

// Idle the option toolbar says there are no options; at LINE's third
// point it offers Close and Undo, and Undo clicked takes the last segment
// back (the saved drawing says so).
TEST_F(StatusBarOnScreen, TheOptionToolbarOffersLinesOptions)
{
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  CJxOptionToolBar* options = window->GetOptionToolBar();
  ASSERT_NE(options, nullptr);
  window->ShowOptionToolbar(true);
  QApplication::processEvents();
  ASSERT_TRUE(options->isVisible());
  options->Update();
  ASSERT_NE(options->GetEmptyLabel(), nullptr);
  EXPECT_FALSE(options->GetEmptyLabel()->isHidden());
  EXPECT_EQ(options->GetEmptyLabel()->text(), QStringLiteral("No command options available"));
  EXPECT_TRUE(options->GetKeywordBar()->actions().isEmpty());

  auto keywordTexts = [options]() {
    QStringList texts;
    for (QAction* a : options->GetKeywordBar()->actions())
      texts << a->text();
    return texts;
  };
  QStringList atThird;
  auto type = [this](const QString& text) {
    QTest::keyClicks(commandLine(), text);
    QTest::keyClick(commandLine(), Qt::Key_Return);
  };
  auto lineCount = [d]() {
    int n = 0;
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      if (!it->objectId().isErased() && !OdDbLine::cast(it->objectId().openObject().get()).isNull())
        ++n;
    return n;
  };
  auto asks = [d](const char* text) { return promptOf(d).toQString().contains(QLatin1String(text)); };
  Drive({{[&]() { return asks("first point"); }, [&]() { type(QStringLiteral("20,0")); }},
         {[&]() { return asks("[Undo]") && lineCount() == 1; }, [&]() { type(QStringLiteral("30,0")); }},
         {[&]() { return asks("[Undo]") && lineCount() == 2; }, [&]() { type(QStringLiteral("30,10")); }},
         {[&]() { return asks("[Close/Undo]") && lineCount() == 3 && keywordTexts().size() == 2; },
          [&]() {
            atThird = keywordTexts();
            screenPicture("statusbar_options.png");
            QWidget* undo = options->GetKeywordBar()->widgetForAction(options->GetKeywordBar()->actions().last());
            ASSERT_NE(undo, nullptr);
            clickOn(undo, undo->rect().center());
          }},
         {[&]() { return asks("[Undo]") && lineCount() == 2; },
          [&]() { QTest::keyClick(commandLine(), Qt::Key_Return); }}},
        [&]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); });
  EXPECT_EQ(atThird, (QStringList{QStringLiteral("Close"), QStringLiteral("Undo")}));
  // Let the command end, then save.
  for (int i = 0; i < 100 && d->IsInsideCommand(); ++i)
    QTest::qWait(20);
  if (d->IsInsideCommand())
    JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
  JxSendCommand(true, d, nullptr, 5005, L"_QSAVE", 5000);
  QApplication::processEvents();
  const QString lines = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.readfile(sys.argv[1])\n"
                                              "for e in doc.modelspace().query('LINE'):\n"
                                              "    print('%g,%g-%g,%g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"),
                               {path});
  EXPECT_EQ(lines.split(QLatin1Char('\n')), (QStringList{QStringLiteral("0,0-10,0"), QStringLiteral("20,0-30,0")}))
      << lines.toStdString();
  options->Update();
  EXPECT_FALSE(options->GetEmptyLabel()->isHidden()) << "idle again";
}

// Options in a floating window of their own (options-toolbar mode 1): the
// window comes for a prompt with options and holds every one of them in
// sight, none folded away behind an extension button; it goes again when
// the prompt has none.
TEST_F(StatusBarOnScreen, TheFloatingOptionsWindowHoldsEveryOption)
{
  CJxPreferencesDisplay* display =
      services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->Display();
  const int mode = display->GetOptionsToolbarMode();
  // The main window reads the mode once, when it is made.
  display->SetOptionsToolbarMode(1);
  delete window;
  window = NewMainWindowAsAtFirstStart();
  display->SetOptionsToolbarMode(mode);
  window->resize(1280, 860);
  window->move(0, 0);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  auto* floating = window->findChild<QDockWidget*>(QStringLiteral("OptionsWidget"));
  ASSERT_NE(floating, nullptr);
  CJxOptionToolBar* options = window->GetOptionToolBar();
  options->Update();
  EXPECT_TRUE(floating->isHidden()) << "no options at the idle prompt";

  // Prompts with more and with fewer options in turn: each time the window
  // takes the size of the buttons it now holds, not the last prompt's.
  struct Round {
    const wchar_t* command;
    const char* marker;
    QStringList options;
  };
  const QStringList circle{QStringLiteral("3P"), QStringLiteral("2P")};
  const QStringList zoom = QStringLiteral("All Center Extents Previous Scale Window Object Fit Bounds").split(' ');
  const Round rounds[] = {{L"_CIRCLE", "[3P/2P]", circle}, {L"_ZOOM", "Fit/Bounds]", zoom},
                          {L"_CIRCLE", "[3P/2P]", circle}};
  int n = 0;
  for (const Round& r : rounds) {
    SCOPED_TRACE(QStringLiteral("prompt %1 (%2)").arg(++n).arg(QString::fromWCharArray(r.command)).toStdString());
    QStringList inSight, folded;
    QSize size, needed;
    auto asks = [&]() { return promptOf(d).toQString().contains(QLatin1String(r.marker)); };
    Drive({{[&]() { return asks() && floating->isVisible(); },
            [&]() {
              // The program's own refresh after the prompt, and nothing more.
              QTest::qWait(100);
              QToolBar* bar = options->GetKeywordBar();
              for (QAction* a : bar->actions()) {
                QWidget* w = bar->widgetForAction(a);
                const bool seen = w && w->isVisible() && QRect(QPoint(), bar->size()).contains(w->geometry()) &&
                                  QRect(QPoint(), floating->size()).contains(w->mapTo(floating, w->rect().bottomRight()));
                (seen ? inSight : folded) << a->text();
              }
              // What the buttons need: up to the far corner of the buttons,
              // the help button's included.
              QRect buttons;
              QWidgetList all{options->widgetForAction(options->GetHelpAction())};
              for (QAction* a : bar->actions())
                all << bar->widgetForAction(a);
              for (QWidget* w : all)
                if (w && w->isVisible())
                  buttons |= QRect(w->mapTo(floating, QPoint()), w->size());
              needed = QSize(buttons.right() + 1, buttons.bottom() + 1);
              size = floating->size();
              screenPicture(n == 2 ? "statusbar_floating_options_zoom.png" : "statusbar_floating_options.png");
              JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
            }}},
          [&]() { JxSendCommand(true, d, nullptr, 5005, r.command, 5000); });
    EXPECT_EQ(inSight.join(' ').toStdString(), r.options.join(' ').toStdString());
    EXPECT_EQ(folded.join(' ').toStdString(), "") << "folded behind the extension button";
    // The frame's margin is a few pixels around the toolbar, no more.
    const int margin = 2 * floating->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth) + 8;
    EXPECT_LE(size.width(), needed.width() + margin) << "room to spare beside the buttons";
    EXPECT_LE(size.height(), needed.height() + margin) << "room to spare below the buttons";
    for (int i = 0; i < 100 && d->IsInsideCommand(); ++i)
      QTest::qWait(20);
    options->Update();
  EXPECT_TRUE(floating->isHidden()) << "idle again";
  }
}

} // namespace
