#include "vqLisp.h"
#include "vqAddin.h"
#include "vqAddinMgr.h"
#include "vqApplication_o.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <JxResBufTwins.h>
#include <QString>

namespace {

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
    return kRtError;
  krt_resbufW* args = api->krt_getargsW();
  const bool valid = args && args->restype == kRtString && args->resval.rstring;
  const QString path = valid ? QString::fromWCharArray(args->resval.rstring) : QString();
  if (args)
    api->krt_relrbW(args);
  if (!valid) {
    api->krt_printfW(L"*Error*: Invalid Arguments for vqapiload\n");
    api->krt_retnil();
    return kRtError;
  }
  // A library goes through the host's applications manager, which lists it
  // for the document and hands it to the add-in manager; a file of another
  // kind goes to the add-in manager as it is.
  const bool library = path.endsWith(QLatin1String(".so"), Qt::CaseInsensitive) ||
                       path.endsWith(QLatin1String(".dylib"), Qt::CaseInsensitive);
  if (library)
    api->krt_drxloadW(path.toStdWString().c_str());
  else if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->getAddinMgr().openDllFile(path);
  api->krt_retnil();
  return kRtNormal;
}

int vqLisp::vqapiaddins()
{
  CJxAPI* api = activeAPI();
  if (!api)
    return kRtError;
  JxResBufChain<krt_resbufW> paths(api);
  if (vqApplication_o* app = vqApplication_o::GetVqApplication()) {
    // The last listed comes first; a path that cannot be copied is left out.
    const QList<vqAddin*>& addins = app->getAddinMgr().getAddinList();
    for (auto it = addins.crbegin(); it != addins.crend(); ++it) {
      const std::wstring path = (*it)->getDllPath().toStdWString();
      krt_resbufW* item = api->krt_newrbW(kRtString);
      if (item && (item->resval.rstring = JxResBufText<krt_resbufW>(*api, path.c_str())))
        paths.append(item);
      else if (item)
        api->krt_relrbW(item);
    }
  }
  api->krt_retlistW(paths.head());
  return kRtNormal;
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
