// An add-in for the input tests, built against the interface headers and
// the kit's alone. Loaded, it registers
//   (timerrun)  finds the program's timer by name, as the family's
//               libraries do, and works it: a text of the names found
//               ("SetTimer=1 ..."), then what the timer answered through
//               them ("off=0 on=1 fresh=0 late=1 again=0"), or "missing"
//               when a name is not found;
//   (watchvar name)  from then on writes "[changed NAME x y z]" on the
//               command line each time the editor tells that the variable
//               (a point) changed.
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <OdEditor.h>
#include <dlfcn.h>
#include <cwctype>
#include <cstdint>
#include <string>

namespace {
const char* const kNames[] = {"SetTimer", "ResetTimer", "IsTimerSet", "gl_bTimer", "gl_Counter"};

int timerrun()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  std::wstring text;
  void* found[5] = {};
  bool all = true;
  for (int i = 0; i < 5; ++i) {
    found[i] = ::dlsym(RTLD_DEFAULT, kNames[i]);
    all = all && found[i];
    text += std::wstring(kNames[i], kNames[i] + std::char_traits<char>::length(kNames[i])) + L"=" +
            (found[i] ? L"1 " : L"0 ");
  }
  if (!all)
    return api->krt_retstrW((text + L"missing").c_str());
  auto setTimer = reinterpret_cast<void (*)(bool)>(found[0]);
  auto resetTimer = reinterpret_cast<void (*)()>(found[1]);
  auto isTimerSet = reinterpret_cast<bool (*)(unsigned int)>(found[2]);
  bool* on = static_cast<bool*>(found[3]);
  uint32_t* counter = static_cast<uint32_t*>(found[4]);
  setTimer(false);
  const bool off = *on;
  setTimer(true);
  const bool back = *on;
  resetTimer();
  const bool fresh = isTimerSet(100000);
  // The last reset 200 s ago: the interval has passed, once.
  *counter -= 200000;
  const bool late = isTimerSet(100000);
  const bool again = isTimerSet(100000);
  text += L"off=" + std::to_wstring(off) + L" on=" + std::to_wstring(back) + L" fresh=" + std::to_wstring(fresh) +
          L" late=" + std::to_wstring(late) + L" again=" + std::to_wstring(again);
  return api->krt_retstrW(text.c_str());
}
// Tells the changes of one variable.
class Watch : public OdEditorReactor {
public:
  void addRef() override {}
  void release() override {}
  void sysVarChanged(OdDbDatabase*, const OdString& name) override
  {
    CJxAPI* api = JXAPI();
    std::wstring upper(name.c_str());
    for (wchar_t& c : upper)
      c = wchar_t(std::towupper(c));
    if (!api || upper != watched)
      return;
    krt_resbufW value;
    std::wstring text = L"[changed " + upper;
    if (api->krt_getvarW(upper.c_str(), &value) == 5100 && value.restype == 5009)
      for (int i = 0; i < 3; ++i)
        text += L" " + std::to_wstring(int(value.resval.rpoint[i]));
    api->krt_promptW((text + L"]").c_str());
  }
  std::wstring watched;
};
Watch g_watch;
bool g_watching = false;

int watchvar()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  if (!args || args->restype != 5005)
    return -5001;
  g_watch.watched = args->resval.rstring;
  for (wchar_t& c : g_watch.watched)
    c = wchar_t(std::towupper(c));
  if (!g_watching && odedEditor()) {
    odedEditor()->addReactor(&g_watch);
    g_watching = true;
  }
  return api->krt_rett();
}
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"TIMERRUN", timerrun);
    api->krt_register_funcW(L"WATCHVAR", watchvar);
  }
  if (message == kJxLispAppUnloading && g_watching && odedEditor()) {
    odedEditor()->removeReactor(&g_watch);
    g_watching = false;
  }
  return 5100;
}
