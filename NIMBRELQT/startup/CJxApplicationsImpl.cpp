#include "CJxApplicationsImpl.h"
#include "CJxApplication.h"
#include "CJxStartupSwitches.h"
#include <CJxDocument.h>

void CJxApplicationsImpl::ExecuteDocumentStartup(CJxDocument* document)
{
  if (!document || !document->GetJxDatabase() || !GetApp())
    return;
  CJxStartupSwitches* switches = GetApp()->GetStartupSwitches();
  // The LISP start-up, the start-up lists and LSPALOAD belong to the LISP
  // engine, which this build does not have.

  CJxString command;
  const CJxString script = switches->GetScript();
  if (!script.empty()) {
    command = CJxString(L"_LOADSCRIPT ") + script + L"\n";
    switches->SetScript(CJxString());
  }
  if (!command.empty()) {
    CJxSystemServices::CJxExpressionParserData data;
    data.m_bSuppressSystemOutput = true;
    data.m_bSuppressCommandOutput = true;
    GetApp()->GetJxSystemServicesImpl()->SendStringToExecute(command, &data);
  }
  if (!switches->IsHidden())
    LoadMNL(document);
}

void CJxApplicationsImpl::LoadMNL(CJxDocument*)
{
  // Menu LISP files belong to the loaded user-interface groups; none are
  // loaded in this build.
}
