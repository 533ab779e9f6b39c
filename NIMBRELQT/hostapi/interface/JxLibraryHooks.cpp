#include "JxLibraryHooks.h"
#include "CJxMouseHookCommand.h"
#include "CKRTDatabaseReactor.h"
#include "CKRTSelectReactor.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <dlfcn.h>

void JxDropHooksOfLibrary(void* handle)
{
  if (!handle)
    return;
  // The library's base address, found through a function every add-in
  // exports.
  const void* base = nullptr;
  for (const char* entry : {"JxAppNotifyW", "JxAppNotifyA", "odrxCreateModuleObject"})
    if (void* symbol = ::dlsym(handle, entry)) {
      base = JxLibraryBaseOf(symbol);
      break;
    }
  if (!base)
    return;
  CKRTMouseReactor::RemoveHookOfLibrary(base);
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  for (CJxDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step())
    if (CJxAPI* api = it->Document() ? it->Document()->GetJxAPI() : nullptr) {
      api->GetDatabaseReactor()->RemoveHooksOfLibrary(base);
      api->GetSelectReactor()->RemoveHooksOfLibrary(base);
    }
}
