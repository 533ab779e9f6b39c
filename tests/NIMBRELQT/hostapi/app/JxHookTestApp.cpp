// An add-in for the hook tests, built against the interface headers alone.
// Loaded, it registers LISP functions:
//   (hookdb)   registers a database hook that writes "[dbhook <mode>]" for
//              each report and moves an appended entity to layer "B"
//              from inside itself;
//   (hooksel)  registers a selection hook that refuses every entity;
//   (hookcount) the number of times the database hook was called.
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <string>

namespace {
int g_calls = 0;

int databaseHook(const krt_name*)
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  ++g_calls;
  const int mode = api->krt_entmod_type();
  api->krt_promptW((L"[dbhook " + std::to_wstring(mode) + L"]\n").c_str());
  if (mode != 4)
    return 5100;
  // The entity reported, asked for with a null name.
  krt_name none = {0, 0}, reported = {0, 0};
  if (api->krt_entnext_dbhook(none, reported) != 5100)
    return -5001;
  // What it is now can be read; the change is a list of the name and the
  // layer only.
  krt_resbufW* now = api->krt_entget_dbhookW(reported, false);
  if (!now)
    return -5001;
  api->krt_relrbW(now);
  krt_resbufW* change = api->krt_buildlistW(-1, reported, 8, L"B", 0);
  const int rc = change ? api->krt_entmod_dbhookW(change) : -5001;
  api->krt_relrbW(change);
  return rc;
}

int refusingHook(const krt_name*) { return -5001; }

int hookdb()
{
  CJxAPI* api = JXAPI();
  return api ? api->krt_retint(api->krt_setdbmodhookW(databaseHook, L"")) : -5001;
}
int hooksel()
{
  CJxAPI* api = JXAPI();
  return api ? api->krt_retint(api->krt_setselecthookW(refusingHook, nullptr)) : -5001;
}
int hookcount()
{
  CJxAPI* api = JXAPI();
  return api ? api->krt_retint(g_calls) : -5001;
}
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"HOOKDB", hookdb);
    api->krt_register_funcW(L"HOOKSEL", hooksel);
    api->krt_register_funcW(L"HOOKCOUNT", hookcount);
  }
  return 5100;
}
