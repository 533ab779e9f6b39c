// The language through the engine's own interface, as the command line
// uses it: what a top-level value prints, the errors and what follows them,
// the special forms, dynamic binding, the depth limit, Escape, load.
#include "JxLispHostDouble.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs LISP expressions through a JxLispEngine and compares the text that comes back and the code
// left in lastResult. GoogleTest builds a new fixture, and so a new engine, for each test and each
// table row, while successive Run calls inside one test share their symbols. That makes the order
// of calls matter in the longer tests, where one line defines what the next one uses. The
// parameterised suites derive from this fixture and so inherit its leak check. Value is the second
// way in: it hands back a chain of result buffers instead of text.
class Lisp : public ::testing::Test {
protected:
  JxLispEngine engine;
  std::wstring Run(const std::wstring& expression) { return engine.Run(expression); }
  void TearDown() override
  {
    // The engine member is destroyed only after TearDown, so it is shut down by hand first. The
    // counters below are then read while engine.host still exists and after the engine has let go
    // of its values.
    engine.lisp->Uninitialize();
    EXPECT_EQ(engine.host.liveItems, 0) << "result buffers left unfreed";
    EXPECT_EQ(engine.host.liveStrings, 0) << "strings left unfreed";
  }
};

struct Printed {
  const wchar_t* expression;
  const wchar_t* output;
};

class PrintedValue : public Lisp, public ::testing::WithParamInterface<Printed> {};

TEST_P(PrintedValue, IsWhatTheCommandLineShows)
{
  EXPECT_EQ(Run(GetParam().expression), GetParam().output) << jxNarrow(GetParam().expression);
  // The code is 5000 for every row, also for those that print nothing, such as (princ) or a lone
  // comment.
  EXPECT_EQ(engine.lastResult, 5000);
}

// Output printed during evaluation comes before the value: (princ "hi") writes hi and then its
// value in quotes, giving hi"hi". Integer division truncates, so (/ 7 2) is 3 while (/ 7 2.0) is
// 3.5. Integer arithmetic wraps at 32 bits, so (1+ 2147483647) is -2147483648, but the literal
// 2147483648 is read as a real. Reals show six significant digits and keep a decimal point, as in
// 0.333333 and 4.0.
INSTANTIATE_TEST_SUITE_P(Values, PrintedValue, ::testing::Values(
  Printed{L"3", L"3"},
  Printed{L"(+ 1 2)", L"3"},
  Printed{L"3.5", L"3.5"},
  Printed{L"(/ 1.0 3)", L"0.333333"},
  Printed{L"(* 1.0 1000000)", L"1.0e+06"},
  Printed{L"(+ 0.5 0.5)", L"1.0"},
  Printed{L"-0.25", L"-0.25"},
  Printed{L"\"ab\"", L"\"ab\""},
  Printed{L"\"say \\\"hi\\\"\\n\"", L"\"say \\\"hi\\\"\\n\""},
  Printed{L"'a", L"A"},
  Printed{L"'(1 \"x\" 2.5)", L"(1 \"x\" 2.5)"},
  Printed{L"nil", L"nil"},
  Printed{L"'()", L"nil"},
  Printed{L"(princ)", L""},
  Printed{L"(princ \"hi\")", L"hi\"hi\""},
  Printed{L"(prin1 \"hi\")", L"\"hi\"\"hi\""},
  Printed{L"(progn (princ 'a) (terpri) (princ))", L"A\n"},
  Printed{L"(cons 1 2)", L"(1 . 2)"},
  Printed{L"'(a . (b c))", L"(A B C)"},
  Printed{L"'(quote x)", L"(QUOTE X)"},
  Printed{L"(/ 7 2)", L"3"},
  Printed{L"(/ 7 2.0)", L"3.5"},
  Printed{L"(- 5)", L"-5"},
  Printed{L"(rem 7 2)", L"1"},
  Printed{L"(1+ 2147483647)", L"-2147483648"},
  Printed{L"2147483648", L"2.14748e+09"},
  Printed{L"(sqrt 16)", L"4.0"},
  Printed{L"(fix 3.7)", L"3"},
  Printed{L"(float 2)", L"2.0"},
  Printed{L"(abs -5)", L"5"},
  Printed{L"(max 1 2.0)", L"2.0"},
  Printed{L"(min 3 1 2)", L"1"},
  Printed{L"(expt 2 10)", L"1024"},
  Printed{L"(logand 12 10)", L"8"},
  Printed{L"(= 1 1.0)", L"T"},
  Printed{L"(< 1 2 3)", L"T"},
  Printed{L"(> 1 2)", L"nil"},
  Printed{L"(/= 1 2)", L"T"},
  Printed{L"(< \"abc\" \"abd\")", L"T"},
  Printed{L"(strcat \"a\" \"b\" \"c\")", L"\"abc\""},
  Printed{L"(strlen \"abc\" \"de\")", L"5"},
  Printed{L"(substr \"hello\" 2 3)", L"\"ell\""},
  Printed{L"(substr \"hello\" 4)", L"\"lo\""},
  Printed{L"(substr \"hi\" 5)", L"\"\""},
  Printed{L"(strcase \"MiXed\")", L"\"MIXED\""},
  Printed{L"(strcase \"MiXed\" T)", L"\"mixed\""},
  Printed{L"(itoa -42)", L"\"-42\""},
  Printed{L"(atoi \"12abc\")", L"12"},
  Printed{L"(atof \"2.5\")", L"2.5"},
  Printed{L"(chr 65)", L"\"A\""},
  Printed{L"(ascii \"A\")", L"65"},
  Printed{L"(read \"(a \\\"b\\\" 1.5)\")", L"(A \"b\" 1.5)"},
  Printed{L"(nth 1 '(a b c))", L"B"},
  Printed{L"(nth 5 '(a b c))", L"nil"},
  Printed{L"(car nil)", L"nil"},
  Printed{L"(cadr '(1 2 3))", L"2"},
  Printed{L"(cddr '(1 2 3))", L"(3)"},
  Printed{L"(caddr '(1 2 3))", L"3"},
  Printed{L"(cadar '((1 2) 3))", L"2"},
  Printed{L"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", L"(8 . \"0\")"},
  Printed{L"(subst '(8 . \"B\") '(8 . \"0\") '((0 . \"LINE\") (8 . \"0\")))", L"((0 . \"LINE\") (8 . \"B\"))"},
  Printed{L"(subst 'x 'b '(a b (c b)))", L"(A X (C X))"},
  Printed{L"(mapcar '1+ '(1 2 3))", L"(2 3 4)"},
  Printed{L"(mapcar '(lambda (x y) (* x y)) '(1 2) '(3 4))", L"(3 8)"},
  Printed{L"(mapcar '+ '(1 2 3) '(10 20))", L"(11 22)"},
  Printed{L"(apply '+ '(1 2 3))", L"6"},
  Printed{L"(apply (function max) '(4 9 2))", L"9"},
  Printed{L"(reverse '(1 2 3))", L"(3 2 1)"},
  Printed{L"(append '(1) '(2 3) nil '(4))", L"(1 2 3 4)"},
  Printed{L"(length '(1 2 3))", L"3"},
  Printed{L"(last '(1 2 3))", L"3"},
  Printed{L"(member 2 '(1 2 3))", L"(2 3)"},
  Printed{L"(list 1 (list 2 3) \"x\")", L"(1 (2 3) \"x\")"},
  Printed{L"(equal '(1 (2.0 \"a\")) '(1 (2 \"a\")))", L"T"},
  Printed{L"(equal 1.0 1.05 0.1)", L"T"},
  Printed{L"(eq 'a 'a)", L"T"},
  Printed{L"(eq \"a\" \"a\")", L"nil"},
  Printed{L"(not nil)", L"T"},
  Printed{L"(atom '(1))", L"nil"},
  Printed{L"(listp nil)", L"T"},
  Printed{L"(type 1)", L"INT"},
  Printed{L"(type 1.0)", L"REAL"},
  Printed{L"(type \"s\")", L"STR"},
  Printed{L"(type 'a)", L"SYM"},
  Printed{L"(type '(1))", L"LIST"},
  Printed{L"(type car)", L"SUBR"},
  Printed{L"(type (lambda (x) x))", L"USUBR"},
  Printed{L"(type nil)", L"nil"},
  Printed{L"car", L"#<SUBR CAR>"},
  Printed{L"(polar '(0 0) 0 2)", L"(2.0 0.0)"},
  Printed{L"(distance '(0 0) '(3 4))", L"5.0"},
  Printed{L"(angle '(0 0) '(0 -1))", L"4.71239"},
  Printed{L"(vl-princ-to-string '(\"a\" 1))", L"\"(a 1)\""},
  Printed{L"pi", L"3.14159"},
  Printed{L"!pi", L"3.14159"},
  Printed{L"(boundp 'never-set)", L"nil"},
  Printed{L"; a comment only", L""},
  Printed{L"(+ 1 2) ; and a comment", L"3"},
  Printed{L";| a block\ncomment |; 5", L"5"}));

struct Failing {
  const wchar_t* expression;
  // The complete text, including what was printed before the failure: the row that prints x first
  // expects x, a line break and then the error line.
  const wchar_t* output;
};

class ErrorLine : public Lisp, public ::testing::WithParamInterface<Failing> {};

TEST_P(ErrorLine, IsOneLineAndTheNextLineRuns)
{
  EXPECT_EQ(Run(GetParam().expression), GetParam().output) << jxNarrow(GetParam().expression);
  EXPECT_EQ(engine.lastResult, -5001);
  // A failure must not leave half-read input or a stale error code behind, so a plain sum has to
  // work straight after it on the same engine.
  EXPECT_EQ(Run(L"(+ 1 2)"), L"3");
  EXPECT_EQ(engine.lastResult, 5000);
}

// The texts are compared exactly, so the colon after numberp and fixnump and its absence after
// consp and stringp both count. For (+ 1 2)) the error stands alone: the 3 of the complete sum
// before the extra paren must not appear.
INSTANTIATE_TEST_SUITE_P(Errors, ErrorLine, ::testing::Values(
  Failing{L"(foo)", L"; error: no function FOO"},
  Failing{L"(car 5)", L"; error: bad argument type: consp 5"},
  Failing{L"(+ 1 \"a\")", L"; error: bad argument type: numberp: \"a\""},
  Failing{L"(/ 1 0)", L"; error: divide by zero"},
  Failing{L"(/ 1.5 0.0)", L"; error: divide by zero"},
  Failing{L"(+ 1 (* 2 3)", L"; error: malformed list on input"},
  Failing{L"(+ 1 2))", L"; error: extra right paren on input"},
  Failing{L"(princ \"unclosed)", L"; error: malformed string on input"},
  Failing{L"'(1 . 2 3)", L"; error: invalid dotted pair"},
  Failing{L"'(a '.)", L"; error: invalid dotted pair"},
  Failing{L"(strcat \"a\" 1)", L"; error: bad argument type: stringp 1"},
  Failing{L"(itoa \"a\")", L"; error: bad argument type: fixnump: \"a\""},
  Failing{L"(setq 5 1)", L"; error: bad argument type: symbolp 5"},
  Failing{L"(car)", L"; error: too few arguments"},
  Failing{L"(car '(1) 2)", L"; error: too many arguments"},
  Failing{L"((lambda (x) x))", L"; error: too few arguments"},
  Failing{L"(progn (setq q 5) (q))", L"; error: bad function: 5"},
  Failing{L"(sqrt -1)", L"; error: function undefined for argument: -1"},
  Failing{L"(substr \"abc\" 0)", L"; error: bad argument value: positive 0"},
  Failing{L"(length '(1 . 2))", L"; error: bad list: (1 . 2)"},
  Failing{L"(progn (princ \"x\") (car 5))", L"x\n; error: bad argument type: consp 5"},
  Failing{L"(exit)", L"; error: quit / exit abort"},
  Failing{L"(load \"/no/such/file\")", L"; error: LOAD failed: \"/no/such/file\""}));

TEST_F(Lisp, ParametersAndLocalsAreRestoredWhenTheFunctionReturnsOrFails)
{
  Run(L"(setq x 1 y 2)");
  EXPECT_EQ(Run(L"(defun f (x / y) (setq y (* x 10)) (+ x y))"), L"F");
  // Here x is 5 and the local y becomes 50, so the sum is 55. The globals 1 and 2 are hidden, not
  // overwritten, which the next line checks.
  EXPECT_EQ(Run(L"(f 5)"), L"55");
  EXPECT_EQ(Run(L"(list x y)"), L"(1 2)");
  // An error deep inside: every binding since the top goes back.
  Run(L"(defun g (x / y) (setq y 99) (h x))");
  // h gets 5 as its y, so (car y) fails two calls deep. By then g has bound x to 5 and y to 99,
  // and h has bound y to 5 and x to 7; both layers must be undone to get back to (1 2).
  Run(L"(defun h (y / x) (setq x 7) (car y))");
  EXPECT_EQ(Run(L"(g 5)"), L"; error: bad argument type: consp 5");
  EXPECT_EQ(Run(L"(list x y)"), L"(1 2)");
  // A global set inside a function stays set.
  Run(L"(defun k () (setq z 3))");
  Run(L"(k)");
  EXPECT_EQ(Run(L"z"), L"3");
}

TEST_F(Lisp, SpecialFormsEvaluateTheirArgumentsAsTheyShould)
{
  struct Case {
    const wchar_t* expression;
    const wchar_t* output;
  };
  // The cases run in order on one engine, so symbols set by one are still set in the next; each
  // case sets what it reads. A (car 5) marks a branch that must stay unevaluated, because
  // evaluating it would turn the output into an error. In the while case setq works from left to
  // right, so n adds the old i each time: 0+1+2+3+4 = 10. The foreach case shows that e gets its
  // outer value back.
  const Case cases[] = {
    {L"(if (= 1 1) 'yes 'no)", L"YES"},
    {L"(if nil 'yes)", L"nil"},
    {L"(if nil (car 5) 'safe)", L"SAFE"},
    {L"(cond ((= 1 2) 'a) ((= 1 1) 'b) (T 'c))", L"B"},
    {L"(cond ((+ 1 2)))", L"3"},
    {L"(cond (nil 1))", L"nil"},
    {L"(and 1 2)", L"T"},
    {L"(and 1 nil (car 5))", L"nil"},
    {L"(or nil 2)", L"T"},
    {L"(or nil nil)", L"nil"},
    {L"(progn (setq i 0 n 0) (while (< i 5) (setq n (+ n i) i (1+ i))) n)", L"10"},
    {L"(while nil 1)", L"nil"},
    {L"(progn (setq n 0) (repeat 4 (setq n (+ n 2))))", L"8"},
    {L"(repeat 0 1)", L"nil"},
    {L"(progn (setq e 'outer s 0) (foreach e '(1 2 3) (setq s (+ s e))) (list s e))", L"(6 OUTER)"},
    {L"((lambda (x / y) (setq y x) (* x y)) 4)", L"16"},
    {L"(progn (defun none ()) (none))", L"nil"},
    {L"(quote (a b))", L"(A B)"},
    {L"(progn (setq a 1) (set 'a 2) a)", L"2"},
    {L"(eval '(+ 1 2))", L"3"},
    {L"(progn (defun sq (n) (* n n)) (mapcar 'sq '(1 2 3)))", L"(1 4 9)"},
    {L"(progn (defun fact (n) (if (< n 2) 1 (* n (fact (1- n))))) (fact 10))", L"3628800"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(c.expression), c.output) << jxNarrow(c.expression);
}

TEST_F(Lisp, ACommandFunctionIsDefinedThroughTheGlueAndRemovedWithTheEngine)
{
  EXPECT_EQ(Run(L"(defun c:hello () (princ \"hello\") (princ))"), L"C:HELLO");
  ASSERT_EQ(engine.glue.calls.size(), 1u);
  // The command is registered under its name without the C: prefix and in upper case, the way the
  // reader stores symbols.
  EXPECT_EQ(engine.glue.calls[0], L"register HELLO 0");
  // The command runs the function through the command line.
  EXPECT_EQ(Run(L"(C:HELLO) "), L"hello");
  // Called here to see the unregistration while the glue can still be inspected. TearDown calls it
  // again, so a second Uninitialize has to be harmless.
  engine.lisp->Uninitialize();
  EXPECT_EQ(engine.glue.calls.back(), L"unregister HELLO");
}

TEST_F(Lisp, DeepRecursionIsAnErrorAndTheBindingsComeBack)
{
  Run(L"(setq n 'kept)");
  // The function has no end condition, so only the depth limit stops it. Each level binds n anew,
  // and the global value KEPT is visible again only if all those bindings are unwound.
  Run(L"(defun deep (n) (+ 1 (deep (1+ n))))");
  EXPECT_EQ(Run(L"(deep 1)"), L"; error: LISP stack overflow: nesting too deep");
  EXPECT_EQ(engine.lastResult, -5001);
  EXPECT_EQ(Run(L"n"), L"KEPT");
  EXPECT_EQ(Run(L"(+ 1 2)"), L"3");
}

TEST_F(Lisp, DeeplyNestedDataIsReadRefusedPrintedAndFreedWithoutCrash)
{
  const std::wstring tooDeep = std::wstring(5000, L'(') + std::wstring(5000, L')');
  EXPECT_EQ(Run(L"'" + tooDeep), L"; error: input nested too deeply");
  // 900 levels must be read and printed in full, while the 5000 above are refused, so the reader's
  // limit has to lie between the two.
  const std::wstring deepEnough = std::wstring(900, L'(') + L"1" + std::wstring(900, L')');
  EXPECT_EQ(Run(L"'" + deepEnough), deepEnough);
  // Built at run time far deeper than the reader allows.
  EXPECT_EQ(Run(L"(progn (setq l nil) (repeat 100000 (setq l (list l))) 'built)"), L"BUILT");
  const std::wstring printed = Run(L"l");
  EXPECT_EQ(printed.substr(0, 4), L"((((");
  // The printer has a depth limit of its own: it shortens the inner part to (...) instead of
  // failing.
  EXPECT_NE(printed.find(L"(...)"), std::wstring::npos);
  // m is built separately and shares no cells with l, so equal has to descend through both and
  // runs into the depth limit.
  Run(L"(progn (setq m nil) (repeat 100000 (setq m (list m))))");
  EXPECT_EQ(Run(L"(equal l m)"), L"; error: LISP stack overflow: nesting too deep");
  // Dropping these values frees 100,000 nested lists. A release that called itself once per level
  // could exhaust the native stack here.
  EXPECT_EQ(Run(L"(setq l nil m nil)"), L"nil");
  // A long flat list.
  EXPECT_EQ(Run(L"(progn (setq l nil) (repeat 200000 (setq l (cons 1 l))) (length l))"), L"200000");
  EXPECT_EQ(Run(L"(setq l nil)"), L"nil");
}

TEST_F(Lisp, EscapeStopsARunningLoop)
{
  engine.host.breakAtPoll = 3;
  EXPECT_EQ(Run(L"(while T (setq k 1))"), L"; error: Function cancelled");
  // Cancelling has its own code, distinct from the -5001 of an ordinary error.
  EXPECT_EQ(engine.lastResult, -5002);
  engine.host.breakAtPoll = 0;
  EXPECT_EQ(Run(L"(+ 1 2)"), L"3");
  // A loop with a body of plain symbols is asked as well.
  engine.host.polls = 0;
  engine.host.breakAtPoll = 2;
  // The body is a bare symbol and calls no function, so polling only on function calls would let
  // all 100,000,000 rounds run.
  EXPECT_EQ(Run(L"(repeat 100000000 k)"), L"; error: Function cancelled");
}

TEST_F(Lisp, TheUsersErrorFunctionSeesTheFailedFunctionsLocals)
{
  // The closing (princ) makes the handler's own value print as nothing, so the output is just the
  // caught text.
  Run(L"(defun *error* (msg) (princ (strcat \"caught: \" msg)) (princ))");
  EXPECT_EQ(Run(L"(car 5)"), L"caught: bad argument type: consp 5");
  // Handling the error changes the text only; the code still reports a failure.
  EXPECT_EQ(engine.lastResult, -5001);
  // A local handler restores what the function kept in its locals.
  Run(L"(setq mode 0)");
  // Because *error* is listed among the locals, the inner defun replaces the handler only while
  // risky runs. The handler is called before the locals are unbound, so old still holds 0 and mode
  // can be put back from it; unbinding first would leave old without that value.
  Run(L"(defun risky (/ *error* old) (setq old mode mode 1) "
      L"(defun *error* (m) (setq mode old) (princ (strcat \"restored: \" m)) (princ)) (/ 1 0))");
  EXPECT_EQ(Run(L"(risky)"), L"restored: divide by zero");
  EXPECT_EQ(Run(L"mode"), L"0");
  // The global handler is back; a failing handler reports its own error.
  EXPECT_EQ(Run(L"(car 5)"), L"caught: bad argument type: consp 5");
  Run(L"(defun *error* (msg) (car msg))");
  // The handler takes car of the message string and fails itself. That second error is printed in
  // the standard form and is not passed to the handler again, which would never end.
  EXPECT_EQ(Run(L"(car 5)"), L"; error: bad argument type: consp \"bad argument type: consp 5\"");
  Run(L"(setq *error* nil)");
  EXPECT_EQ(Run(L"(car 5)"), L"; error: bad argument type: consp 5");
}

TEST_F(Lisp, LoadEvaluatesAFileAndGivesItsLastValue)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tools.lsp"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The two escaped bytes are one UTF-8 character. The literal is split after them because c is a
  // hex digit and would otherwise be taken into the escape.
  file.write("; tools\n(defun twice (x) (* 2 x))\n(setq label \"Fl\xc3\xa4" "che\")\n(twice 21)\n");
  file.close();
  const std::wstring stem = dir.filePath(QStringLiteral("tools")).toStdWString();
  // The name is given without its ending, so load has to find tools.lsp by itself.
  EXPECT_EQ(Run(L"(load \"" + stem + L"\")"), L"42");
  EXPECT_EQ(Run(L"(twice 4)"), L"8");
  // Six characters, although the label takes seven bytes in the file: the text is decoded, not
  // copied byte by byte.
  EXPECT_EQ(Run(L"(strlen label)"), L"6");
  EXPECT_EQ(Run(L"(load \"/no/such/file\" 'none)"), L"NONE");
  // A broken file: its error, and nothing of it runs.
  QFile broken(dir.filePath(QStringLiteral("broken.lsp")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("(setq half 1)\n(defun oops (\n");
  broken.close();
  EXPECT_EQ(Run(L"(load \"" + dir.filePath(QStringLiteral("broken.lsp")).toStdWString() + L"\")"),
            L"; error: malformed list on input");
  // The first line of the broken file is complete, yet half stays nil. The whole file must
  // therefore be read before its first expression is evaluated.
  EXPECT_EQ(Run(L"half"), L"nil");
}

TEST_F(Lisp, FilesAreWrittenAndReadLineByLine)
{
  QTemporaryDir dir;
  const std::wstring path = dir.filePath(QStringLiteral("out.txt")).toStdWString();
  Run(L"(setq f (open \"" + path + L"\" \"w\"))");
  EXPECT_EQ(Run(L"(type f)"), L"FILE");
  Run(L"(write-line \"first\" f)");
  Run(L"(princ 42 f)");
  Run(L"(close f)");
  Run(L"(setq f (open \"" + path + L"\" \"r\"))");
  EXPECT_EQ(Run(L"(read-line f)"), L"\"first\"");
  // 42 was written without a line break, so the last line counts even when nothing ends it; only
  // the next read gives nil.
  EXPECT_EQ(Run(L"(read-line f)"), L"\"42\"");
  EXPECT_EQ(Run(L"(read-line f)"), L"nil");
  Run(L"(close f)");
  // A file that can't be opened gives nil, not an error, so a program can test the result.
  EXPECT_EQ(Run(L"(open \"/no/such/dir/x\" \"w\")"), L"nil");
}

TEST_F(Lisp, AWantedValueGoesToThePromptAndIsNotPrinted)
{
  OdResBufPtr v = engine.Value(L"(+ 1 2)");
  EXPECT_EQ(v->restype(), 5003);
  EXPECT_EQ(v->getInt16(), 3);
  // 1000000 doesn't fit into 16 bits, so the integer comes as 5010 and is read with getInt32,
  // where the 3 above came as 5003.
  v = engine.Value(L"(* 1000 1000)");
  EXPECT_EQ(v->restype(), 5010);
  EXPECT_EQ(v->getInt32(), 1000000);
  // A list of exactly three numbers arrives as one point, even with integers among them.
  v = engine.Value(L"(list 1 2.5 0)");
  EXPECT_EQ(v->restype(), 5009);
  EXPECT_DOUBLE_EQ(v->getPoint3d().y, 2.5);
  v = engine.Value(L"\"text\"");
  EXPECT_EQ(v->restype(), 5005);
  EXPECT_EQ(v->getString(), OdString(L"text"));
  EXPECT_EQ(engine.Value(L"nil")->restype(), 5019);
  EXPECT_EQ(engine.Value(L"(princ)")->restype(), 5000);
  v = engine.Value(L"'(a (1 . 2))");
  std::vector<int> types;
  for (OdResBufPtr p = v; !p.isNull(); p = p->next())
    types.push_back(p->restype());
  // In order: the outer list opens, the symbol a comes as a string, the inner list opens, 1, the
  // dot, 2, and both lists close.
  EXPECT_EQ(types, (std::vector<int>{5016, 5005, 5016, 5003, 5018, 5003, 5017, 5017}));
  EXPECT_EQ(engine.host.output, L"");
  EXPECT_EQ(engine.Value(L"(car 5)")->restype(), -5001);
}
} // namespace
