/*
 * Takes an add-in's registrations out of the running application by comparing addresses. The
 * handle is turned into the library's base address, and an object counts as the library's own when
 * its virtual function table lies at that same base. The application-wide lists are cleared first,
 * then those of the document manager and of each open document. The library must still be loaded
 * throughout, because removing a reactor or command may run its code.
 */
#include "JxLibraryHooks.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMouseHookCommand.h"
#include "CKRTDatabaseReactor.h"
#include "CKRTSelectReactor.h"
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxFileDialog.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSystemServices.h>
#include <OdEdCommand.h>
#include <OdEditor.h>
#include <QString>
#include <dlfcn.h>

namespace {
// Whether the object's class, its table of virtual functions, lies in the
// library.
bool ofLibrary(const void* object, const void* base)
{
  // The first word of an object with virtual functions points to its table, so no knowledge of the
  // class is needed. Pass only pointers to such objects; null counts as not belonging to the
  // library.
  return object && JxLibraryBaseOf(*static_cast<const void* const*>(object)) == base;
}

void told(const char* what, const char* library)
{
  qWarning("A %s of %s, which is being unloaded, is not called any more.", what, library);
}
} // namespace

void JxDropHooksOfLibrary(void* handle)
{
  if (!handle)
    return;
  // The library's base address, found through a function every add-in
  // exports.
  const void* base = nullptr;
  // Zeroed, so that dli_fname stays null if dladdr fails and the messages fall back to a general
  // name.
  Dl_info info{};
  for (const char* entry : {"JxAppNotifyW", "JxAppNotifyA", "odrxCreateModuleObject"})
    if (void* symbol = ::dlsym(handle, entry)) {
      base = JxLibraryBaseOf(symbol);
      ::dladdr(symbol, &info);
      break;
    }
  // Without a base address nothing can be matched, so a library with none of these exports returns
  // here with its registrations untouched.
  if (!base)
    return;
  const char* library = info.dli_fname ? info.dli_fname : "an add-in";
  CKRTMouseReactor::RemoveHookOfLibrary(base);

  // The reactors and commands the add-in left registered would call code
  // that is gone with the next event: they go now, while it is still there
  // to let them go.
  if (OdEditorImpl* editor = odedEditor())
    for (const OdRxEventReactorPtr& reactor : editor->reactors())
      if (ofLibrary(reactor.get(), base)) {
        told("reactor of the editor", library);
        editor->removeReactor(reactor.get());
      }
  if (OdEdCommandStack* commands = odedRegCmds()) {
    for (const OdEdCommandStackReactorPtr& reactor : commands->reactors())
      if (ofLibrary(reactor.get(), base)) {
        told("reactor of the command stack", library);
        commands->removeReactor(reactor.get());
      }
    for (const OdString& group : commands->groupNames())
      for (const OdEdCommandPtr& command : commands->groupCommands(group))
        if (ofLibrary(command.get(), base)) {
          told("command", library);
          commands->removeCmd(group, command->globalName());
        }
  }
  const CJxFileDialog::Answerer& answerer = CJxFileDialog::GetAnswerer();
  // An empty answerer holds no callable to examine.
  if (answerer) {
    using Function = std::vector<CJxString> (*)(const CJxFileDialog::Request&);
    // Gives null unless the stored callable is a plain function pointer of exactly this type.
    const Function* function = answerer.target<Function>();
    // A functor or lambda is recognised by its type information, which lies in the library that
    // defines it. For a plain function pointer the type says nothing about the owner, so the
    // address of the function itself is compared.
    if (JxLibraryBaseOf(&answerer.target_type()) == base ||
        (function && JxLibraryBaseOf(reinterpret_cast<const void*>(*function)) == base)) {
      told("file dialog answer", library);
      // Replacing the answerer also destroys the stored callable, whose destructor may be the
      // library's code.
      CJxFileDialog::SetAnswerer(nullptr);
    }
  }

  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  if (auto* manager = dynamic_cast<CJxDocumentManagerImpl*>(documents))
    for (CJxDocumentManagerReactor* reactor : manager->GetReactors())
      if (ofLibrary(reactor, base)) {
        told("reactor of the document manager", library);
        manager->RemoveReactor(reactor);
      }
  for (CJxDocumentIteratorPtr it = documents->CreateDocumentIterator(); !it->Done(); it->Step()) {
    CJxDocument* document = it->Document();
    if (!document)
      continue;
    if (CJxAPI* api = document->GetJxAPI()) {
      api->GetDatabaseReactor()->RemoveHooksOfLibrary(base);
      api->GetSelectReactor()->RemoveHooksOfLibrary(base);
    }
    // The cast gives null when the document has no user input object or one of another class, and
    // the step is skipped.
    if (auto* points = dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()))
      for (CJxInputContextReactor* reactor : points->GetReactors())
        if (ofLibrary(reactor, base)) {
          told("reactor of the point input", library);
          points->RemoveReactor(reactor);
        }
    if (CJxDatabase* database = document->GetJxDatabase())
      for (OdDbDatabaseReactor* reactor : database->reactors())
        if (ofLibrary(reactor, base)) {
          told("reactor of a drawing", library);
          database->removeReactor(reactor);
        }
  }
}
