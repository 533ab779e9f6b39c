#include "vqLisp.h"
#include "vqAddin.h"
#include "vqAddinMgr.h"
#include "vqApplication_o.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <QString>
#include <cstring>

namespace {

const int kNormal = 5100;
const int kError = -5001;

CJxAPI* activeAPI()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxAPI() : nullptr;
}

} // namespace

int vqLisp::vqapiload()
{
  CJxAPI* api = activeAPI();
  if (!api)
    return kError;
  krt_resbufW* args = api->krt_getargsW();
  const bool valid = args && args->restype == 5005 && args->resval.rstring;
  const QString path = valid ? QString::fromWCharArray(args->resval.rstring) : QString();
  if (args)
    api->krt_relrbW(args);
  if (!valid) {
    api->krt_printfW(L"*Error*: Invalid Arguments for vqapiload\n");
    api->krt_retnil();
    return kError;
  }
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->getAddinMgr().openDllFile(path);
  api->krt_retnil();
  return kNormal;
}

int vqLisp::vqapiaddins()
{
  CJxAPI* api = activeAPI();
  if (!api)
    return kError;
  krt_resbufW* head = nullptr;
  if (vqApplication_o* app = vqApplication_o::GetVqApplication()) {
    // Each path is put in front, so the last listed comes first.
    for (vqAddin* record : app->getAddinMgr().getAddinList()) {
      const std::wstring path = record->getDllPath().toStdWString();
      krt_resbufW* item = api->krt_newrbW(5005);
      wchar_t* text = item ? api->krt_strmallocW(int(path.size())) : nullptr;
      if (!text) {
        if (item)
          api->krt_relrbW(item);
        continue;
      }
      std::wmemcpy(text, path.c_str(), path.size() + 1);
      item->resval.rstring = text;
      item->rbnext = head;
      head = item;
    }
  }
  api->krt_retlistW(head);
  if (head)
    api->krt_relrbW(head);
  return kNormal;
}

bool vqLisp::RegisterFunctions(CJxDocument* document)
{
  CJxAPI* api = document ? document->GetJxAPI() : nullptr;
  if (!api)
    return false;
  api->krt_register_funcW(L"vqapiload", &vqLisp::vqapiload);
  api->krt_register_funcW(L"vqapiaddins", &vqLisp::vqapiaddins);
  return true;
}
