/*
 * Holds what the selection prompts share: the selection set, the filter handed to the host and the
 * loop that asks again. DoUserInput converts the filter to a resbuf chain, then calls selectOnce,
 * which runs the derived DoSelection and removes objects that fail the class filter. The chain
 * lives in m_pKrtFilter for just one run.
 */
#include "vqPromptForSelectionBase.h"
#include "vqSelectionFilter_o.h"
#include <CJxAPI.h>
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <NimbrelAssert.h>
#include <OdDbObject.h>

vqPromptForSelectionBase::vqPromptForSelectionBase()
{
  // Without a document that is a command context the set stays null, and DoUserInput fails.
  if (CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(GetJxDocument()))
    m_pSelectionSet.reset(CreateSelectionSet(context));
}

vqPromptForSelectionBase::~vqPromptForSelectionBase() = default;

CJxString vqPromptForSelectionBase::MakeJxPrompt() const
{
  CJxUserIO* io = GetJxUserIO();
  const CJxString none;
  return io ? io->GetPromptString(CJxString(m_prompt), m_useDefault ? &none : nullptr) : CJxString(m_prompt);
}

krt_resbufW* vqPromptForSelectionBase::GetKrtFilter(bool* ok) const
{
  *ok = true;
  // No filter is a success: null is returned with ok still true. The caller must test ok, not the
  // pointer, and must release a chain it gets.
  if (m_filter.isNull())
    return nullptr;
  CJxDocument* document = GetJxDocument();
  CJxAPI* api = document ? document->GetJxAPI() : nullptr;
  krt_resbufW* chain = nullptr;
  if (!api || api->GetResBufKRTW(m_filter, &chain, true, true) != 5100 || !chain) {
    NimbrelAssertFuncW(L"0", L"vqPromptForValue", 476);
    if (api && chain)
      api->krt_relrbW(chain);
    *ok = false;
    return nullptr;
  }
  return chain;
}

void vqPromptForSelectionBase::writeError() const
{
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(m_errorMessage + QLatin1Char('\n')), GetJxDocument());
}

int vqPromptForSelectionBase::selectOnce()
{
  int code = DoSelection();
  if (code != 5100 || !m_pClassFilter)
    return code;
  // The chain names DXF names, which kinds of entity share: the filter's
  // own classes decide.
  m_pSelectionSet->RemoveIf([this](const OdDbObjectId& id) {
    OdDbObjectPtr object;
    // An object that cannot be opened cannot be checked, so it is removed.
    if (id.openObject(object, OdDb::kForRead, true) != eOk || object.isNull())
      return true;
    return !m_pClassFilter->Passes(object->isA());
  });
  // If the class filter leaves nothing, the attempt counts as failed and the user is asked again.
  return m_pSelectionSet->IsEmpty() ? -5001 : code;
}

int vqPromptForSelectionBase::DoUserInput()
{
  CJxDocument* document = GetJxDocument();
  CJxUserIO* io = GetJxUserIO();
  if (!m_pSelectionSet || !io || !document) {
    writeError();
    return -5001;
  }
  // Objects from an earlier run of the same prompt would otherwise stay in the result.
  m_pSelectionSet->Clear();
  bool converted = true;
  m_pKrtFilter = GetKrtFilter(&converted);
  // A filter that cannot be handed over would select what it keeps out.
  if (!converted) {
    writeError();
    return -5001;
  }
  int code = selectOnce();
  // Only -5001 repeats the question; a cancel (-5002) or a success leaves at once.
  while (code == -5001) {
    writeError();
    // A host that refuses the selection without asking the user would
    // refuse it again and again: the prompt ends.
    if (!io->CanSelect(m_pKrtFilter))
      break;
    code = selectOnce();
  }
  // The chain is released only after the last attempt, since each attempt and CanSelect may use
  // it.
  if (m_pKrtFilter)
    if (CJxAPI* api = document->GetJxAPI())
      api->krt_relrbW(m_pKrtFilter);
  m_pKrtFilter = nullptr;
  return code;
}
