// An add-in for the host interface's tests. When the LISP engine loads it,
// it registers the C function HOSTTWICE with the document's LISP through
// the host interface (the current document's, JXAPI), HOSTPRINT, which
// writes formatted lines, and HOSTMENUCMD, which hands its string to the
// menu command operation, and the entity, geometry and configuration
// functions below. It writes every
// command notification it hears on the command line and keeps a log, and
// keeps a second log of every other message the system sends it.
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <cstdint>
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

// The entity and geometry operations, each answering its value or, when it
// fails, its code: (hostentpos n), (hosthandent "hex"), (hostentcheck e),
// (hostentupd e), (hostangle p q), (hostdistance p q), (hostpolar p a d)
// and (hostconf), the written configuration values' codes and the settings
// file name in the narrow form: (setconfstring setconfint getininame text).
struct Args {
  CJxAPI* api;
  krt_resbufW* head;
  explicit Args(CJxAPI* a) : api(a), head(a->krt_getargsW()) {}
  ~Args() { api->krt_relrbW(head); }
  const krt_resbufW* at(int i) const
  {
    const krt_resbufW* rb = head;
    while (rb && i-- > 0)
      rb = rb->rbnext;
    return rb;
  }
};

int nameOrCode(CJxAPI* api, int rc, const krt_name name)
{
  return rc == 5100 ? api->krt_retname(name) : api->krt_retint(rc);
}

int entpos()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  krt_name out = {0, 0};
  const int rc = a.at(0) && a.at(0)->restype == 5003 ? api->krt_entpos(a.at(0)->resval.rint, out) : -5001;
  return nameOrCode(api, rc, out);
}

int handent()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  krt_name out = {0, 0};
  const int rc = a.at(0) && a.at(0)->restype == 5005 ? api->krt_handentW(a.at(0)->resval.rstring, out) : -5001;
  return nameOrCode(api, rc, out);
}

// The name argument, or null for anything else (nil).
const std::int64_t* nameArg(const Args& a)
{
  return a.at(0) && a.at(0)->restype == 5006 ? a.at(0)->resval.rlname : nullptr;
}

// (hostentcheck e): its code and the ERRNO it left, read before the
// return (which clears it).
int entcheck()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  krt_resbufW items[2] = {};
  items[0].restype = 5003;
  items[0].resval.rint = short(api->krt_entcheck(nameArg(a)));
  items[0].rbnext = &items[1];
  if (api->krt_getvarW(L"ERRNO", &items[1]) != 5100)
    items[1].restype = 5019;
  items[1].rbnext = nullptr;
  return api->krt_retlistW(items);
}

int entupd()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  return api->krt_retint(api->krt_entupd(nameArg(a)));
}

const double* pointArg(const Args& a, int i)
{
  const krt_resbufW* rb = a.at(i);
  return rb && rb->restype == 5009 ? rb->resval.rpoint : nullptr;
}

int angle()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  return api->krt_retreal(api->krt_angle(pointArg(a, 0), pointArg(a, 1)));
}

int distance()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  return api->krt_retreal(api->krt_distance(pointArg(a, 0), pointArg(a, 1)));
}

int polar()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const krt_resbufW* angle = a.at(1);
  const krt_resbufW* length = a.at(2);
  if (!pointArg(a, 0) || !angle || angle->restype != 5001 || !length || length->restype != 5001)
    return api->krt_retnil();
  double out[3] = {0, 0, 0};
  api->krt_polar(pointArg(a, 0), angle->resval.rreal, length->resval.rreal, out);
  return api->krt_retpoint(out);
}

int conf()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  char name[16] = "kept";
  krt_resbufW items[4] = {};
  items[0].restype = items[1].restype = items[2].restype = 5003;
  items[0].resval.rint = short(api->krt_setconfstringW(L"General", L"Key", L"value"));
  items[1].resval.rint = short(api->krt_setconfintA("General", "Key", 42));
  items[2].resval.rint = short(api->krt_getininameA(name, int(sizeof(name))));
  std::wstring text(name, name + std::char_traits<char>::length(name));
  items[3].restype = 5005;
  items[3].resval.rstring = &text[0];
  for (int i = 0; i < 3; ++i)
    items[i].rbnext = &items[i + 1];
  return api->krt_retlistW(items);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW* data)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"HOSTTWICE", twice);
    api->krt_register_funcA("HOSTPRINT", print);
    api->krt_register_funcW(L"HOSTMENUCMD", menucmd);
    api->krt_register_funcW(L"HOSTENTPOS", entpos);
    api->krt_register_funcW(L"HOSTHANDENT", handent);
    api->krt_register_funcW(L"HOSTENTCHECK", entcheck);
    api->krt_register_funcW(L"HOSTENTUPD", entupd);
    api->krt_register_funcW(L"HOSTANGLE", angle);
    api->krt_register_funcW(L"HOSTDISTANCE", distance);
    api->krt_register_funcW(L"HOSTPOLAR", polar);
    api->krt_register_funcW(L"HOSTCONF", conf);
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
