/*
 * Keeps one hook function with its button mask in a single reactor object and runs it through a
 * command. Create makes the reactor and the command and gives the gate maskOfHook to ask; until
 * then Set stores nothing. Execute reads the button code and the two points in that order and
 * passes them to CallMouseHook, which tests the mask and converts the points. Destroy takes all of
 * it down again, the reactor going with the command's destructor.
 */
#include "CJxMouseHookCommand.h"
#include "CKRTHookReactor.h"
#include "JxCommandVariables.h"
#include "JxMouseHookGate.h"
#include <CJxAPI.h>
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdError.h>

CKRTMouseReactor* s_pKRTMouseReactor = nullptr;
CJxMouseHookCommand* s_pCommandMouseHook = nullptr;

namespace {
// A mask without a hook function counts as 0.
int maskOfHook() { return CKRTMouseReactor::GetHook() ? CKRTMouseReactor::GetButton() : 0; }

// SHORTCUTMENU is 32 while the hook runs (the platform keeps the click),
// and back as it was however the hook ends.
struct ShortcutMenuKept {
  // Member initialisers run before the constructor's body, so this reads the value before 32
  // replaces it.
  int saved = JxCommandVariables::GetInt(L"SHORTCUTMENU", 11);
  ShortcutMenuKept() { JxCommandVariables::SetInt(L"SHORTCUTMENU", 32); }
  ~ShortcutMenuKept() { JxCommandVariables::SetInt(L"SHORTCUTMENU", saved); }
};
} // namespace

void CKRTMouseReactor::Set(krt_mousehookfn hook, int mask)
{
  if (!s_pKRTMouseReactor)
    return;
  s_pKRTMouseReactor->m_hook = hook;
  s_pKRTMouseReactor->m_mask = mask;
}

krt_mousehookfn CKRTMouseReactor::GetHook() { return s_pKRTMouseReactor ? s_pKRTMouseReactor->m_hook : nullptr; }

int CKRTMouseReactor::GetButton() { return s_pKRTMouseReactor ? s_pKRTMouseReactor->m_mask : 0; }

int CKRTMouseReactor::CallMouseHook(int code, const OdGePoint3d& point, const OdGePoint3d& viewPoint)
{
  krt_mousehookfn hook = GetHook();
  // The mask is tested bit by bit: with mask 5, code 4 gives 4 and goes on, while code 2 gives 0
  // and the hook is not called.
  if (!hook || (code & GetButton()) == 0)
    return kRtNormal;
  double p1[3], p2[3];
  int rc = CJxAPI::GetPointKRT(point, p1);
  if (rc != kRtNormal)
    return rc;
  rc = CJxAPI::GetPointKRT(viewPoint, p2);
  if (rc != kRtNormal)
    return rc;
  ShortcutMenuKept kept;
  try {
    return hook(code, p1, p2);
  } catch (const OdError&) {
    return kRtError;
  }
}

void CKRTMouseReactor::RemoveHookOfLibrary(const void* base)
{
  krt_mousehookfn hook = GetHook();
  if (base && hook && JxLibraryBaseOf(reinterpret_cast<const void*>(hook)) == base)
    Set(nullptr, 0);
}

CJxMouseHookCommand::CJxMouseHookCommand()
{
  SetGlobalName(CJxString(L"_MOUSEHOOK"));
  SetLocalName(CJxString(L"_MOUSEHOOK"));
  SetGroupName(GetBuiltInGroupName());
  SetFlags(0x1800000 | 0x2);
}

CJxMouseHookCommand::~CJxMouseHookCommand()
{
  delete s_pKRTMouseReactor;
  // From here on the static functions find no reactor and answer a null hook and mask 0.
  s_pKRTMouseReactor = nullptr;
}

int CJxMouseHookCommand::Execute(CJxCommandContext* context)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (!io)
    return kRtNormal;
  // Code 0 shares no bit with a mask, so if it is still 0 after the requests the hook stays
  // uncalled.
  int code = 0;
  OdGePoint3d point, viewPoint;
  io->GetInt(CJxString(), nullptr, &code, nullptr, nullptr, CJxString(), nullptr);
  io->GetPoint(CJxString(), nullptr, nullptr, &point, nullptr, CJxString(), false, nullptr, nullptr);
  io->GetPoint(CJxString(), nullptr, nullptr, &viewPoint, nullptr, CJxString(), false, nullptr, nullptr);
  // The hook's answer is dropped; the command itself ends normally either way.
  CKRTMouseReactor::CallMouseHook(code, point, viewPoint);
  return kRtNormal;
}

void CJxMouseHookCommand::Create()
{
  if (s_pCommandMouseHook)
    return;
  s_pKRTMouseReactor = new CKRTMouseReactor();
  s_pCommandMouseHook = new CJxMouseHookCommand();
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->addCommand(s_pCommandMouseHook);
  JxMouseHookGate::SetMaskQuery(&maskOfHook);
}

void CJxMouseHookCommand::Destroy()
{
  if (!s_pCommandMouseHook)
    return;
  JxMouseHookGate::SetMaskQuery(nullptr);
  // The names are read from the command object, so this must come before its deletion.
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeCmd(s_pCommandMouseHook->groupName(), s_pCommandMouseHook->globalName());
  delete s_pCommandMouseHook;
  s_pCommandMouseHook = nullptr;
}
