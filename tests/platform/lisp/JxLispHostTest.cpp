// The drawing functions of the language against a recording host: what
// each sends through the host interface, what it makes of the answer, and
// that every chain the host hands out comes back to it.
#include "JxLispHostDouble.h"
#include <gtest/gtest.h>

namespace {

// The string is copied into the group's own text member, the one a value of type 5005 is kept in,
// so s must not be null.
JxTestGroup text(short code, const wchar_t* s)
{
  JxTestGroup g;
  g.code = code;
  g.type = 5005;
  g.text = s;
  return g;
}

// Type 5009 marks a point of three coordinates; a flat point in command input has type 5002
// instead, so the two are not interchangeable in expected texts.
JxTestGroup point(short code, double x, double y, double z)
{
  JxTestGroup g;
  g.code = code;
  g.type = 5009;
  g.point[0] = x;
  g.point[1] = y;
  g.point[2] = z;
  return g;
}

// A real has no member of its own in the group: type 5001 keeps its value in point[0]. So real(40,
// 1.0) stores 40 and {1, 0, 0}, which is written down as (40 . 1).
JxTestGroup real(short code, double v)
{
  JxTestGroup g;
  g.code = code;
  g.type = 5001;
  g.point[0] = v;
  return g;
}

// The marker carries no value. It separates an entity's ordinary groups from its extended data, so
// it must stand before the first 1001 group.
JxTestGroup marker()
{
  JxTestGroup g;
  g.code = -3;
  g.type = -3;
  return g;
}

// The result code keeps its default of 5100, with which the request succeeds and the point is
// used. An answer with another outcome comes from jxAnswer.
JxTestAnswer answerPoint(double x, double y, double z)
{
  JxTestAnswer a;
  a.point[0] = x;
  a.point[1] = y;
  a.point[2] = z;
  return a;
}

// googletest builds a new fixture for each test, so each starts with an empty drawing and an empty
// answer script. Handles start again at hexadecimal 10, which is why the expected names begin with
// 10 and 11.
class Host : public ::testing::Test {
protected:
  JxLispEngine engine;
  // Must stay declared after engine: members are initialised in declaration order, and this
  // reference binds to a part of engine.
  JxLispHostDouble& host = engine.host;
  std::wstring Run(const std::wstring& expression) { return engine.Run(expression); }
  // The line runs from (x, 0, 0) to (x, 1, 0). The layer is the second group, and tests that read
  // entity.second[1] depend on that order.
  std::int64_t AddLine(const wchar_t* layer, double x)
  {
    return host.AddEntity({text(0, L"LINE"), text(8, layer), point(10, x, 0, 0), point(11, x, 1, 0)});
  }
  void TearDown() override
  {
    // Shutting the engine down comes before the counts are read, so that buffers it gives back at
    // this point are not taken for leaks. The engine object itself still exists here, since
    // fixture members are destroyed after TearDown.
    engine.lisp->Uninitialize();
    EXPECT_EQ(host.liveItems, 0) << "result buffers left unfreed";
    EXPECT_EQ(host.liveStrings, 0) << "strings left unfreed";
  }
};

TEST_F(Host, EntgetGivesTheEntityListWithExtendedDataOnlyWhenAskedFor)
{
  // Extended data is stored flat: each 1001 group opens an application and owns the groups up to
  // the next 1001. The expected lists show the engine nesting them under -3.
  host.AddEntity({text(0, L"LINE"), text(8, L"0"), point(10, 0, 0, 0), point(11, 1, 1, 0), marker(),
                  text(1001, L"APP"), text(1000, L"x"), text(1001, L"OTHER"), real(1040, 2.5)});
  EXPECT_EQ(Run(L"(entget (entlast))"),
            L"((-1 . <Entity name: 10>) (0 . \"LINE\") (8 . \"0\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))");
  EXPECT_EQ(Run(L"(entget (entlast) '(\"APP\"))"),
            L"((-1 . <Entity name: 10>) (0 . \"LINE\") (8 . \"0\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0) "
            L"(-3 (\"APP\" (1000 . \"x\"))))");
  EXPECT_EQ(host.calls.back(), L"entgetx <10> (5005 . \"APP\")");
  // The application name is a pattern here, so "*" brings back both applications.
  EXPECT_EQ(Run(L"(cdr (assoc -3 (entget (entlast) '(\"*\"))))"),
            L"((\"APP\" (1000 . \"x\")) (\"OTHER\" (1040 . 2.5)))");
  // Nothing follows the last entity, so entnext gives nil and entget refuses it as an argument.
  EXPECT_EQ(Run(L"(entget (entnext (entlast)))"), L"; error: bad argument type: lentityp nil");
  EXPECT_EQ(Run(L"(entget 5)"), L"; error: bad argument type: lentityp 5");
}

TEST_F(Host, ALoopMovesEveryLineToAnotherLayerWithEntmod)
{
  for (int i = 0; i < 3; ++i)
    AddLine(L"0", i);
  // The list from entget keeps its -1 group, which tells entmod which entity to change. The
  // closing n makes the printed result just the count.
  const std::wstring walk =
    L"(progn (setq e (entnext) n 0)"
    L" (while e (setq d (entget e)) (entmod (subst (cons 8 \"B\") (assoc 8 d) d)) (setq e (entnext e) n (1+ n)))"
    L" n)";
  EXPECT_EQ(Run(walk), L"3");
  for (const auto& entity : host.entities)
    EXPECT_EQ(JxLispHostDouble::DumpGroup(entity.second[1]), L"(8 . \"B\")");
  bool sawModify = false;
  // The whole record is searched because later calls follow this one. The middle line has x = 1
  // and handle 11, and its other groups must arrive unchanged and in order.
  for (const std::wstring& c : host.calls)
    sawModify = sawModify || c == L"entmod (-1 . <11>) (0 . \"LINE\") (8 . \"B\") (10 1 0 0) (11 1 1 0)";
  EXPECT_TRUE(sawModify);
}

TEST_F(Host, EntmodCarriesExtendedDataAsApplicationGroups)
{
  host.AddEntity({text(0, L"CIRCLE"), point(10, 0, 0, 0), real(40, 1.0)});
  Run(L"(setq d (entget (entlast)))");
  // The variable d survives from the previous Run. Ending in 'ok keeps the long entmod result out
  // of the compared text; the symbol prints in upper case.
  EXPECT_EQ(Run(L"(progn (entmod (append d '((-3 (\"APP1\" (1000 . \"new\") (1040 . 2)))))) 'ok)"), L"OK");
  EXPECT_EQ(host.calls.back(),
            L"entmod (-1 . <10>) (0 . \"CIRCLE\") (10 0 0 0) (40 . 1) (-3) (1001 . \"APP1\") (1000 . \"new\") (1040 . 2)");
}

TEST_F(Host, EntmakeSendsTheListAndAnswersTheListOrTheNewName)
{
  EXPECT_EQ(Run(L"(entmake '((0 . \"CIRCLE\") (10 1.0 2.0 0.0) (40 . 3) (62 . 1)))"),
            L"((0 . \"CIRCLE\") (10 1.0 2.0 0.0) (40 . 3) (62 . 1))");
  EXPECT_EQ(host.calls.back(), L"entmake (0 . \"CIRCLE\") (10 1 2 0) (40 . 3) (62 . 1)");
  // The first entmake took handle 10, so the new entity is 11.
  EXPECT_EQ(Run(L"(entmakex '((0 . \"POINT\") (10 5 5)))"), L"<Entity name: 11>");
  // The double records entmakex under the name entmake, and the two-number point reaches it with z
  // filled in as 0.
  EXPECT_EQ(host.calls.back(), L"entmake (0 . \"POINT\") (10 5 5 0)");
  EXPECT_EQ(Run(L"(entmake '((8 . \"0\")))"), L"nil");
  // A value that does not suit its group is refused before the host sees it.
  const std::size_t before = host.calls.size();
  EXPECT_EQ(Run(L"(entmake '((0 . \"LINE\") (10 . \"x\")))"), L"; error: bad DXF group: (10 . \"x\")");
  EXPECT_EQ(Run(L"(entmake '((0 . \"LINE\") (62 . 1.5)))"), L"; error: bad DXF group: (62 . 1.5)");
  EXPECT_EQ(Run(L"(entmod '((-1 . 5)))"), L"; error: bad DXF group: (-1 . 5)");
  EXPECT_EQ(host.calls.size(), before);
}

TEST_F(Host, NavigationAndDeletion)
{
  EXPECT_EQ(Run(L"(entnext)"), L"nil");
  EXPECT_EQ(Run(L"(entlast)"), L"nil");
  AddLine(L"0", 0);
  AddLine(L"0", 1);
  EXPECT_EQ(Run(L"(entnext)"), L"<Entity name: 10>");
  EXPECT_EQ(Run(L"(entnext (entnext))"), L"<Entity name: 11>");
  EXPECT_EQ(Run(L"(entnext (entlast))"), L"nil");
  // Names obtained by different routes must still be eq when they denote the same entity.
  EXPECT_EQ(Run(L"(eq (entlast) (entnext (entnext)))"), L"T");
  EXPECT_EQ(Run(L"(entdel (entlast))"), L"<Entity name: 11>");
  EXPECT_EQ(host.entities.size(), 1u);
}

TEST_F(Host, TablesDictionariesAndApplicationNames)
{
  EXPECT_EQ(Run(L"(tblsearch \"LAYER\" \"WALLS\")"),
            L"((0 . \"LAYER\") (2 . \"WALLS\") (70 . 0) (62 . 1) (6 . \"DASHED\"))");
  EXPECT_EQ(Run(L"(tblsearch \"LAYER\" \"NONE\")"), L"nil");
  // These three calls share one cursor and depend on their order: T rewinds to the first layer,
  // the next call moves on, and the third finds the end.
  EXPECT_EQ(Run(L"(cdr (assoc 2 (tblnext \"LAYER\" T)))"), L"\"0\"");
  EXPECT_EQ(Run(L"(cdr (assoc 2 (tblnext \"LAYER\")))"), L"\"WALLS\"");
  EXPECT_EQ(Run(L"(tblnext \"LAYER\")"), L"nil");
  EXPECT_EQ(Run(L"(tblobjname \"LAYER\" \"WALLS\")"), L"<Entity name: a01>");
  EXPECT_EQ(Run(L"(namedobjdict)"), L"<Entity name: d0>");
  EXPECT_EQ(Run(L"(dictsearch (namedobjdict) \"ACAD_GROUP\")"), L"((-1 . <Entity name: d1>) (0 . \"DICTIONARY\"))");
  EXPECT_EQ(Run(L"(regapp \"MYAPP\")"), L"\"MYAPP\"");
  // Registering a name a second time gives nil, not an error.
  EXPECT_EQ(Run(L"(regapp \"MYAPP\")"), L"nil");
  EXPECT_EQ(Run(L"(wcmatch \"LINE\" \"L*\")"), L"T");
  EXPECT_EQ(Run(L"(wcmatch \"ARC\" \"L*\")"), L"nil");
}

TEST_F(Host, SystemVariables)
{
  EXPECT_EQ(Run(L"(getvar \"CLAYER\")"), L"\"0\"");
  EXPECT_EQ(Run(L"(setvar \"CLAYER\" \"WALLS\")"), L"\"WALLS\"");
  EXPECT_EQ(host.calls.back(), L"setvar CLAYER (5005 . \"WALLS\")");
  EXPECT_EQ(Run(L"(getvar \"CLAYER\")"), L"\"WALLS\"");
  // 70000 exceeds the 16-bit limit of 32767 and travels as type 5010, while 33 fits and goes as
  // 5003.
  EXPECT_EQ(Run(L"(setvar \"OSMODE\" 70000)"), L"70000");
  EXPECT_EQ(host.calls.back(), L"setvar OSMODE (5010 . 70000)");
  EXPECT_EQ(Run(L"(setvar \"OSMODE\" 33)"), L"33");
  EXPECT_EQ(host.calls.back(), L"setvar OSMODE (5003 . 33)");
  EXPECT_EQ(Run(L"(setvar \"DWGNAME\" \"x\")"), L"DWGNAME is read only.\nnil");
  EXPECT_EQ(Run(L"(getvar \"NOPE\")"), L"nil");
  EXPECT_EQ(Run(L"(setvar \"NOPE\" 1)"), L"; error: variable setting rejected: \"NOPE\" 1");
}

TEST_F(Host, CommandSendsItsArgumentsAsTypedInput)
{
  // The drawing is empty, so (entlast) is nil and adds no group: eight arguments become seven
  // groups.
  EXPECT_EQ(Run(L"(command \"_LINE\" '(0 0) '(1 2 3) 5 2.5 70000 (entlast) \"\")"), L"nil");
  EXPECT_EQ(host.calls.back(),
            L"command (5005 . \"_LINE\") (5002 0 0 0) (5009 1 2 3) (5003 . 5) (5001 . 2.5) (5010 . 70000) "
            L"(5005 . \"\")");
  EXPECT_EQ(Run(L"(command)"), L"nil");
  EXPECT_EQ(host.calls.back(), L"command ");
  // pause evaluates to a string holding a single backslash, and it is sent like other text.
  EXPECT_EQ(Run(L"(command \"_CIRCLE\" pause)"), L"nil");
  EXPECT_EQ(host.calls.back(), L"command (5005 . \"_CIRCLE\") (5005 . \"\\\")");
  EXPECT_EQ(Run(L"(command \"_LINE\" '(1 2 3 4))"), L"; error: bad argument type: command input (1 2 3 4)");
  // A command the user cancels cancels the LISP that sent it.
  host.commandResult = -5002;
  EXPECT_EQ(Run(L"(progn (command \"_LINE\") (princ \"not reached\"))"), L"; error: Function cancelled");
  EXPECT_EQ(engine.lastResult, -5002);
  // commandResult is still -5002 here, yet a bare (command) gives nil and does not cancel.
  EXPECT_EQ(Run(L"(command)"), L"nil");
}

TEST_F(Host, InputFunctionsAskTheHostAndTurnTheAnswerIntoAValue)
{
  host.answers.push_back(answerPoint(1, 2, 0));
  EXPECT_EQ(Run(L"(getpoint '(0 0) \"Pick: \")"), L"(1.0 2.0 0.0)");
  EXPECT_EQ(host.calls.back(), L"getpoint (0 0 0) Pick: ");
  // Result 5000 means the user gave no input, which becomes nil. The dash in the recorded call
  // stands for the absent base point.
  host.answers.push_back(jxAnswer(5000));
  EXPECT_EQ(Run(L"(getpoint)"), L"nil");
  EXPECT_EQ(host.calls.back(), L"getpoint - ");

  // A keyword is the text the user typed.
  JxTestAnswer keyword = jxAnswer(-5005);
  keyword.text = L"Yes";
  host.answers.push_back(keyword);
  EXPECT_EQ(Run(L"(progn (initget 1 \"Yes No\") (getpoint \"Point or [Yes/No]: \"))"), L"\"Yes\"");
  // The initget call is second from the end because getpoint follows it.
  EXPECT_EQ(host.calls[host.calls.size() - 2], L"initget 1 Yes No");

  host.answers.push_back(answerPoint(4, 5, 6));
  EXPECT_EQ(Run(L"(getcorner '(1 1 0) \"Other corner: \")"), L"(4.0 5.0 6.0)");
  EXPECT_EQ(Run(L"(getcorner \"no base\")"), L"; error: bad argument type: 2D/3D point: nil");

  JxTestAnswer number;
  number.integer = 7;
  number.real = 2.5;
  // One answer serves both kinds of request: getint reads 7 from integer, the others read 2.5 from
  // real. Each request uses up one answer, so the four pushes must match the four calls below.
  host.answers.push_back(number);
  host.answers.push_back(number);
  host.answers.push_back(number);
  host.answers.push_back(number);
  EXPECT_EQ(Run(L"(getint \"Count: \")"), L"7");
  EXPECT_EQ(Run(L"(getreal)"), L"2.5");
  EXPECT_EQ(Run(L"(getdist '(0 0 0))"), L"2.5");
  EXPECT_EQ(Run(L"(getangle)"), L"2.5");

  JxTestAnswer words;
  words.text = L"two words";
  host.answers.push_back(words);
  EXPECT_EQ(Run(L"(getstring T \"Name: \")"), L"\"two words\"");
  EXPECT_EQ(host.calls.back(), L"getstring 1 Name: ");
  JxTestAnswer kw;
  kw.text = L"No";
  host.answers.push_back(kw);
  EXPECT_EQ(Run(L"(getkword \"[Yes/No]: \")"), L"\"No\"");

  // A cancelled prompt ends the evaluation with its own error line.
  EXPECT_EQ(Run(L"(progn (getint) (princ \"not reached\"))"), L"; error: Function cancelled");
  // The script has run out by now, and the double answers an unscripted request as a cancel, with
  // the same code as a cancelled command.
  EXPECT_EQ(engine.lastResult, -5002);
}

TEST_F(Host, FormattingAlertAndPrompts)
{
  // Without a mode and precision the host is asked with 2 and 4, hence four decimals.
  EXPECT_EQ(Run(L"(rtos 2.5)"), L"\"2.5000\"");
  EXPECT_EQ(host.calls.back(), L"rtos 2 4");
  EXPECT_EQ(Run(L"(rtos 2.5 2 1)"), L"\"2.5\"");
  EXPECT_EQ(Run(L"(distof \"3.25\")"), L"3.25");
  EXPECT_EQ(Run(L"(distof \"x\")"), L"nil");
  EXPECT_EQ(Run(L"(alert \"Look\")"), L"nil");
  EXPECT_EQ(host.calls.back(), L"alert Look");
  // The trailing nil is the value of prompt, printed straight after the text it wrote.
  EXPECT_EQ(Run(L"(prompt \"<b>literal</b>\")"), L"<b>literal</b>nil");
}

TEST_F(Host, MenuCommandsReachTheHostAsWritten)
{
  EXPECT_EQ(Run(L"(menucmd \"P1=+POP1\")"), L"nil");
  EXPECT_EQ(host.calls.back(), L"menucmd P1=+POP1");
  EXPECT_EQ(Run(L"(menucmd \"P1.2=?\")"), L"T");
  EXPECT_EQ(host.calls.back(), L"menucmd P1.2=?");
  // Not a string: an argument error, and the host is not asked.
  const size_t before = host.calls.size();
  EXPECT_NE(Run(L"(menucmd 12)").find(L"; error:"), std::wstring::npos);
  EXPECT_EQ(host.calls.size(), before);
}

TEST_F(Host, WithoutAHostTheDrawingFunctionsFailClearly)
{
  engine.lisp->Attach(nullptr);
  // With nothing attached, no text reaches the host's output, so Run gives an empty string.
  EXPECT_EQ(engine.Run(L"(entlast)"), L"");
  // Evaluation itself needs no host: the sum still comes back as an integer buffer of type 5003.
  OdResBufPtr v = engine.Value(L"(+ 1 2)");
  EXPECT_EQ(v->restype(), 5003);
  engine.lisp->Attach(&engine.glue);
  // With the host back the next call works.
  EXPECT_EQ(Run(L"(entlast)"), L"nil");
}
} // namespace
