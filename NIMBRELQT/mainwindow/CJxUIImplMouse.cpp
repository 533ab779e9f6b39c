// Mouse buttons and double-click actions: the drawing views hand their
// gestures to the UI manager, which runs the matching item's definition.
#include "CJxUIImpl.h"
#include "CJxCommandContextImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainTrackerUIHook.h"
#include "CJxMainWindowImpl.h"
#include "CJxUIGroupImpl.h"
#include "JxCommandVariables.h"
#include "JxSendCommand.h"
#include <CJxHitTestObjects.h>
#include <CJxUIContext.h>
#include <CJxUIItemDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbDimension.h>
#include <OdRxClass.h>

namespace {

// Runs the item's definition through the definition's context.
template <class Item> void run(const Item* item)
{
  // A null item, an item without a definition and a definition without a context are all passed
  // over silently, so callers hand in what they found without checking it.
  CJxUIItemDefinition* definition = item ? item->GetDefinition() : nullptr;
  if (definition && definition->GetContext())
    definition->GetContext()->OnCommand(definition);
}

CJxUIButtonsCollectionImpl* buttonsOf(CJxUIGroupImpl* group, int modifiers)
{
  // No modifier and any value outside the three cases share the plain clicks collection. The group
  // is dereferenced as it is, so it must not be null.
  switch (modifiers) {
  case CJxUI::kShift: return group->GetMouseShiftClicksImpl();
  case CJxUI::kCtrl: return group->GetMouseCtrlClicksImpl();
  case CJxUI::kCtrlShift: return group->GetMouseCtrlShiftClicksImpl();
  default: return group->GetMouseClicksImpl();
  }
}

class MainTrackerUI : public CJxMainTrackerUIHook {
public:
  bool DisplayContextMenu() override
  {
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    return ui && ui->DisplayContextMenu();
  }
  void ProcessMouseClick(int button, int modifiers) override
  {
    // The mask keeps the two lowest bits, so 7 arrives as 3 and 4 as 0; a higher bit cannot choose
    // a different button collection.
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->ProcessMouseClick(button, CJxUI::_ButtonType(modifiers & 3));
  }
  bool ProcessDoubleClick(CJxHitTestInfoImpl* info) override
  {
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    return ui && ui->ProcessDoubleClick(info);
  }
  bool CheckEvents(bool mouse, bool wheel, bool motion, bool keys) override
  {
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    return ui && ui->CheckEvents(mouse, wheel, motion, keys);
  }
  void FocusPropertiesWindow() override
  {
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    // A hidden properties window is left hidden: focus moves only to one the user already sees.
    if (QWidget* properties = window ? window->GetPropertiesWindow() : nullptr)
      if (properties->isVisible())
        properties->setFocus(Qt::OtherFocusReason);
  }
};

CJxMainTrackerUIHook* mainTrackerUI()
{
  // One hook is made at the first call and lives until the program ends. It holds no pointer to
  // the UI manager, and the provider answers null while there is none.
  static MainTrackerUI hook;
  return CJxUIImpl::GetInstance() ? &hook : nullptr;
}

} // namespace

void JxRegisterMainTrackerUI() { CJxMainTrackerUIHook::SetProvider(&mainTrackerUI); }

CJxUIDoubleClickActionImpl* CJxUIImpl::CreateDoubleClickAction(const CJxString& uid, const CJxString& objectClass) const
{
  return new CJxUIDoubleClickActionImpl(uid, objectClass);
}

CJxUIButtonImpl* CJxUIImpl::CreateButton(CJxUIItemDefinition* definition, int button, const CJxString& name) const
{
  return new CJxUIButtonImpl(definition, button, name);
}

bool CJxUIImpl::ProcessDoubleClick(CJxHitTestInfoImpl*)
{
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  if (!document || JxCommandVariables::GetInt(L"DBLCLKEDIT", 1) == 0 || document->IsInsideCommand())
    return false;
  CJxMainSelectionSet* selection = document->GetJxMainSelectionSet();
  // Exactly one selected entity is required, which also makes reading ids[0] below valid.
  if (!selection || selection->GetLength() != 1)
    return false;
  const OdArray<OdDbObjectId> ids = selection->GetIdArray();
  OdRxClass* common = CJxHitTestObjects::CommonClass(ids);
  if (!common)
    return false;
  const CJxString dxfName = CJxHitTestObjects::CommonDxfName(ids);
  OdDbBlockReferencePtr reference;
  // The pointer stays null for everything but a block reference, and the loop below tells the two
  // kinds apart by that.
  if (common->isDerivedFrom(OdDbBlockReference::desc()))
    reference = OdDbBlockReference::cast(ids[0].openObject().get());
  // Groups are tried in the map's order and the first one with an action ends the search. Within a
  // group the tests run from special to general, and a test whose action is absent falls through
  // to the next: an external reference with attributes gets XREF when the group has no
  // ATTBLOCKREF.
  for (const auto& entry : m_groups) {
    CJxUIDoubleClickActionsCollectionImpl* actions = entry.second->GetDoubleClickActionsImpl();
    CJxUIDoubleClickActionImpl* action = nullptr;
    if (!reference.isNull()) {
      const bool hasDefinition = !CJxHitTestObjects::BlockName(*reference).empty();
      if (CJxHitTestObjects::BlockName(*reference) == CJxString(L"VNOTE") &&
          CJxHitTestObjects::HasXData(*reference, CJxString(L"FILE_ATTACHMENT")))
        action = actions->GetItem(CJxString(L"VNOTE"));
      if (!action && hasDefinition && CJxHitTestObjects::HasXData(*reference, CJxString(L"TB_S_MPD")))
        action = actions->GetItem(CJxString(L"TB_ENTITY"));
      if (!action && CJxHitTestObjects::HasAttributes(*reference))
        action = actions->GetItem(CJxString(L"ATTBLOCKREF"));
      if (!action && CJxHitTestObjects::IsExternalReference(*reference))
        action = actions->GetItem(CJxString(L"XREF"));
      // A revision cloud's action runs once and the view does nothing of
      // its own after it.
      if (!action && CJxHitTestObjects::HasXData(*reference, CJxString(L"PE_CLOUD")))
        action = actions->GetItem(CJxString(L"CLOUD"));
    } else if (dxfName == CJxString(L"HATCH")) {
      // A hatch the kit keeps whole: its own action, when the group has one.
      action = actions->GetItem(CJxString(L"HATCH"));
    }
    // The general action is looked up inside the loop, so an earlier group's action for INSERT
    // wins over a later group's XREF.
    if (!action)
      action = actions->GetItem(dxfName);
    if (action) {
      run(action);
      return true;
    }
  }
  return false;
}

void CJxUIImpl::ProcessMiddleButtonDoubleClick()
{
  // The first group that has a definition decides, even when that definition lacks a context and
  // nothing runs.
  for (const auto& entry : m_groups)
    if (CJxUIItemDefinition* definition = entry.second->GetMiddleButtonDoubleClickAction()) {
      if (definition->GetContext())
        definition->GetContext()->OnCommand(definition);
      return;
    }
}

void CJxUIImpl::ProcessMouseClick(int button, _ButtonType modifiers)
{
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  if (modifiers == kNoModifier) {
    // Bits 1, 2 and 4 or 8 cover idle without selection, idle with selection and a running
    // command; a set bit means the click runs its item, a clear one that it acts as Enter. With 11
    // (8 + 2 + 1) no case is Enter. With 4, a click is Enter when idle but runs its item inside a
    // command.
    const int menu = JxCommandVariables::GetInt(L"SHORTCUTMENU", 11);
    bool enter = false;
    const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
    if (document && (document->IsInsideCommand() || (context && context->IsLISPActive()))) {
      enter = !(menu & 4) && !(menu & 8);
    } else {
      CJxMainSelectionSet* selection = document ? document->GetJxMainSelectionSet() : nullptr;
      // The whole && expression is the condition, so a missing selection set counts as an empty
      // selection.
      enter = selection && selection->GetLength() >= 1 ? !(menu & 2) : !(menu & 1);
    }
    if (enter) {
      if (!document)
        return;
      CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
      // The space ends the input as Enter would, and text already typed goes with it: LINE on the
      // command line is sent as "LINE ".
      const CJxString text = (window ? window->GetInput() : CJxString()) + CJxString(L" ");
      CJxSystemServices::CJxExpressionParserData data;
      JxSendCommand(true, document, &data, 1000, text.c_str(), 5000);
      return;
    }
  }
  for (const auto& entry : m_groups)
    if (CJxUIButtonImpl* found = buttonsOf(entry.second, modifiers)->GetButton(button)) {
      // An obsolete button still ends the search: it does not run, and later groups are not asked.
      if (!found->IsObsolete())
        run(found);
      return;
    }
}
