// An add-in for the host interface's tests. When the LISP engine loads it,
// it registers the C function HOSTTWICE with the document's LISP through
// the host interface (the current document's, JXAPI), HOSTPRINT, which
// writes formatted lines, and HOSTMENUCMD, which hands its string to the
// menu command operation. It writes every
// command notification it hears on the command line and keeps a log, and
// keeps a second log of every other message the system sends it.
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <string>

namespace {
std::wstring g_log;
std::wstring g_events;

// A notification's data as text: its text, its 16-bit value, or nothing.
std::wstring dataText(const krt_resbufW* data)
{
  if (data && data->restype == 5005 && data->resval.rstring)
    return data->resval.rstring;
  if (data && data->restype == 5003)
    return std::to_wstring(data->resval.rint);
  return data ? L"<type " + std::to_wstring(data->restype) + L">" : std::wstring();
}

// (hosttwice x): twice a number, a string twice, nil for anything else.
int twice()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  int rc;
  if (args && args->restype == 5003)
    rc = api->krt_retint(2 * args->resval.rint);
  else if (args && args->restype == 5010)
    rc = api->krt_retint(2 * args->resval.rlong);
  else if (args && args->restype == 5001)
    rc = api->krt_retreal(2 * args->resval.rreal);
  else if (args && args->restype == 5005 && args->resval.rstring)
    rc = api->krt_retstrW((std::wstring(args->resval.rstring) + args->resval.rstring).c_str());
  else
    rc = api->krt_retnil();
  api->krt_relrbW(args);
  return rc;
}
// (hostprint): a line in each form of the formatted output.
int print()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  api->krt_printfA("narrow %s %d\n", "<i>a</i>", 1);
  api->krt_printfW(L"wide %ls %d\n", L"<i>b</i> & c", 2);
  return api->krt_retvoid();
}
// (hostmenucmd "request"): the menu command operation's code, narrow form.
int menucmd()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  std::string request;
  if (args && args->restype == 5005 && args->resval.rstring)
    for (const wchar_t* c = args->resval.rstring; *c; ++c)
      request += char(*c);
  api->krt_relrbW(args);
  return api->krt_retint(api->krt_menucmdA(request.c_str()));
}
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW* data)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"HOSTTWICE", twice);
    api->krt_register_funcA("HOSTPRINT", print);
    api->krt_register_funcW(L"HOSTMENUCMD", menucmd);
  }
  if (message == 10 || message == 11) {
    const std::wstring note = L"[" + std::to_wstring(message) + L":" + dataText(data) + L"]";
    g_log += note;
    if (api)
      api->krt_promptW((note + L"\n").c_str());
  } else if (message != kJxLispAppLoaded && message != 13 && message != 14) {
    g_events += L"[" + std::to_wstring(message) + L":" + dataText(data) + (data && data->rbnext ? L"+more" : L"") + L"]";
  }
  return 5100;
}

extern "C" __attribute__((visibility("default"))) const wchar_t* JxHostTestAppLog() { return g_log.c_str(); }
extern "C" __attribute__((visibility("default"))) void JxHostTestAppClearLog() { g_log.clear(); }
extern "C" __attribute__((visibility("default"))) const wchar_t* JxHostTestAppEvents() { return g_events.c_str(); }
extern "C" __attribute__((visibility("default"))) void JxHostTestAppClearEvents() { g_events.clear(); }
