// The host interface of a real document inside a started application, with
// the document's LISP engine: evaluations and their errors, system
// variables, the undo step of an evaluation, C functions of add-ins,
// notifications, input in a moved UCS, stopping a loop, commands.
#include "HostTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxLISPCommand.h"
#include "JxResBufItems.h"
#include "JxPipeWatch.h"
#include "JxSendCommand.h"
#include <CJxCommand.h>
#include <CJxLISP.h>
#include <CJxSelectionSet.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbXRefMan.h>
#include <OdEdCommand.h>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace JxHostTest;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new HostApplication);

// Each test gets a document of its own, so the undo counts, ERRNO and LISP symbols it checks start
// from a new drawing. The three pointers are borrowed: the fixture deletes none of them and leaves
// the document to the manager.
class HostDocument : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // The tests use the engine without checking for it again, so its absence has to end the test
    // here.
    ASSERT_NE(doc->GetJxLISP(), nullptr) << "the document has no LISP engine";
    db = doc->GetJxDatabaseImpl();
    api = doc->GetKRTWrapper();
  }
  void TearDown() override { Manager().Destroy(); }

  // Gives the result chain as text, one "code:value" per item with spaces between: (+ 1 2) gives
  // "5003:3", nil gives "5019:" and T gives "5021:".
  std::wstring eval(const wchar_t* text) { return Text(Evaluate(doc, text)); }
  // Answers the code of the first result item only. A null result gives 0, which no test takes for
  // the -5001 of an error or the -5002 of a break.
  int type(const wchar_t* text)
  {
    const OdResBufPtr r = Evaluate(doc, text);
    return r.isNull() ? 0 : r->restype();
  }
  // Reads rreal whatever restype says, so it is only for variables that hold a real, such as
  // LTSCALE and TEXTSIZE.
  double real(const wchar_t* name)
  {
    krt_resbufW item;
    EXPECT_EQ(api->krt_getvarW(name, &item), 5100) << name;
    return item.resval.rreal;
  }

  CJxDocumentImpl* doc = nullptr;
  CJxDatabaseImpl* db = nullptr;
  CKRTWrapper* api = nullptr;
};

// A LINE of the model space, the last one.
OdDbLinePtr lastLine(CJxDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  OdDbLinePtr line;
  // Each LINE met replaces the one before, so the last in iteration order remains. Other entities
  // are passed over, and a space without lines gives a null pointer, which the callers check
  // first.
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbLinePtr l = OdDbLine::cast(it->objectId().openObject().get()))
      line = l;
  return line;
}

// LISP calls nested() without arguments and gets only T back, so the code of the inner call
// reaches the test through this variable.
int g_nestedResult = 0;

// (twice x) in C: its argument through the host interface, its value back.
int twice()
{
  CJxAPI* host = JXAPI();
  krt_resbufW* args = host->krt_getargsW();
  // No argument counts as 0 and an argument of another type as -1. For (twice 21) the item is 5003
  // with rint 21, and the integer 42 goes back. For 40000 it is 5010 with rlong, and the real
  // 80000 goes back.
  const int value = !args ? 0 : args->restype == 5003 ? args->resval.rint : args->restype == 5010 ? args->resval.rlong : -1;
  // Worked out before the release below, after which args may no longer be read.
  const bool wide = args && args->restype == 5010;
  host->krt_relrbW(args);
  return wide ? host->krt_retreal(2.0 * value) : host->krt_retint(2 * value);
}

// A C function that tries to evaluate LISP while LISP is evaluating it.
int nested()
{
  CJxAPI* host = JXAPI();
  // Starts as null so that the release below never gets an uninitialised pointer.
  krt_resbufW* out = nullptr;
  g_nestedResult = host->krt_invoke_lispW(L"(+ 1 2)", &out);
  host->krt_relrbW(out);
  return host->krt_rett();
}

// A command whose body is whatever callable the test passes in. The type itself counts nothing;
// the tests compare the undo step counter around it.
class CountingCommand : public OdEdCommand {
public:
  CountingCommand(const wchar_t* name, std::function<void()> run) : m_name(name), m_run(std::move(run)) {}
  const OdString groupName() const override { return L"HOSTTEST"; }
  const OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override { m_run(); }
  // Reference counting is switched off because the tests keep these commands on the stack: a smart
  // pointer letting go must not delete one. In return, a test has to take its command out of the
  // registry before the object goes out of scope.
  void addRef() override {}
  void release() override {}
private:
  OdString m_name;
  std::function<void()> m_run;
};

} // namespace

TEST_F(HostDocument, EvaluationsGiveTheirValuesAndErrorsLeaveTheNextOneRunning)
{
  struct Case {
    const wchar_t* text;
    const wchar_t* value;   // null: an error
  };
  // Besides failing calls, the errors include a text with a missing closing parenthesis and a
  // recursion without end, which has to come back as an error and not bring the process down.
  const Case cases[] = {
    {L"(+ 1 2)", L"5003:3"}, {L"3.5", L"5001:3.5"}, {L"\"ab\"", L"5005:ab"}, {L"(list 1 \"x\")", L"5016: 5003:1 5005:x 5017:"},
    {L"(foo)", nullptr}, {L"(car 5)", nullptr}, {L"(+ 1 \"a\")", nullptr}, {L"(/ 1 0)", nullptr},
    {L"(car (list 1 2)", nullptr}, {L"(defun deep (n) (deep (1+ n))) (deep 0)", nullptr},
  };
  for (const Case& c : cases) {
    if (c.value)
      EXPECT_EQ(eval(c.text), c.value) << jxNarrowText(c.text);
    else
      EXPECT_EQ(type(c.text), -5001) << jxNarrowText(c.text);
    // Checked after every case, successes too, so that a state left behind is reported with the
    // text that caused it.
    EXPECT_EQ(eval(L"(+ 2 2)"), L"5003:4") << "after " << jxNarrowText(c.text);
  }
}

TEST_F(HostDocument, AnErrorRestoresBindingsAndLeavesNoInputRequestBehind)
{
  EXPECT_EQ(eval(L"(setq x 5)"), L"5003:5");
  // When (car x) fails, x is bound to 1 and y to 2 inside f. The error has to unwind both: x is 5
  // again and y, never set outside, is nil.
  EXPECT_EQ(type(L"(defun f (x / y) (setq y 2) (car x)) (f 1)"), -5001);
  EXPECT_EQ(eval(L"x"), L"5003:5");
  EXPECT_EQ(eval(L"y"), L"5019:");
  // The initget applies to the next input request, but (car 5) fails before there is one. Flags
  // left at 7 would restrict an unrelated later request.
  EXPECT_EQ(type(L"(progn (initget 7 \"Yes No\") (car 5))"), -5001);
  EXPECT_EQ(doc->GetJxUserIO()->InitgetFlags(), 0);
}

TEST_F(HostDocument, EntitiesAreWalkedInDrawingOrder)
{
  EXPECT_EQ(eval(L"(entnext)"), L"5019:") << "a new drawing has none";
  EXPECT_EQ(eval(L"(entlast)"), L"5019:");
  // The empty line ends each LINE command, so there are exactly two entities, and the second step
  // of the walk has to meet the last one.
  RunLines(doc, {L"_LINE", L"0,0", L"1,0", L"", L"_LINE", L"0,1", L"1,1", L""});
  EXPECT_EQ(eval(L"(equal (entnext (entnext)) (entlast))"), L"5021:");
  EXPECT_EQ(eval(L"(entnext (entlast))"), L"5019:");
  krt_name first, last;
  // The zero name asks for the first entity; a walk starts from it.
  const krt_name none = {0, 0};
  ASSERT_EQ(api->krt_entnext(none, first), 5100);
  ASSERT_EQ(api->krt_entlast(last), 5100);
  OdDbObjectId id;
  ASSERT_EQ(CJxAPI::GetObjectId(last, id), 5100);
  EXPECT_FALSE(OdDbLine::cast(id.openObject().get()).isNull());
  const krt_name set = {1, 2};
  EXPECT_EQ(api->krt_entnext(set, first), -5001) << "a selection-set name is no entity's";

  // A walk sees the drawing as it is at each step: an entity erased ahead
  // of it is passed over, one appended meanwhile is reached.
  RunLines(doc, {L"_LINE", L"0,2", L"1,2", L""});
  // From here "at" is the first line and "next" the second. A third one already follows them.
  krt_name at, next;
  ASSERT_EQ(api->krt_entnext(none, at), 5100);
  ASSERT_EQ(api->krt_entnext(at, next), 5100);
  OdDbObjectId second;
  CJxAPI::GetObjectId(next, second);
  // The temporary pointer closes the object at the end of this statement, so the erasure is
  // complete before the walk goes on.
  second.safeOpenObject(OdDb::kForWrite)->erase();
  // The same step from the same entity as before: it gave the second line then and has to give the
  // third now.
  ASSERT_EQ(api->krt_entnext(at, next), 5100);
  OdDbObjectId third;
  CJxAPI::GetObjectId(next, third);
  EXPECT_NE(third, second);
  RunLines(doc, {L"_LINE", L"0,3", L"1,3", L""});
  // "next" is the third line, the last one until the append above, so only a walk that looks at
  // the drawing afresh finds a successor.
  ASSERT_EQ(api->krt_entnext(next, at), 5100);
  OdDbObjectId appended;
  CJxAPI::GetObjectId(at, appended);
  EXPECT_EQ(OdDbLine::cast(appended.openObject().get())->startPoint(), OdGePoint3d(0, 3, 0));
  // The appended line is now the last, and the end of a walk is answered with -5001, the same as a
  // wrong name.
  EXPECT_EQ(api->krt_entnext(at, next), -5001);
}

TEST_F(HostDocument, SystemVariablesReadAndSetByName)
{
  krt_resbufW item;
  ASSERT_EQ(api->krt_getvarW(L"ltscale", &item), 5100);
  EXPECT_EQ(item.restype, 5001);
  // The value is a single item in the caller's own buffer, not the head of a chain.
  EXPECT_EQ(item.rbnext, nullptr);
  ASSERT_EQ(api->krt_getvarW(L"LIMMIN", &item), 5100);
  EXPECT_EQ(item.restype, 5002);
  // LIMMIN is a 2D point; its third coordinate is set to 0, not left as it was in the reused item.
  EXPECT_EQ(item.resval.rpoint[2], 0.0);
  ASSERT_EQ(api->krt_getvarW(L"CLAYER", &item), 5100);
  EXPECT_EQ(item.restype, 5005);
  EXPECT_STREQ(item.resval.rstring, L"0");
  // A string value is allocated for the caller, who has to free it even though the item itself is
  // on the stack.
  api->krt_strfreeW(item.resval.rstring);
  EXPECT_EQ(api->krt_getvarW(L"NOSUCHVARIABLE", &item), -5001);

  // Setting: an integer for a real, the first item of a chain alone.
  krt_resbufW* value = api->krt_buildlistW(5003, 3, 5005, L"ignored", 0);
  ASSERT_EQ(api->krt_setvarW(L"LTSCALE", value), 5100);
  api->krt_relrbW(value);
  EXPECT_EQ(real(L"LTSCALE"), 3.0);
  krt_resbufW* same = api->krt_buildlistW(5001, 3.0, 0);
  // Taken after LTSCALE became 3.0, so that setting 3.0 once more is the only thing measured.
  const unsigned long steps = db->GetUndoStepsBegun();
  EXPECT_EQ(api->krt_setvarW(L"LTSCALE", same), 5100);
  EXPECT_EQ(db->GetUndoStepsBegun(), steps) << "an unchanged value opens no undo step";
  EXPECT_EQ(api->krt_setvarW(L"NOSUCHVARIABLE", same), -5001);
  api->krt_relrbW(same);

  // A colour reads as its index, or as the packed true colour; it is set
  // from its index or its text.
  db->setCECOLOR(OdCmColor::fromRGB(10, 20, 30));
  ASSERT_EQ(api->krt_getvarW(L"cecolor", &item), 5100);
  EXPECT_EQ(item.restype, 5010);
  // rlong is signed and the packed colour uses the high byte, so both sides are compared as
  // unsigned 32-bit values.
  EXPECT_EQ(OdUInt32(item.resval.rlong), OdCmColor::fromRGB(10, 20, 30).color());
  // Index 256 is ByLayer. It reads back as a 5003 item, unlike the true colour before it, which
  // came as 5010.
  krt_resbufW* index = api->krt_buildlistW(5003, 256, 0);
  ASSERT_EQ(api->krt_setvarW(L"CECOLOR", index), 5100);
  api->krt_relrbW(index);
  ASSERT_EQ(api->krt_getvarW(L"CECOLOR", &item), 5100);
  EXPECT_EQ(item.restype, 5003);
  EXPECT_EQ(item.resval.rint, 256);
  krt_resbufW* named = api->krt_buildlistW(5005, L"4", 0);
  ASSERT_EQ(api->krt_setvarW(L"CECOLOR", named), 5100);
  api->krt_relrbW(named);
  EXPECT_EQ(db->getCECOLOR().colorIndex(), 4);

  // A read-only variable is named on the command line and gives nil.
  EXPECT_EQ(eval(L"(setvar \"DWGNAME\" \"x\")"), L"5019:");
  EXPECT_NE(eval(L"(getvar \"DWGNAME\")"), L"5005:x");
}

TEST_F(HostDocument, AnEvaluationMakesOneUndoStepErrorsIncluded)
{
  const double before = real(L"LTSCALE");
  const unsigned long steps = db->GetUndoStepsBegun();
  // Both variables are set before (car 5) fails. The error does not roll them back: LTSCALE stays
  // 4.0, and the two changes share one undo step.
  EXPECT_EQ(type(L"(progn (setvar \"LTSCALE\" 4.0) (setvar \"TEXTSIZE\" 9.0) (car 5))"), -5001);
  EXPECT_EQ(db->GetUndoStepsBegun(), steps + 1);
  EXPECT_EQ(real(L"LTSCALE"), 4.0);
  // The next evaluation opens a step of its own.
  EXPECT_EQ(eval(L"(setvar \"LTSCALE\" 5.0)"), L"5001:5");
  EXPECT_EQ(db->GetUndoStepsBegun(), steps + 2);
  // Takes back only the second evaluation, 5.0 to 4.0. The next undo takes back the first one
  // whole, LTSCALE and TEXTSIZE together.
  db->undo();
  EXPECT_EQ(real(L"LTSCALE"), 4.0);
  db->undo();
  EXPECT_EQ(real(L"LTSCALE"), before);
  EXPECT_NE(real(L"TEXTSIZE"), 9.0);
}

TEST_F(HostDocument, ChangesInsideACommandGoIntoTheCommandsStep)
{
  CountingCommand command(L"_SETSCALE", [this] {
    krt_resbufW* v = api->krt_buildlistW(5001, 7.0, 0);
    api->krt_setvarW(L"LTSCALE", v);
    api->krt_relrbW(v);
  });
  // The registry now refers to an object on this stack frame, so the command is removed again as
  // soon as it has run.
  odedRegCmds()->addCommand(&command);
  const unsigned long steps = db->GetUndoStepsBegun();
  // The 5000 ends the argument list. The command has run by the time this returns, since the value
  // is checked right after it.
  JxSendCommand(true, doc, nullptr, 5005, L"_SETSCALE", 5000);
  odedRegCmds()->removeCmd(L"HOSTTEST", L"_SETSCALE");
  EXPECT_EQ(real(L"LTSCALE"), 7.0);
  EXPECT_EQ(db->GetUndoStepsBegun(), steps + 1) << "only the command's own step";
}

TEST_F(HostDocument, AStepClosedByACommandIsNotReusedOutsideLisp)
{
  // An add-in changes a variable outside any evaluation, a command runs,
  // the add-in changes it again: the second change is a step of its own.
  krt_resbufW* v = api->krt_buildlistW(5001, 2.0, 0);
  api->krt_setvarW(L"LTSCALE", v);
  // The chain is reused with a new value: 2.0 has been set already, and 3.0 is set only after the
  // command has run.
  v->resval.rreal = 3.0;
  CountingCommand command(L"_NOTHING", [] {});
  odedRegCmds()->addCommand(&command);
  JxSendCommand(true, doc, nullptr, 5005, L"_NOTHING", 5000);
  odedRegCmds()->removeCmd(L"HOSTTEST", L"_NOTHING");
  // Counted after the command, so that its own step and that of the first change are left out.
  const unsigned long steps = db->GetUndoStepsBegun();
  api->krt_setvarW(L"LTSCALE", v);
  api->krt_relrbW(v);
  EXPECT_EQ(db->GetUndoStepsBegun(), steps + 1);
  // Shows where the step begins: had the second change joined the first one's step, this undo
  // would go back past 2.0.
  db->undo();
  EXPECT_EQ(real(L"LTSCALE"), 2.0);
}

TEST_F(HostDocument, ACFunctionRegisteredThroughTheInterfaceRunsFromLisp)
{
  ASSERT_EQ(api->krt_register_funcW(L"twice", &twice), 5100);
  EXPECT_EQ(eval(L"(twice 21)"), L"5003:42");
  // Beyond 16 bits the evaluator sends a 32-bit item.
  EXPECT_EQ(eval(L"(twice 40000)"), L"5001:80000");
  // Registered as "twice" and removed as "TWICE": the case of the name does not matter.
  ASSERT_EQ(api->krt_unregisterW(L"TWICE"), 5100);
  EXPECT_EQ(type(L"(twice 1)"), -5001);

  // An evaluation asked for through the interface cannot ask for another.
  ASSERT_EQ(api->krt_register_funcA("nested", &nested), 5100);
  // Here the outer evaluation itself comes through krt_invoke_lispW, so the inner one is refused
  // with -5001. The outer one still succeeds.
  EXPECT_EQ(api->krt_invoke_lispW(L"(nested)", nullptr), 5100);
  EXPECT_EQ(g_nestedResult, -5001);
  // Cleared so that the check below cannot pass on a value left from the first run.
  g_nestedResult = 0;
  // The document evaluates this one directly, not through krt_invoke_lispW, so the same inner call
  // is allowed and gives 5100.
  EXPECT_EQ(eval(L"(nested)"), L"5021:");
  EXPECT_EQ(g_nestedResult, 5100);
}

TEST_F(HostDocument, ApplicationsHearEachCommandOnce)
{
  const QString path = QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so");
  ASSERT_TRUE(QFile::exists(path));
  ASSERT_EQ(api->krt_xloadW(path.toStdWString().c_str()), 5100);
  // RTLD_NOLOAD only finds a library that is already in the process, so a handle proves that
  // krt_xloadW loaded it. It also holds a reference, which the dlclose at the end gives back.
  void* app = ::dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(app, nullptr);
  auto log = reinterpret_cast<const wchar_t* (*)()>(::dlsym(app, "JxHostTestAppLog"));
  auto clear = reinterpret_cast<void (*)()>(::dlsym(app, "JxHostTestAppClearLog"));
  // Drops whatever loading the add-in may have logged, so that the log holds the command below
  // alone.
  clear();
  RunLines(doc, {L"_LINE", L"0,0", L"5,0", L""});
  EXPECT_STREQ(log(), L"[10:LINE][11:5000]");
  clear();
  // The same command sent from LISP gives the same single pair of entries, and the plain
  // evaluation after it adds none.
  RunLines(doc, {L"(command \"_LINE\" \"0,0\" \"0,5\" \"\")", L"(+ 1 2)"});
  EXPECT_STREQ(log(), L"[10:LINE][11:5000]");
  // The add-in registered its C function when it was loaded.
  EXPECT_EQ(eval(L"(hosttwice 4)"), L"5003:8");
  // Our own handle still keeps the library in memory after this; log and clear must not be called
  // once it is closed.
  EXPECT_EQ(api->krt_xunloadW(path.toStdWString().c_str()), 5100);
  ::dlclose(app);
}

TEST_F(HostDocument, PointsCrossTheInterfaceInTheCurrentUcs)
{
  odDbSetUCSORG(db, OdGePoint3d(10, 20, 0));
  // The star marks a world point: *10,20 is the UCS origin and reads as (0 0 0). Without the star,
  // 1,2 is already in the UCS and comes back unchanged.
  RunLines(doc, {L"(setq p (getpoint))", L"*10,20", L"(setq q (getpoint))", L"1,2"});
  EXPECT_EQ(Symbol(doc, L"p"), L"5005:(0.0 0.0 0.0)");
  EXPECT_EQ(Symbol(doc, L"q"), L"5005:(1.0 2.0 0.0)");
  // The other direction: LISP hands over UCS points, and the drawing gets world points, (0 0)
  // becoming (10,20,0) and (1 0) becoming (11,20,0).
  RunLines(doc, {L"(command \"_LINE\" '(0 0) '(1 0) \"\")"});
  OdDbLinePtr line = lastLine(db);
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(10, 20, 0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(11, 20, 0));
  // A turned UCS: its X axis is the world's Y.
  odDbSetUCSORG(db, OdGePoint3d(0, 0, 0));
  odDbSetUCSXDIR(db, OdGeVector3d(0, 1, 0));
  odDbSetUCSYDIR(db, OdGeVector3d(-1, 0, 0));
  // World (0,3) lies 3 along the X axis (0,1,0) and 0 along the Y axis (-1,0,0), so it reads as (3
  // 0 0).
  RunLines(doc, {L"(setq r (getpoint))", L"*0,3"});
  EXPECT_EQ(Symbol(doc, L"r"), L"5005:(3.0 0.0 0.0)");
}

TEST_F(HostDocument, EscapeStopsALoop)
{
  // Posted before the evaluation starts, so the key waits in the queue. The loop has no end of its
  // own; it stops only because the evaluation looks at events while it runs. Qt owns and deletes
  // the posted event.
  QCoreApplication::postEvent(qApp, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // A break is told apart from an error by its code, -5002 instead of -5001.
  EXPECT_EQ(type(L"(progn (setq n 0) (while t (setq n (1+ n))))"), -5002);
  // The loop went round at least once, so it was stopped while running and not refused at the
  // start.
  EXPECT_NE(eval(L"n"), L"5003:0");
  // The break was used up: the next evaluation runs.
  EXPECT_EQ(eval(L"(repeat 3000 (setq n 1))"), L"5003:1");
}

TEST_F(HostDocument, CommandsSentFromAChainTakeItsPlanePointsToTheElevation)
{
  odDbSetELEVATION(db, 5.0);
  const double from[3] = {1, 1, 0}, to[3] = {4, 5, 0};
  krt_resbufW* chain = api->krt_buildlistW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", 0);
  // The builder puts a 2D point at the elevation.
  EXPECT_EQ(chain->rbnext->resval.rpoint[2], 5.0);
  // Puts the point back on the plane, so that the 5.0 seen later comes from krt_cmdW and not from
  // the builder.
  chain->rbnext->resval.rpoint[2] = 0.0;
  ASSERT_EQ(api->krt_cmdW(chain), 5100);
  // The caller's chain keeps the change: a 3D point at the elevation.
  EXPECT_EQ(chain->rbnext->restype, 5009);
  EXPECT_EQ(chain->rbnext->resval.rpoint[2], 5.0);
  api->krt_relrbW(chain);
  OdDbLinePtr line = lastLine(db);
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 1, 5));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 5));
  // A word given as 5020 (an item of code 0) or under a group code is a
  // word as a string item is.
  const double a[3] = {10, 0, 0}, b[3] = {20, 0, 0}, c[3] = {30, 0, 0};
  // The empty string ends the LINE command, while the closing 0 ends the argument list.
  ASSERT_EQ(api->krt_commandW(5020, L"_LINE", 5009, a, 5009, b, 5005, L"", 0), 5100);
  line = lastLine(db);
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->endPoint(), OdGePoint3d(20, 0, 0));
  ASSERT_EQ(api->krt_commandW(1, L"_LINE", 5009, b, 5009, c, 5005, L"", 0), 5100);
  line = lastLine(db);
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->endPoint(), OdGePoint3d(30, 0, 0));
  // Nothing sent is a cancel; unbalanced lists run nothing.
  EXPECT_EQ(api->krt_cmdW(nullptr), -5002);
  EXPECT_EQ(api->krt_commandW(0), 5000);
  // 5016 opens a list that no 5017 closes, so the LINE in it must not start.
  EXPECT_EQ(api->krt_commandW(5016, 5005, L"_LINE", 0), -5001);
  EXPECT_EQ(api->krt_commandW(5011, 1, 0), -5001);
  EXPECT_EQ(db->getERRNO(), 13);
}

TEST_F(HostDocument, ErrorNumbersDescribeTheLastCallOnly)
{
  // A builder call that is refused is used here, and in other tests, as a simple way to set ERRNO
  // to 13.
  EXPECT_EQ(api->krt_buildlistW(5011, 1, 0), nullptr);
  EXPECT_EQ(db->getERRNO(), 13);
  const unsigned long steps = db->GetUndoStepsBegun();
  // A call that succeeds resets ERRNO to 0, and writing ERRNO must not open an undo step although
  // it belongs to the drawing's variables.
  krt_resbufW* item = api->krt_newrbW(5003);
  EXPECT_EQ(db->getERRNO(), 0);
  EXPECT_EQ(db->GetUndoStepsBegun(), steps);
  api->krt_relrbW(item);
  EXPECT_EQ(doc->GetJxLISPRadozu()->GetJCERRNO(), 0);
  // An engine without a document has no ERRNO to read and answers 74.
  CJxLISPRadozuImpl lonely(nullptr);
  EXPECT_EQ(lonely.GetJCERRNO(), 74);
}

// Operations for which this platform has nothing (no configuration store,
// no settings file, no tablet, no font substitution through the interface)
// still clear ERRNO first, answer their fixed result and leave the
// caller's buffers alone.
TEST_F(HostDocument, OperationsThatHaveNothingHereClearErrnoAndAnswerTheirFixedResult)
{
  // Both buffers start with a known text. The string getters are given "fallback" as default, and
  // even that must not be copied into them.
  char narrow[16] = "kept";
  wchar_t wide[16] = L"kept";
  const struct {
    const char* name;
    int answer;
    std::function<int()> call;
  } cases[] = {
    {"krt_getininameW", -5001, [&] { return api->krt_getininameW(wide, 16); }},
    {"krt_tabletinfoA", -5001, [&] { return api->krt_tabletinfoA(nullptr); }},
    {"krt_tabletinfoW", -5001, [&] { return api->krt_tabletinfoW(nullptr); }},
    {"krt_compfontA", -5001, [&] { return api->krt_compfontA("romans.shx", "txt.shx"); }},
    {"krt_compfontW", -5001, [&] { return api->krt_compfontW(L"romans.shx", L"txt.shx"); }},
    {"krt_getconfstringA", -5001, [&] { return api->krt_getconfstringA("General", "Key", "fallback", narrow, 16); }},
    {"krt_getconfstringW", -5001, [&] { return api->krt_getconfstringW(L"General", L"Key", L"fallback", wide, 16); }},
    {"krt_getconfintA", 0, [&] { return api->krt_getconfintA("General", "Key", 42); }},
    {"krt_getconfintW", 0, [&] { return api->krt_getconfintW(L"General", L"Key", 42); }},
  };
  for (const auto& c : cases) {
    // Sets ERRNO to 13 before each row; otherwise the 0 after the call could be left from the row
    // before.
    EXPECT_EQ(api->krt_buildlistW(5011, 1, 0), nullptr);
    ASSERT_EQ(db->getERRNO(), 13);
    EXPECT_EQ(c.call(), c.answer) << c.name;
    EXPECT_EQ(db->getERRNO(), 0) << c.name;
  }
  EXPECT_STREQ(narrow, "kept");
  EXPECT_EQ(std::wstring(wide), L"kept");
}

TEST_F(HostDocument, LispDefinesCommandsOfItsDocumentsGroup)
{
  // Typing the name runs the function defined with the c: prefix. BAD fails inside (car 5), and
  // the line after it still has to be run.
  RunLines(doc, {L"(defun c:hello () (setq greeted 1) (princ))", L"HELLO", L"(defun c:bad () (car 5))", L"BAD",
                 L"(setq after 1)"});
  EXPECT_EQ(Symbol(doc, L"greeted"), L"5005:1");
  EXPECT_EQ(Symbol(doc, L"after"), L"5005:1") << "a LISP error in a command ends the command only";
  CJxLISPRadozuImpl* glue = doc->GetJxLISPRadozu();
  ASSERT_FALSE(glue->FindLISPCommand(CJxString(L"hello")).isNull());
  EXPECT_EQ(glue->FindLISPCommand(CJxString(L"HELLO"))->flags(), 0x1000803);
  // Registering a command that already exists succeeds with 0 and adds no second one, which the
  // count of 1 below confirms.
  EXPECT_EQ(glue->JCCO_RegisterCmd(L"hello", 0), 0);
  int count = 0;
  // Globally the command is called HELLO although it was defined and registered in lower case, so
  // the exact comparison finds it.
  for (const OdEdCommandPtr& c : odedRegCmds()->groupCommands(CJxCommand::GetLISPGroupName(doc).toOdString()))
    count += c->globalName() == L"HELLO" ? 1 : 0;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(glue->JCCO_UnregisterCmd(L"NEVERDEFINED"), -1);
  EXPECT_EQ(glue->JCCO_RegisterCmd(L"", 0), -1);
  // The answer is -1 although the key is stored, as the next line shows, so the return value does
  // not tell whether the help was set.
  EXPECT_EQ(glue->JCCO_SetExtCmdHelp(L"hello", L"help.html", L"key"), -1);
  EXPECT_EQ(glue->FindLISPCommand(CJxString(L"HELLO"))->GetHelpKey(), CJxString(L"key"));
  // Built-in commands too can be switched off and on again.
  EXPECT_EQ(glue->JCCO_SetCommandState(L"LINE", 0), 1);
  EXPECT_TRUE(odedRegCmds()->lookupCmd(L"LINE").isNull());
  // Of the three states used here, 0 switches the command off, 2 leaves it off and 1 switches it
  // on. While it is off, a lookup finds nothing.
  EXPECT_EQ(glue->JCCO_SetCommandState(L"LINE", 2), 1);
  EXPECT_TRUE(odedRegCmds()->lookupCmd(L"LINE").isNull());
  EXPECT_EQ(glue->JCCO_SetCommandState(L"LINE", 1), 1);
  EXPECT_FALSE(odedRegCmds()->lookupCmd(L"LINE").isNull());
  EXPECT_EQ(api->krt_delcmdW(L"LINE"), 5100);
  EXPECT_TRUE(odedRegCmds()->lookupCmd(L"LINE").isNull());
  // The command registry is shared by the whole process, so LINE has to be on again for the tests
  // that run after this one.
  EXPECT_EQ(api->krt_actcmdW(L"LINE"), 5100);
  EXPECT_FALSE(odedRegCmds()->lookupCmd(L"LINE").isNull());
  wchar_t* local = nullptr;
  ASSERT_EQ(api->krt_getcnameW(L"LINE", &local), 5100);
  EXPECT_STREQ(local, L"LINE");
  api->krt_strfreeW(local);
  // The underscore is dropped and the name comes back in upper case. The string is again the
  // caller's to free.
  ASSERT_EQ(api->krt_getcnameW(L"_line", &local), 5100);
  EXPECT_STREQ(local, L"LINE");
  api->krt_strfreeW(local);
}

TEST_F(HostDocument, UnbindingDropsTheSelectionSetsAndTheCurrentEntity)
{
  // The smallest possible selection set, always empty; only whether it can be found by its name
  // matters here.
  struct Set : CJxSelectionSet {
    int GetRemoveFlags() const override { return 0; }
    void Remove(int, CJxUserIO*, bool) override {}
    int GetLength() const override { return 0; }
    bool IsMember(const OdDbObjectId&) const override { return false; }
    void RemoveMember(const OdDbObjectId&) override {}
    void Clear() override {}
  };
  Set* set = new Set;
  // The test does not delete the set: from here on it is held by the interface's list of sets.
  api->GetKRTSelectionSets()->AddSS(set);
  krt_name name;
  // The name is taken while the set is still listed, to look it up again after the unbinding.
  CJxAPI::GetSSName(set, name);
  api->SetCurrentEntity(db->getModelSpaceId());
  api->SetDatabase(nullptr);
  EXPECT_EQ(api->GetKRTSelectionSets()->GetSS(name), nullptr);
  EXPECT_TRUE(api->GetCurrentEntity().isNull());
  EXPECT_EQ(api->GetJxDatabase(), nullptr);
  // Binds the interface again, so that the test ends with it as it was found. It takes the
  // document, while GetJxDatabase gives that document's database.
  api->SetDatabase(doc);
  EXPECT_EQ(api->GetJxDatabase(), db);
}

TEST_F(HostDocument, BuffersTooSmallForAnythingAreRefused)
{
  wchar_t text[4] = L"abc";
  char narrow[4] = "abc";
  // No input is queued for these calls, so they have to refuse the size before they ask for
  // anything.
  EXPECT_EQ(api->krt_getkwordW(L"Word", text, 0), -5001);
  EXPECT_EQ(api->krt_getstringW(0, L"Text", text, -1), -5001);
  EXPECT_EQ(api->krt_getinputW(text, 0), -5001);
  EXPECT_EQ(api->krt_getstringA(0, "Text", narrow, 0), -5001);
  EXPECT_EQ(api->krt_rtosW(1.5, 2, 2, text, 0), -5001);
  EXPECT_STREQ(text, L"abc");
  EXPECT_STREQ(narrow, "abc");
  // Four characters are just enough: three for 1.5 and one for the terminator.
  EXPECT_EQ(api->krt_rtosW(1.5, 2, 2, text, 4), 5100);
  EXPECT_STREQ(text, L"1.5");
}

TEST_F(HostDocument, LibrariesOpenByPathOrBesideTheProgram)
{
  CJxLISPRadozuImpl* glue = doc->GetJxLISPRadozu();
  void* byPath = glue->LoadLib(QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so").toStdWString().c_str());
  ASSERT_NE(byPath, nullptr);
  void* beside = glue->LoadLib(L"JxHostTestApp.so");
  // The system gives one handle for one library however it is named. Each opening is counted,
  // though, so both are closed at the end.
  EXPECT_EQ(beside, byPath);
  EXPECT_EQ(glue->LoadLib(L"NoSuchLibrary.so"), nullptr);
  ::dlclose(beside);
  ::dlclose(byPath);
}

TEST_F(HostDocument, LispFilesLoadAsApplications)
{
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("setdrx.lsp"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("(setq drx 7)\n");
  // Closed before loading, so that the text is on disk and not still in the buffer of f.
  f.close();
  EXPECT_EQ(api->krt_drxloadW(file.toStdWString().c_str()), 5100);
  EXPECT_EQ(eval(L"drx"), L"5003:7");
  EXPECT_EQ(api->krt_drxloadW(dir.filePath(QStringLiteral("none.xyz")).toStdWString().c_str()), -5001);
}

TEST_F(HostDocument, LoadingANamedPipeByNameIsRefusedAtOnce)
{
  QTemporaryDir dir;
  struct Name {
    const char* file;
    // A pointer to member, so that all the loaders go through the same steps below.
    int (CKRTWrapper::*load)(const wchar_t*);
  };
  const Name names[] = {
    {"pipe.so", &CKRTWrapper::krt_xloadW}, {"pipe.lsp", &CKRTWrapper::krt_loadW},
    {"pipe.lsp", &CKRTWrapper::krt_drxloadW}, {"pipe.so", &CKRTWrapper::krt_drxloadW},
  };
  for (const Name& n : names) {
    const QString pipe = dir.filePath(QLatin1String(n.file));
    // File names repeat in the table, and mkfifo fails when the name exists already.
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    int rc = 0;
    // Opening a pipe for reading blocks until somebody writes to it, and nobody does here. The
    // loader therefore has to recognise the pipe before it opens it.
    EXPECT_FALSE(JxTest::WaitedOnPipe(pipe, [&] { rc = (api->*n.load)(pipe.toStdWString().c_str()); }))
      << n.file << " waited on the pipe";
    EXPECT_EQ(rc, -5001) << n.file;
  }
}

TEST_F(HostDocument, ApplicationsHearTheDocumentsEventsEachOnceWithTheirData)
{
  const QString path = QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so");
  ASSERT_EQ(api->krt_xloadW(path.toStdWString().c_str()), 5100);
  void* app = ::dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(app, nullptr);
  auto events = reinterpret_cast<const wchar_t* (*)()>(::dlsym(app, "JxHostTestAppEvents"));
  auto clear = reinterpret_cast<void (*)()>(::dlsym(app, "JxHostTestAppClearEvents"));
  ASSERT_TRUE(events && clear);
  QTemporaryDir dir;
  const QString saved = dir.filePath(QStringLiteral("events.dxf"));
  const QString reference = dir.filePath(QStringLiteral("reference.dxf"));
  // Gives the first step an entity to modify, and the saved drawing some content.
  Evaluate(doc, L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
  // The applications of the current document hear; a new or opened one
  // becomes current after its events, so each step loads the application
  // into the document that is current then.
  CJxDocumentImpl* current = doc;
  // Makes the active document the current one of the steps and loads the add-in there. The ASSERTs
  // leave only this lambda, not the step that calls it.
  const auto follow = [&] {
    current = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->GetKRTWrapper()->krt_xloadW(path.toStdWString().c_str()), 5100);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    // A function and not a string, because some expected texts exist only after the step has run:
    // the name of a new drawing is known once it is active.
    std::function<std::wstring()> heard;
  };
  const auto name = [](CJxDocumentImpl* d) { return d->GetJxDatabase()->GetFileData()->GetFileName().str(); };
  // The order matters: the reference is a copy of the file the save step wrote, and the last step
  // opens that same file. That step clears the events again after follow(), so that loading the
  // add-in into the new drawing leaves no trace in them.
  const Step steps[] = {
    {"an object modified", [&] { Evaluate(current, L"(entmod (subst '(8 . \"0\") (assoc 8 (entget (entlast))) (entget (entlast))))"); },
     [] { return std::wstring(L"[9:]"); }},
    {"the pick-first set set", [&] { const krt_name none = {0, 0}; EXPECT_EQ(current->GetKRTWrapper()->krt_setpreselect(none), 5100); },
     [] { return std::wstring(L"[12:1]"); }},
    {"the extended selection hook removed", [&] { EXPECT_EQ(current->GetKRTWrapper()->krt_delselecthookex(), 5100); },
     [] { return std::wstring(L"[19:0]"); }},
    {"the drawing saved", [&] { RunLines(current, {L"_SAVEAS", saved.toStdWString()}); },
     [&] { return L"[4:" + saved.toStdWString() + L"][5:" + saved.toStdWString() + L"]"; }},
    {"a reference attached",
     [&] {
       ASSERT_TRUE(QFile::copy(saved, reference));
       OdDbXRefManExt::addNewXRefDefBlock(current->GetJxDatabase(), OdString(reference.toStdWString()), L"REF", false,
                                          OdString());
     },
     // The block table took the reference's block first.
     [&] { return L"[9:][15:" + reference.toStdWString() + L"][16:]"; }},
    {"a new drawing", [&] { ASSERT_NE(NewDocument(), nullptr); },
     [&] { return L"[1:" + name(dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT())) + L"]"; }},
    {"a drawing opened", [&] { follow(); clear(); ASSERT_NE(Manager().OpenDocument(CJxString(saved), nullptr, 0, OdString()), nullptr); },
     [&] { return L"[2:" + saved.toStdWString() + L"][3:" + saved.toStdWString() + L"]"; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Each step is compared with its own events only. The whole text has to match, so a doubled or
    // additional event fails as well as a missing one.
    clear();
    s.run();
    EXPECT_EQ(std::wstring(events()), s.heard());
  }
  ::dlclose(app);
}
