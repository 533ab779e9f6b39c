// An add-in for the document tests, built against the interface headers
// alone. Loaded, it registers:
//   (docopen "file" flags)  the document manager's open with plain flags
//                           (1 recover, 2 read-only): T when it answers a
//                           document, nil else;
//   (doccount)              the number of open documents;
//   (docfile "file")        the file the command DOCOPEN32 opens;
//   the command DOCOPEN32   opens that file with a start record of mode 32,
//                           as a caller outside the program does, while the
//                           input it came in may hold more;
//   (docsset nested)        a selection set the active document makes
//                           (nested 0 or 1) with every entity of the model
//                           space added: "nested N members M", nil when
//                           the document makes none.
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxLISP.h>
#include <CJxString.h>
#include <CJxSelectionSet.h>
#include <CJxSystemServices.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdEdCommand.h>
#include <memory>
#include <string>

namespace {
std::wstring g_file;

CJxDocumentManager* documents()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

int docopen()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const krt_resbufW* args = api->krt_getargsW();
  if (!args || args->restype != 5005 || !args->resval.rstring || !args->rbnext || args->rbnext->restype != 5003)
    return -5001;
  const std::wstring file = args->resval.rstring;
  const unsigned long flags = static_cast<unsigned long>(args->rbnext->resval.rint);
  CJxDocumentManager* manager = documents();
  if (!manager || flags >= CJxDocumentManager::kPlainOpenLimit)
    return -5001;
  return manager->OpenDocument(CJxString(file), nullptr, flags, OdString()) ? api->krt_rett() : api->krt_retnil();
}

int doccount()
{
  CJxAPI* api = JXAPI();
  CJxDocumentManager* manager = documents();
  return api && manager ? api->krt_retint(manager->GetDocumentCount()) : -5001;
}

int docfile()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const krt_resbufW* args = api->krt_getargsW();
  if (!args || args->restype != 5005 || !args->resval.rstring)
    return -5001;
  g_file = args->resval.rstring;
  return api->krt_rett();
}

int docsset()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const krt_resbufW* args = api->krt_getargsW();
  if (!args || args->restype != 5003)
    return -5001;
  CJxDocumentManager* manager = documents();
  CJxDocument* document = manager ? manager->GetActiveDocument() : nullptr;
  std::unique_ptr<CJxSelectionSet> set(document ? document->CreateSelectionSet(false, args->resval.rint != 0) : nullptr);
  if (!set)
    return api->krt_retnil();
  if (CJxDatabase* db = document->GetJxDatabase()) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space.isNull() ? OdDbObjectIteratorPtr() : space->newIterator();
         !it.isNull() && !it->done(); it->step())
      set->Add(it->objectId());
  }
  const std::wstring text = L"nested " + std::to_wstring(set->IsNestedEntSelect() ? 1 : 0) + L" members " +
                            std::to_wstring(set->GetLength());
  return api->krt_retstrW(text.c_str());
}

class Open32 : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JX_DOCUMENT_TEST"); }
  const OdString globalName() const override { return OdString(L"DOCOPEN32"); }
  void execute(OdEdCommandContext*) override
  {
    CJxDocumentManager::StartRecord record;
    record.mode = 32;
    if (CJxDocumentManager* manager = documents())
      manager->OpenDocument(CJxString(g_file), nullptr, reinterpret_cast<unsigned long>(&record), OdString());
  }
  void addRef() override {}
  void release() override {}
};
Open32 g_open32;
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"DOCOPEN", docopen);
    api->krt_register_funcW(L"DOCCOUNT", doccount);
    api->krt_register_funcW(L"DOCFILE", docfile);
    api->krt_register_funcW(L"DOCSSET", docsset);
    if (odedRegCmds()->lookupCmd(g_open32.globalName(), OdEdCommandStack::kGlobal, g_open32.groupName()).isNull())
      odedRegCmds()->addCommand(&g_open32);
  }
  if (message == kJxLispAppUnloading)
    odedRegCmds()->removeCmd(g_open32.groupName(), g_open32.globalName());
  return 5100;
}
