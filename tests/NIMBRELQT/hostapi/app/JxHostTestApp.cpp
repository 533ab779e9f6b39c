// An add-in for the host interface's tests. When the LISP engine loads it,
// it registers the C function HOSTTWICE with the document's LISP through
// the host interface (the current document's, JXAPI), and HOSTPRINT, which
// writes formatted lines. It writes every
// command notification it hears on the command line and keeps a log.
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <string>

namespace {
std::wstring g_log;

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
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW* data)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"HOSTTWICE", twice);
    api->krt_register_funcA("HOSTPRINT", print);
  }
  if (message == 10 || message == 11) {
    std::wstring what;
    if (data && data->restype == 5005 && data->resval.rstring)
      what = data->resval.rstring;
    else if (data && data->restype == 5003)
      what = std::to_wstring(data->resval.rint);
    const std::wstring note = L"[" + std::to_wstring(message) + L":" + what + L"]";
    g_log += note;
    if (api)
      api->krt_promptW((note + L"\n").c_str());
  }
  return 5100;
}

extern "C" __attribute__((visibility("default"))) const wchar_t* JxHostTestAppLog() { return g_log.c_str(); }
extern "C" __attribute__((visibility("default"))) void JxHostTestAppClearLog() { g_log.clear(); }
