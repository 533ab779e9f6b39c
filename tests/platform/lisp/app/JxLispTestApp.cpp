// An application library for the engine's tests: it records the messages
// it is sent and serves the function APP-TWICE (twice its one argument).
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <string>

namespace {
// Plays an application that the engine can notify and call, adding every message to one log
// string. JxTestAppBind has to hand over both interfaces first, otherwise a call of APP-TWICE is
// answered with -5001.
CJxLISP* g_lisp = nullptr;
CJxAPI* g_api = nullptr;
std::string g_messages;

std::string narrow(const wchar_t* s)
{
  std::string out;
  for (; s && *s; ++s)
    out += *s < 128 ? char(*s) : '?';
  return out;
}
} // namespace

extern "C" __attribute__((visibility("default"))) void JxTestAppBind(CJxLISP* lisp, CJxAPI* api)
{
  g_lisp = lisp;
  g_api = api;
}

extern "C" __attribute__((visibility("default"))) const char* JxTestAppMessages()
{
  // The pointer leads into g_messages, so it is good only until the next message is added.
  return g_messages.c_str();
}

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW* data)
{
  const std::string name = data ? narrow(data->resval.rstring) : std::string();
  g_messages += std::to_string(message) + ":" + name;
  if (data && data->rbnext)
    g_messages += "#" + std::to_string(data->rbnext->resval.rlname[0]);
  g_messages += ";";
  if (message != kJxLispAppInvoke)
    return 5100;
  if (name != "APP-TWICE" || !g_lisp || !g_api)
    return -5001;
  krt_resbufW* args = g_lisp->GetArguments();
  // The argument is read before the chain is released below; a missing or non-short argument
  // counts as 0.
  const int value = args && args->restype == 5003 ? args->resval.rint : 0;
  g_api->krt_relrbW(args);
  krt_resbufW* result = g_api->krt_newrbW(5003);
  result->resval.rint = short(2 * value);
  g_lisp->SetReturnResBuf(result);
  return 5100;
}
