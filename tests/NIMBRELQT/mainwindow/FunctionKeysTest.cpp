// The fixed function keys in the program's own process: each key's mode
// switched as a table of cases, the isometric plane's round with its
// messages, F3 without running snaps, the status bar's switches pressed
// when it says how, the keys doing nothing without a drawing, and the note
// and table editors taking the keys first (the note editor also those of
// the customisation's shortcut keys).
#include "ShellFixture.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxPredefinedShortcut.h"
#include "CJxShortcut.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <CJxNoteEditorTracker.h>
#include <CJxTableEditor.h>
#include <OdResBuf.h>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTextBlock>

namespace {

using Key = CJxPredefinedShortcut::_KeySequence;

// Most tests here call CJxPredefinedShortcut::Run directly, which needs no shortcut object, focus
// or key event. The helpers read and write the variables a key switches, so a test can set the
// state before the key and compare it afterwards.
class FunctionKeys : public ShellTest {
protected:
  void TearDown() override
  {
    // SetStatusSwitches is static, so a handler would outlive the test that set it. The one set
    // below captures a local vector by reference and must not be called once that test has
    // returned.
    CJxPredefinedShortcut::SetStatusSwitches(nullptr);
    // The F3 test leaves its dialog open. It is deleted here so that draftingOptions() in a later
    // test cannot find it. topLevelWidgets() returns a list of its own, so deleting a widget does
    // not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("DraftingOptions"))
        delete w;
    ShellTest::TearDown();
  }
  static CJxHostAppServicesImpl& host() { return *services().GetHostAppServicesImpl(); }
  // The type code of the value decides which getter fits: 290 is read as a bool, 5010 as a 32-bit
  // integer, anything else as a 16-bit one. Callers get a plain int in each case.
  static int drawingValue(CJxDocumentImpl* d, const wchar_t* name)
  {
    const OdResBufPtr v = d->GetJxDatabase()->getSysVar(OdString(name));
    return v->restype() == 290 ? int(v->getBool()) : v->restype() == 5010 ? int(v->getInt32()) : int(v->getInt16());
  }
  static void setDrawingValue(CJxDocumentImpl* d, const wchar_t* name, int n)
  {
    const OdResBufPtr v = d->GetJxDatabase()->getSysVar(OdString(name));
    // The new value takes the type code of the present one, so callers need not know how the
    // variable is stored. For a 290 any non-zero n becomes true.
    OdResBufPtr next = OdResBuf::newRb(v->restype());
    if (v->restype() == 290)
      next->setBool(n != 0);
    else
      next->setInt16(OdInt16(n));
    d->GetJxDatabase()->setSysVar(OdString(name), next.get());
  }
  // One string for each text block, so the size taken before an action is the index at which the
  // lines added after it begin.
  static QStringList history(CJxDocumentImpl* d)
  {
    QStringList lines;
    for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
      lines << b.text();
    return lines;
  }
  // Hidden dialogs are passed over, so a null result means that none is on show, not that none
  // exists.
  static QWidget* draftingOptions()
  {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("DraftingOptions") && w->isVisible())
        return w;
    return nullptr;
  }
};

TEST_F(FunctionKeys, EachKeySwitchesItsMode)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // A variable of the application or of the drawing, read and set.
  struct Variable {
    std::function<int()> get;
    std::function<void(int)> set;
  };
  // The document and the name are captured by value, because the returned functions run after this
  // lambda has returned. The names are string literals, so the kept pointers stay valid.
  auto drawing = [d](const wchar_t* name) {
    return Variable{[d, name]() { return drawingValue(d, name); }, [d, name](int n) { setDrawingValue(d, name, n); }};
  };
// The name is pasted into the accessors' names: TABMODE gives host().getTABMODE() and
// host().setTABMODE(short(n)).
#define APP_VARIABLE(NAME) Variable{[]() { return int(host().get##NAME()); }, [](int n) { host().set##NAME(short(n)); }}
  const Variable tabmode = APP_VARIABLE(TABMODE);
  const Variable coords = APP_VARIABLE(COORDS);
  const Variable dynasnap = APP_VARIABLE(DYNASNAP);
  const Variable osmode = APP_VARIABLE(OSMODE);
#undef APP_VARIABLE
  struct Case {
    Key key;
    const char* what;
    Variable variable;
    // F10 flips the bit 8 of DYNASNAP (63 - 8 = 55) and F11 the bit 16 (63 - 16 = 47), the other
    // bits staying as they are. F3 flips 0x4000 in OSMODE: 37 becomes 16421 and then 37 again, so
    // the chosen snaps survive being suppressed.
    int before, after;
  } cases[] = {
    {Key::kF4, "TABMODE on", tabmode, 0, 1},
    {Key::kF4, "TABMODE off", tabmode, 1, 0},
    {Key::kF6, "COORDS 0", coords, 0, 1},
    {Key::kF6, "COORDS 1", coords, 1, 2},
    {Key::kF6, "COORDS 2", coords, 2, 0},
    {Key::kF7, "GRIDMODE on", drawing(L"GRIDMODE"), 0, 1},
    {Key::kF7, "GRIDMODE off", drawing(L"GRIDMODE"), 1, 0},
    {Key::kF8, "ORTHOMODE on", drawing(L"ORTHOMODE"), 0, 1},
    {Key::kF8, "ORTHOMODE off", drawing(L"ORTHOMODE"), 1, 0},
    {Key::kF9, "SNAPMODE on", drawing(L"SNAPMODE"), 0, 1},
    {Key::kF9, "SNAPMODE off", drawing(L"SNAPMODE"), 1, 0},
    {Key::kF10, "polar off", dynasnap, 63, 55},
    {Key::kF10, "polar on", dynasnap, 55, 63},
    {Key::kF11, "tracking off", dynasnap, 63, 47},
    {Key::kF11, "tracking on", dynasnap, 47, 63},
    {Key::kF3, "running snaps suppressed", osmode, 37, 37 | 0x4000},
    {Key::kF3, "running snaps back", osmode, 37 | 0x4000, 37},
  };
  for (const Case& c : cases) {
    // Each case sets its own start, so none depends on what the case before it left.
    c.variable.set(c.before);
    // If the start value did not take, the result after the key would prove nothing, so the test
    // stops here.
    ASSERT_EQ(c.variable.get(), c.before) << c.what;
    CJxPredefinedShortcut::Run(c.key);
    EXPECT_EQ(c.variable.get(), c.after) << c.what;
  }
  EXPECT_EQ(draftingOptions(), nullptr) << "F3 with running snaps opens no dialog";
}

TEST_F(FunctionKeys, F5GoesRoundTheIsometricPlanesAndNamesEach)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  setDrawingValue(d, L"SNAPISOPAIR", 0);
  const int before = history(d).size();
  // From 0, three presses give 1, 2 and 0 again, a full round.
  const int pairs[] = {1, 2, 0};
  for (int pair : pairs) {
    CJxPredefinedShortcut::Run(Key::kF5);
    EXPECT_EQ(drawingValue(d, L"SNAPISOPAIR"), pair);
  }
  // Each message ends with a carriage return: the next output takes its
  // line. The plane set last is named in the history.
  const QString shown = history(d).mid(before).join(QLatin1Char('|'));
  // mid(before) cuts off the lines that were there before the first press, so a plane named
  // earlier cannot satisfy the check. The last press sets 0, hence Left at the very end.
  EXPECT_TRUE(shown.contains(QLatin1String("<IsometricPlane Right>"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QLatin1String("<IsometricPlane Left>"))) << shown.toStdString();
}

TEST_F(FunctionKeys, F3WithoutRunningSnapsOpensTheDraftingOptionsOnTheirFirstPage)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // With no snap chosen there is nothing to suppress, so F3 takes its other way and opens the
  // dialog instead of flipping 0x4000.
  host().setOSMODE(0);
  CJxPredefinedShortcut::Run(Key::kF3);
  QElapsedTimer t;
  t.start();
  // The dialog may need the event loop before it shows. The wait gives up after five seconds, and
  // the test then fails at the assertion below instead of hanging.
  while (!draftingOptions() && t.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  QWidget* dialog = draftingOptions();
  ASSERT_NE(dialog, nullptr) << "no drafting options";
  auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("pages"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_EQ(pages->tabText(0), QStringLiteral("Snap and Grid"));
  EXPECT_EQ(host().getOSMODE(), 0) << "the key itself changes no snap";
  EXPECT_TRUE(d->IsQuiescent()) << "the command ends as the dialog shows";
}

TEST_F(FunctionKeys, TheStatusBarsSwitchesArePressedWhenItSaysHow)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  std::vector<std::pair<CJxPredefinedShortcut::StatusSwitch, bool>> pressed;
  // Returning true reports the switch as pressed, and the key then leaves the variable alone, as
  // the last two checks show.
  CJxPredefinedShortcut::SetStatusSwitches([&](CJxPredefinedShortcut::StatusSwitch which, bool on) {
    pressed.emplace_back(which, on);
    return true;
  });
  setDrawingValue(d, L"GRIDMODE", 0);
  host().setOSMODE(37);
  host().setDYNASNAP(63);
  CJxPredefinedShortcut::Run(Key::kF7);
  CJxPredefinedShortcut::Run(Key::kF3);
  CJxPredefinedShortcut::Run(Key::kF10);
  // The bool is the state wanted, not the present one: GRIDMODE 0 asks for true, while OSMODE 37
  // and the bit 8 set in DYNASNAP 63 ask for false. Comparing whole vectors also checks the order
  // and that no switch is pressed twice.
  const std::vector<std::pair<CJxPredefinedShortcut::StatusSwitch, bool>> expected{
    {CJxPredefinedShortcut::kGrid, true}, {CJxPredefinedShortcut::kEntSnap, false}, {CJxPredefinedShortcut::kPolar, false}};
  EXPECT_EQ(pressed, expected);
  // The status bar set them (here: nobody did).
  EXPECT_EQ(drawingValue(d, L"GRIDMODE"), 0);
  EXPECT_EQ(host().getOSMODE(), 37);
}

TEST_F(FunctionKeys, WithoutADrawingTheKeysDoNothing)
{
  ASSERT_EQ(documents().GetDocumentCount(), 0);
  host().setTABMODE(0);
  // Starting from 1, a step of F6 would show as 2.
  host().setCOORDS(1);
  for (Key key : {Key::kF2, Key::kF4, Key::kF6})
    CJxPredefinedShortcut::Run(key);
  EXPECT_EQ(host().getTABMODE(), 0);
  EXPECT_EQ(host().getCOORDS(), 1);
  EXPECT_EQ(window->GetCommandWindow()->GetSecondCommandWindow(), nullptr);
}

TEST_F(FunctionKeys, TheMainWindowHasTheKeysAndF2OpensTheSecondWindow)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // The keys come with the shortcut keys of the user interface's load.
  CJxPredefinedShortcut::RestoreOn(window);
  // The lookup goes by object name, and the cast gives null if a shortcut of another class bears
  // it.
  auto* f2 = qobject_cast<CJxPredefinedShortcut*>(window->findChild<QShortcut*>(QStringLiteral("F2")));
  ASSERT_NE(f2, nullptr);
  // Emitting the signal also tests its connection, which a direct Run would bypass.
  emit f2->activated();
  QWidget* second = window->GetCommandWindow()->GetSecondCommandWindow();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(second->isWindow());
  EXPECT_NE(second->findChild<QShortcut*>(QStringLiteral("F2")), nullptr) << "the second window has the keys too";
}

// Ends the note editor at the event of this type.
const QEvent::Type kEndEditing = QEvent::Type(QEvent::User + 77);
class EndingNoteEditor : public CJxNoteEditorTracker {
public:
  // Other events return false and go on to their usual handling. Only the ending event is
  // consumed, with done set and 5100 as the result that GetNoteEditor then returns.
  bool eventFilter(QObject*, QEvent* event, bool& done, OdResBufPtr& result) override
  {
    if (event->type() != kEndEditing)
      return false;
    done = true;
    result = OdResBuf::newRb(5100);
    return true;
  }
};

TEST_F(FunctionKeys, WhileTheNoteEditorRunsTheKeysDoNothing)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  host().setTABMODE(0);
  EndingNoteEditor editor;
  CJxNoteEditorTracker* seen = nullptr;
  // Stays -1 if the timer's function never runs, so the check for 0 cannot pass by accident.
  short inside = -1;
  // GetNoteEditor returns only when the editing ends, so the key has to be pressed from a timer
  // that fires in the editor's own event loop.
  QTimer::singleShot(0, [&] {
    seen = d->GetJxUserIO()->GetActiveNoteEditor();
    CJxPredefinedShortcut::Run(Key::kF4);
    inside = host().getTABMODE();
    QCoreApplication::postEvent(qApp, new QEvent(kEndEditing));
  });
  // However the editing went, it ends.
  QTimer::singleShot(10000, [] { QCoreApplication::postEvent(qApp, new QEvent(kEndEditing)); });
  EXPECT_EQ(d->GetJxUserIOImpl()->GetNoteEditor(&editor, nullptr), 5100);
  EXPECT_EQ(seen, &editor);
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(d->GetJxUserIO()->GetActiveNoteEditor(), nullptr);
  // The same key now switches 0 to 1, which shows that the running editor was what held it back.
  CJxPredefinedShortcut::Run(Key::kF4);
  EXPECT_EQ(host().getTABMODE(), 1);
  host().setTABMODE(0);
}

// A note editor that keeps the keys of the customisation it is handed.
class KeyKeepingNoteEditor : public EndingNoteEditor {
public:
  void executeShortcut(const QKeySequence& keys) override { handed << keys.toString(); }
  QStringList handed;
};

// Counts by stepping through the model space, which is opened anew at each call and let go on
// return, so no command finds it held by the test.
int entitiesIn(CJxDocumentImpl* d)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

TEST_F(FunctionKeys, WhileTheNoteEditorRunsAShortcutKeyIsItsOwn)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxUIImpl& ui = *services().GetJxUIImpl();
  auto* definition = static_cast<CJxUIItemDefinitionImpl*>(ui.CreateItemDefinition(CJxString(L"ID_ONELINE"), nullptr));
  // Draws a single segment from (0,0) to (1,0), so one run of the command adds exactly one entity.
  definition->SetCommand(CJxString(L"^C^C_LINE 0,0 1,0 ;"));
  std::unique_ptr<CJxShortcut> shortcut(
    new CJxShortcut(definition, QKeySequence(QStringLiteral("Alt+F12")), window, nullptr, nullptr, Qt::WindowShortcut));
  KeyKeepingNoteEditor editor;
  const int before = entitiesIn(d);
  int inside = -1;
  QTimer::singleShot(0, [&] {
    shortcut->OnShortcut();
    // Gives a command that was merely queued the chance to run, so that a count of 0 means it was
    // not sent at all.
    QApplication::processEvents();
    inside = entitiesIn(d) - before;
    QCoreApplication::postEvent(qApp, new QEvent(kEndEditing));
  });
  // However the editing went, it ends.
  QTimer::singleShot(10000, [] { QCoreApplication::postEvent(qApp, new QEvent(kEndEditing)); });
  EXPECT_EQ(d->GetJxUserIOImpl()->GetNoteEditor(&editor, nullptr), 5100);
  EXPECT_EQ(inside, 0) << "the key's command does not run inside the editor";
  EXPECT_EQ(editor.handed, QStringList{QStringLiteral("Alt+F12")});
  shortcut->OnShortcut();
  QApplication::processEvents();
  EXPECT_EQ(entitiesIn(d) - before, 1) << "after the editing the key runs its command";
  // The shortcut was built on the definition, so it goes first.
  shortcut.reset();
  ui.DestroyItemDefinition(definition);
}

// Takes F7 only.
class GridKeyTableEditor : public CJxTableEditor {
public:
  bool TakeShortcut(const QKeySequence& key) override
  {
    // Noted before the decision, so refused keys are in the list too.
    offered << key.toString();
    return key == QKeySequence(Qt::Key_F7);
  }
  QStringList offered;
};

TEST_F(FunctionKeys, TheTableEditorTakesTheKeysItUsesFirst)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  setDrawingValue(d, L"GRIDMODE", 0);
  setDrawingValue(d, L"ORTHOMODE", 0);
  GridKeyTableEditor editor;
  // The editor is a local object, so End must be reached before the test returns. The checks in
  // between are therefore EXPECTs, which carry on after a failure.
  CJxTableEditor::Begin(d, &editor);
  EXPECT_TRUE(CJxTableEditor::IsInTableEdit(d));
  CJxPredefinedShortcut::Run(Key::kF7);
  CJxPredefinedShortcut::Run(Key::kF8);
  EXPECT_EQ(drawingValue(d, L"GRIDMODE"), 0) << "the table editor took F7";
  // F8 was offered and refused, so it did its usual work and took ORTHOMODE from 0 to 1.
  EXPECT_EQ(drawingValue(d, L"ORTHOMODE"), 1);
  EXPECT_EQ(editor.offered, (QStringList{QStringLiteral("F7"), QStringLiteral("F8")}));
  CJxTableEditor::End(d, &editor);
  EXPECT_FALSE(CJxTableEditor::IsInTableEdit(d));
  CJxPredefinedShortcut::Run(Key::kF7);
  EXPECT_EQ(drawingValue(d, L"GRIDMODE"), 1);
  setDrawingValue(d, L"GRIDMODE", 0);
  setDrawingValue(d, L"ORTHOMODE", 0);
}

} // namespace
