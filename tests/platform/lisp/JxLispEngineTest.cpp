// The engine's operations for the host interface: functions written in C,
// their arguments and return values, symbols, invocation, files, start-up,
// applications from libraries.
#include "JxLispHostDouble.h"
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// What the C functions below reach: the engine as the host would forward
// to it, and the host that makes their result buffers.
JxLispEngine* g_engine = nullptr;
// Filled before countArguments releases its chain, so a test can still compare the arguments after
// the call.
std::wstring g_seenArguments;

// The item comes from the host double, which counts it in liveItems, and it starts zeroed: a
// single item is already a complete chain.
krt_resbufW* item(int code)
{
  return g_engine->host.krt_newrbW(code);
}

// Reports its argument chain and returns the number of its items.
int countArguments()
{
  // The chain belongs to this function from here on. It is released below, or the fixture's leak
  // check would fail.
  krt_resbufW* args = g_engine->lisp->GetArguments();
  g_seenArguments = JxLispHostDouble::Dump(args);
  int n = 0;
  // Counts items, not LISP values: a plain list also contributes its opening 5016 and closing
  // 5017, so (1 2) counts as four.
  for (krt_resbufW* p = args; p; p = p->rbnext)
    ++n;
  g_engine->host.krt_relrbW(args);
  krt_resbufW* r = item(5003);
  r->resval.rint = short(n);
  // The item is not released here after the hand-over; the zero count in TearDown relies on the
  // engine releasing it.
  return g_engine->lisp->SetReturnResBuf(r) == 5100 ? 5100 : -5001;
}

// Returns the list (1 "two" (3.0 . T)).
int makeList()
{
  // In order: open the outer list, 1, "two", open the inner list, 3.0, the dot (5018), T (5021),
  // then one 5017 for each open list.
  int codes[] = {5016, 5003, 5005, 5016, 5001, 5018, 5021, 5017, 5017};
  krt_resbufW* head = nullptr;
  // Points at the link to fill next, first head and then each rbnext, so the first item needs no
  // special case.
  krt_resbufW** tail = &head;
  for (int code : codes) {
    krt_resbufW* r = item(code);
    if (code == 5003)
      r->resval.rint = 1;
    if (code == 5005) {
      // The size excludes the terminator: krt_strmallocW reserves one character more, which wcscpy
      // needs.
      r->resval.rstring = g_engine->host.krt_strmallocW(3);
      wcscpy(r->resval.rstring, L"two");
    }
    if (code == 5001)
      r->resval.rreal = 3.0;
    *tail = r;
    tail = &r->rbnext;
  }
  g_engine->lisp->SetReturnResBuf(head);
  return 5100;
}

// The engine words the two codes differently: -5001 gives "function FAIL failed", -5002 gives
// "Function cancelled". A 5100 without a value reads as nil.
int fail() { return -5001; }
int cancel() { return -5002; }
int nothing() { return 5100; }

// Calls back into LISP while it runs.
int nested()
{
  // Invoke takes the function's name as a string in the first item and the arguments in the items
  // after it.
  krt_resbufW* list = item(5005);
  list->resval.rstring = g_engine->host.krt_strmallocW(6);
  wcscpy(list->resval.rstring, L"strcat");
  krt_resbufW* a = item(5005);
  a->resval.rstring = g_engine->host.krt_strmallocW(2);
  wcscpy(a->resval.rstring, L"in");
  list->rbnext = a;
  krt_resbufW* out = nullptr;
  const int rc = g_engine->lisp->Invoke(list, &out);
  g_engine->host.krt_relrbW(list);
  // The result of Invoke goes on unchanged as this function's own value, so just the list built
  // here is released.
  g_engine->lisp->SetReturnResBuf(out);
  return rc;
}

// Gives each test an engine of its own. The registered C functions take no parameters, so they
// reach that engine through g_engine, which is valid from SetUp to TearDown.
class Engine : public ::testing::Test {
protected:
  JxLispEngine engine;
  std::wstring Run(const std::wstring& expression) { return engine.Run(expression); }
  void SetUp() override { g_engine = &engine; }
  void TearDown() override
  {
    // Must come before the counts are checked, so that buffers the engine still holds are given
    // back first. The destructor of JxLispEngine calls it again, so a second call has to be
    // harmless.
    engine.lisp->Uninitialize();
    g_engine = nullptr;
    EXPECT_EQ(engine.host.liveItems, 0) << "result buffers left unfreed";
    EXPECT_EQ(engine.host.liveStrings, 0) << "strings left unfreed";
  }
  krt_resbufW* Chain(std::initializer_list<JxTestGroup> groups) { return engine.host.MakeChain(groups); }
};

TEST(EngineLibrary, ExportsItsTwoEntryPointsAndResolvesEverythingAtOnce)
{
  // RTLD_NOW makes an unresolved symbol fail the open here instead of at some later call.
  void* library = ::dlopen(TS_BIN_DIR "/zodEDEROR.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  EXPECT_NE(::dlsym(library, "CreateJxLISP"), nullptr);
  EXPECT_NE(::dlsym(library, "DeleteJxLISP"), nullptr);
  // Nothing else of the engine is visible to whoever opens it.
  EXPECT_EQ(::dlsym(library, "jxLispDestroy"), nullptr);
  ::dlclose(library);
}

TEST_F(Engine, ACFunctionRunsFromLispWithItsArgumentsAndItsValue)
{
  ASSERT_EQ(engine.lisp->RegisterFunction(L"count-args", countArguments), 5100);
  // Two or three numbers with a real among them are a point; integers alone
  // stay the list they are.
  EXPECT_EQ(Run(L"(count-args 1 70000 2.5 \"s\" '(1.5 2) '(1 2.0 3) '(a (b)) nil T '(1 2) '(1 2 3))"), L"23");
  // 70000 does not fit a short and arrives as 5010, while 1 is a 5003. The pair (1.5 2) becomes a
  // 5002 with 0 as its third number, and nil and T arrive as 5019 and 5021. Together the eleven
  // arguments make 23 items.
  EXPECT_EQ(g_seenArguments,
            L"(5003 . 1) (5010 . 70000) (5001 . 2.5) (5005 . \"s\") (5002 1.5 2 0) (5009 1 2 3) "
            L"(5016) (5005 . \"A\") (5016) (5005 . \"B\") (5017) (5017) (5019) (5021) "
            L"(5016) (5003 . 1) (5003 . 2) (5017) (5016) (5003 . 1) (5003 . 2) (5003 . 3) (5017)");
  EXPECT_EQ(Run(L"(count-args)"), L"0");
  EXPECT_EQ(g_seenArguments, L"");
  EXPECT_EQ(Run(L"(type count-args)"), L"EXRXSUBR");

  engine.lisp->RegisterFunction(L"make-list", makeList);
  EXPECT_EQ(Run(L"(make-list)"), L"(1 \"two\" (3.0 . T))");
  engine.lisp->RegisterFunction(L"nothing", nothing);
  EXPECT_EQ(Run(L"(nothing)"), L"nil");
  engine.lisp->RegisterFunction(L"fail", fail);
  EXPECT_EQ(Run(L"(fail)"), L"; error: function FAIL failed");
  engine.lisp->RegisterFunction(L"cancel", cancel);
  EXPECT_EQ(Run(L"(cancel)"), L"; error: Function cancelled");
  engine.lisp->RegisterFunction(L"nested", nested);
  EXPECT_EQ(Run(L"(nested)"), L"\"in\"");

  // Registered in lower case and removed in upper case: the case of a name does not matter. The
  // second removal fails because the name is gone, and a built-in such as car cannot be removed
  // this way.
  EXPECT_EQ(engine.lisp->UnregisterFunction(L"COUNT-ARGS"), 5100);
  EXPECT_EQ(Run(L"(count-args)"), L"; error: no function COUNT-ARGS");
  EXPECT_EQ(engine.lisp->UnregisterFunction(L"count-args"), -5001);
  EXPECT_EQ(engine.lisp->UnregisterFunction(L"car"), -5001);
  // Outside a call there are neither arguments nor a value to return.
  EXPECT_EQ(engine.lisp->GetArguments(), nullptr);
  // An empty group list makes a null chain, so there is nothing to release when the call is
  // refused.
  EXPECT_EQ(engine.lisp->SetReturnResBuf(Chain({})), -5001);
}

TEST_F(Engine, ACFunctionNamedAsACommandDefinesTheCommand)
{
  engine.lisp->RegisterFunction(L"c:tool", nothing);
  // Fatal on purpose, since back() on an empty log would be undefined.
  ASSERT_FALSE(engine.glue.calls.empty());
  EXPECT_EQ(engine.glue.calls.back(), L"register TOOL 0");
  engine.lisp->UnregisterFunction(L"C:TOOL");
  EXPECT_EQ(engine.glue.calls.back(), L"unregister TOOL");
}

TEST_F(Engine, SymbolsAreReadAndSetAsChains)
{
  JxTestGroup fortyTwo;
  fortyTwo.code = 5003;
  fortyTwo.type = 5003;
  fortyTwo.integer = 42;
  krt_resbufW* value = Chain({fortyTwo});
  EXPECT_EQ(engine.lisp->SetSym(L"answer", value), 5100);
  // Released before the symbol is read, so SetSym has to keep a value of its own and not a pointer
  // into the chain.
  engine.host.krt_relrbW(value);
  EXPECT_EQ(Run(L"answer"), L"42");

  Run(L"(setq pts '((1 2) \"x\" 3.5))");
  krt_resbufW* out = nullptr;
  ASSERT_EQ(engine.lisp->GetSym(L"PTS", &out), 5100);
  // Inside this list the integer pair (1 2) comes out as a 5002 point, unlike the same pair passed
  // as an argument to count-args, which stays a list.
  EXPECT_EQ(JxLispHostDouble::Dump(out), L"(5016) (5002 1 2 0) (5005 . \"x\") (5001 . 3.5) (5017)");
  engine.host.krt_relrbW(out);
  // An unbound symbol is no failure: the call succeeds and yields a single 5019.
  ASSERT_EQ(engine.lisp->GetSym(L"unbound-one", &out), 5100);
  EXPECT_EQ(JxLispHostDouble::Dump(out), L"(5019)");
  engine.host.krt_relrbW(out);
  EXPECT_EQ(engine.lisp->GetSym(L"", &out), -5001);
  EXPECT_EQ(engine.lisp->SetSym(L"T", nullptr), -5001);

  // An entity list set from the host reads as the language's entity list.
  JxTestGroup zero;
  zero.code = 0;
  zero.type = 5005;
  zero.text = L"LINE";
  JxTestGroup layer = zero;
  layer.code = 8;
  layer.text = L"0";
  value = Chain({zero, layer});
  engine.lisp->SetSym(L"ent", value);
  engine.host.krt_relrbW(value);
  EXPECT_EQ(Run(L"ent"), L"((0 . \"LINE\") (8 . \"0\"))");
}

TEST_F(Engine, InvokeCallsAFunctionWithValuesThatAreNotEvaluated)
{
  JxTestGroup name;
  name.code = 5005;
  name.type = 5005;
  name.text = L"list";
  JxTestGroup symbolText = name;
  // Would raise an error if it were evaluated, so its return as plain text shows that arguments
  // pass through untouched.
  symbolText.text = L"(car 5)";
  JxTestGroup one;
  one.code = 5003;
  one.type = 5003;
  one.integer = 1;
  krt_resbufW* list = Chain({name, one, symbolText});
  krt_resbufW* out = nullptr;
  EXPECT_EQ(engine.lisp->Invoke(list, &out), 5100);
  EXPECT_EQ(JxLispHostDouble::Dump(out), L"(5016) (5003 . 1) (5005 . \"(car 5)\") (5017)");
  engine.host.krt_relrbW(out);
  engine.host.krt_relrbW(list);

  name.text = L"car";
  list = Chain({name, one});
  EXPECT_EQ(engine.lisp->Invoke(list, &out), -5001);
  // out still held the address of the chain released above, so this also checks that a failed
  // Invoke resets it.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(engine.host.output, L"; error: bad argument type: consp 1");
  engine.host.krt_relrbW(list);
}

TEST_F(Engine, LoadLispAndTheStartUpFunction)
{
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("start.lsp")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("(defun s::startup () (setq started (1+ started)))\n(setq started 0)\n");
  file.close();
  // The name is given without its extension; the engine finds start.lsp.
  EXPECT_EQ(engine.lisp->LoadLisp(dir.filePath(QStringLiteral("start")).toStdWString().c_str()), 5100);
  engine.lisp->RunStartup();
  engine.lisp->RunStartup();
  // Loading sets the counter to 0 and each RunStartup adds 1, so the start-up function is not used
  // up by its first run.
  EXPECT_EQ(Run(L"started"), L"2");
  EXPECT_EQ(engine.lisp->LoadLisp(L"/no/such/file.lsp"), -5001);
}

TEST_F(Engine, ClearingSelectionSetsForgetsTheSymbolsThatHoldThem)
{
  JxTestGroup set;
  set.code = 5007;
  set.type = 5007;
  set.name[0] = 3;
  krt_resbufW* value = Chain({set});
  engine.lisp->SetSym(L"ss", value);
  engine.host.krt_relrbW(value);
  EXPECT_EQ(Run(L"ss"), L"<Selection set: 3>");
  EXPECT_EQ(Run(L"(type ss)"), L"PICKSET");
  Run(L"(setq keep 1)");
  EXPECT_EQ(engine.lisp->ClearSS(0), 5100);
  // The integer in keep survives, which shows that clearing touches the symbols holding sets and
  // leaves others alone.
  EXPECT_EQ(Run(L"(list ss keep)"), L"(nil 1)");
}

TEST_F(Engine, WithoutApplicationsTheListsAreEmpty)
{
  EXPECT_EQ(engine.lisp->Loaded(), nullptr);
  // A non-null start value proves that the call itself writes the null.
  krt_resbufW* info = reinterpret_cast<krt_resbufW*>(1);
  EXPECT_EQ(engine.lisp->GetApplicationInfo(&info), 5100);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(engine.lisp->LoadApplication(L"/no/such/library.so"), -5001);
  EXPECT_EQ(Run(L"(xload \"/no/such/library.so\")"), L"; error: xload failed: \"/no/such/library.so\"");
  EXPECT_EQ(Run(L"(xload \"/no/such/library.so\" 'missing)"), L"MISSING");
}

// The test application: a library with a wide notification function that
// records the messages it got and serves one registered function.
class Application : public Engine {
protected:
  void SetUp() override
  {
    Engine::SetUp();
    path = std::wstring(TS_BIN_DIR L"/JxLispTestApp.so");
    ASSERT_EQ(engine.lisp->LoadApplication(path.c_str()), 5100);
    // RTLD_NOLOAD returns the copy the engine has already loaded, or null, so the functions found
    // below share its state. The extra reference also keeps the library mapped after xunload, when
    // messages() is still called.
    library = ::dlopen(TS_BIN_DIR "/JxLispTestApp.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    using Bind = void (*)(CJxLISP*, CJxAPI*);
    reinterpret_cast<Bind>(::dlsym(library, "JxTestAppBind"))(engine.lisp, &engine.host);
    messages = reinterpret_cast<const char* (*)()>(::dlsym(library, "JxTestAppMessages"));
  }
  void TearDown() override
  {
    // TearDown runs even when an ASSERT in SetUp stopped early, and library may then be null.
    if (library)
      ::dlclose(library);
    Engine::TearDown();
  }
  std::wstring path;
  void* library = nullptr;
  const char* (*messages)() = nullptr;
};

TEST_F(Application, ALoadedApplicationIsListedNotifiedAndServesItsFunctions)
{
  // Each message reads code:text; and loading sends code 0 with the path.
  EXPECT_STREQ(messages(), "0:" TS_BIN_DIR "/JxLispTestApp.so;");
  krt_resbufW* loaded = engine.lisp->Loaded();
  EXPECT_EQ(JxLispHostDouble::Dump(loaded), L"(5005 . \"" + path + L"\")");
  engine.host.krt_relrbW(loaded);
  krt_resbufW* info = nullptr;
  ASSERT_EQ(engine.lisp->GetApplicationInfo(&info), 5100);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->rbnext, nullptr);
  // The second item carries two function addresses in its name pair: the narrow notification
  // function first, the wide one second.
  EXPECT_EQ(info->rbnext->restype, 5006);
  EXPECT_EQ(info->rbnext->resval.rlname[0], 0);   // no narrow function
  EXPECT_EQ(reinterpret_cast<void*>(info->rbnext->resval.rlname[1]), ::dlsym(library, "JxAppNotifyW"));
  engine.host.krt_relrbW(info);

  // A function registered for the application is served by it.
  EXPECT_EQ(engine.lisp->RegisterWithId(L"app-twice", L"JxLispTestApp.so", 77), 5100);
  EXPECT_EQ(Run(L"(app-twice 21)"), L"42");
  EXPECT_STREQ(messages(), "0:" TS_BIN_DIR "/JxLispTestApp.so;13:APP-TWICE#77;");
  // Registration succeeds without an application. The call is still offered to the loaded one, as
  // 13:APP-UNKNOWN#0 in the later messages shows, and fails because nothing handles it.
  EXPECT_EQ(engine.lisp->Register(L"app-unknown", nullptr), 5100);
  EXPECT_EQ(Run(L"(app-unknown)"), L"; error: no application handles APP-UNKNOWN");

  // Unloading tells it and takes its functions away.
  EXPECT_EQ(Run(L"(xunload \"JxLispTestApp.so\")"), L"\"JxLispTestApp.so\"");
  EXPECT_STREQ(messages(), "0:" TS_BIN_DIR "/JxLispTestApp.so;13:APP-TWICE#77;13:APP-UNKNOWN#0;"
                           "14:" TS_BIN_DIR "/JxLispTestApp.so;");
  EXPECT_EQ(Run(L"(app-twice 21)"), L"; error: no function APP-TWICE");
  EXPECT_EQ(engine.lisp->Loaded(), nullptr);
}
} // namespace
