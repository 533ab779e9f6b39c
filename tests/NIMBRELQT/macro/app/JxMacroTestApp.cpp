// An add-in for the macro tests: it reaches the application's macro manager
// through the system services, as any add-in does, and offers it to LISP.
//   (macplay NAME)       writes [before Play], plays, writes [after Play]
//   (maccopy FROM TO)    T or nil
//   (macdelete NAME)     the number of macros left
//   (macrename FROM TO)  T or nil
#include <CJxAPI.h>
#include <CJxActionMacro.h>
#include <CJxLISP.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <string>

namespace {
CJxActionMacroManager* manager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxActionMacroManager() : nullptr;
}

CJxString argument(const krt_resbufW* args, int index)
{
  for (; args && index > 0; --index)
    args = args->rbnext;
  return CJxString(args && args->restype == 5005 && args->resval.rstring ? args->resval.rstring : L"");
}

int macplay()
{
  CJxAPI* api = JXAPI();
  CJxActionMacroManager* macros = manager();
  if (!api || !macros)
    return -5001;
  const CJxString name = argument(api->krt_getargsW(), 0);
  api->krt_promptW(L"\n[before Play]");
  macros->Play(name);
  api->krt_promptW(L"\n[after Play]");
  return api->krt_retnil();
}

int maccopy()
{
  CJxAPI* api = JXAPI();
  CJxActionMacroManager* macros = manager();
  if (!api || !macros)
    return -5001;
  const krt_resbufW* args = api->krt_getargsW();
  try {
    return macros->CopyActionMacro(argument(args, 0), argument(args, 1)) ? api->krt_rett() : api->krt_retnil();
  } catch (const OdError&) {
    api->krt_promptW(L"\n[copy raised]");
    return api->krt_retnil();
  }
}

int macrename()
{
  CJxAPI* api = JXAPI();
  CJxActionMacroManager* macros = manager();
  if (!api || !macros)
    return -5001;
  const krt_resbufW* args = api->krt_getargsW();
  return macros->RenameActionMacro(argument(args, 0), argument(args, 1)) ? api->krt_rett() : api->krt_retnil();
}

int macdelete()
{
  CJxAPI* api = JXAPI();
  CJxActionMacroManager* macros = manager();
  if (!api || !macros)
    return -5001;
  macros->DeleteActionMacro(argument(api->krt_getargsW(), 0));
  return api->krt_retint(int(macros->GetCount()));
}
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"MACPLAY", macplay);
    api->krt_register_funcW(L"MACCOPY", maccopy);
    api->krt_register_funcW(L"MACDELETE", macdelete);
    api->krt_register_funcW(L"MACRENAME", macrename);
  }
  return 5100;
}
