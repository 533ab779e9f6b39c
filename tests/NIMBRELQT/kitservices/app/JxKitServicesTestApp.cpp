// An add-in for the kit services tests, loaded into a document's LISP
// engine. It asks the kit's system services as the kit itself does:
//   (kitformat "code")   the text of a code (given as a decimal text, so
//                        that any unsigned number can be asked for)
//   (kitload "name")     loads a module by name (silently): "null", or
//                        "<reported name>#<creation>" of the module object
//   (kitunload "name")   unloads the module that (kitload "name") gave
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <OdKit.h>
#include <OdRxModule.h>
#include <OdRxSystemServices.h>
#include <cstdlib>
#include <map>
#include <string>

namespace {

std::map<std::wstring, OdRxModule*> g_modules;

std::wstring text(CJxAPI* api)
{
  const krt_resbufW* a = api->krt_getargsW();
  return a && a->restype == 5005 && a->resval.rstring ? a->resval.rstring : L"";
}

int format()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::string digits = OdString(text(api).c_str()).toUtf8();
  const unsigned code = unsigned(std::strtoul(digits.c_str(), nullptr, 10));
  return api->krt_retstrW(odrxSystemServices()->formatMessage(code, nullptr).c_str());
}

int load()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring name = text(api);
  OdRxModule* module = odrxSystemServices()->loadModule(OdString(name.c_str()), true);
  if (!module)
    return api->krt_retstrW(L"null");
  g_modules[name] = module;
  // The test module's system data is its creation's number.
  const int* creation = static_cast<const int*>(module->sysData());
  const std::wstring answer =
    std::wstring(module->moduleName().c_str()) + L"#" + std::to_wstring(creation ? *creation : 0);
  return api->krt_retstrW(answer.c_str());
}

int unload()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  auto it = g_modules.find(text(api));
  if (it == g_modules.end())
    return api->krt_retnil();
  OdRxModule* module = it->second;
  for (auto i = g_modules.begin(); i != g_modules.end();)
    i = i->second == module ? g_modules.erase(i) : std::next(i);
  odrxSystemServices()->unloadModule(module);
  return api->krt_rett();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"KITFORMAT", format);
    api->krt_register_funcW(L"KITLOAD", load);
    api->krt_register_funcW(L"KITUNLOAD", unload);
  }
  return 5100;
}
