#include "CJxMainTracker.h"
#include "CJxCommandContextImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainTrackerUIHook.h"
#include "CJxUserIOImpl.h"
#include "JxCommandVariables.h"
#include "JxMouseHookGate.h"
#include "JxSendCommand.h"
#include <OdEdCommand.h>
#include <CJxCommandToken.h>
#include <CJxDatabase.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDrawingView.h>
#include <CJxHitTestObjects.h>
#include <CJxMainFrame.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxMouseWheelAccumulator.h>
#include <CJxSystemServices.h>
#include <CJxTrackerDrawer.h>
#include <CJxUtils.h>
#include <CJxView.h>
#include <CJxMainFrame.h>
#include <CJxUnitsFormatter.h>
#include <JxActiveDrags.h>
#include <JxRbCommandChain.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <OdGeMatrix3d.h>
#include <QCoreApplication>
#include <QDrag>
#include <QPointer>
#include <cmath>

namespace {
CJxString said(const char* text) { return CJxString(QCoreApplication::translate("CJxMainTracker", text)); }

CJxDocumentImpl* documentOf(const CJxHitTestInfoImpl& info) { return dynamic_cast<CJxDocumentImpl*>(info.GetDocument()); }

CJxInputPointManagerImpl* managerOf(CJxDocument* document)
{
  return document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
}

CJxDisplayDeviceImpl* deviceOf(CJxDocument* document)
{
  return document ? dynamic_cast<CJxDisplayDeviceImpl*>(document->GetJxDisplayDevice()) : nullptr;
}

bool commandActive(CJxDocument* document)
{
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  return context && context->IsCommandActive();
}

// The options of the view commands the buttons send: nothing of them is
// echoed or kept in the history, and the selection stays.
CJxSystemServices::CJxExpressionParserData quietViewCommand()
{
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bUseCommandParser = true;
  data.m_bSuppressSystemOutput = true;
  data.m_bSuppressCommandOutput = true;
  data.m_bSuppressCommandNames = true;
  data.m_bDisableHistory = true;
  data.m_bProhibitSSModifications = true;
  return data;
}

// The modifier kind of a click: 1 Shift, 2 Ctrl, 3 both, 0 none.
int modifierKind(const CJxHitTestInfoImpl& info)
{
  return (info.IsShiftHeld() ? 1 : 0) | (info.IsCtrlHeld() ? 2 : 0);
}

int shortcutMenu() { return JxCommandVariables::GetInt(L"SHORTCUTMENU", 11); }

// The drawing's CVPORT: on a sheet the viewport worked in, 1 the paper.
int viewportOf(OdDbDatabase* db)
{
  try {
    OdResBufPtr value = db ? db->getSysVar(L"CVPORT") : OdResBufPtr();
    return value.isNull() ? 0 : value->getInt16();
  } catch (const OdError&) {
    return 0;
  }
}

JxMouseHookGate::MaskQuery g_mouseHookMask = nullptr;

// A press of a button the mouse hook wants goes to it, through the hidden
// command that hands the hook the button, the point under the cursor and
// that point in the view's eye system; true when it went.
bool toMouseHook(CJxDocumentImpl* document, const CJxHitTestInfoImpl& info, int button)
{
  if (!document || (JxMouseHookGate::Mask() & button) == 0)
    return false;
  const CJxView* view = document->GetActiveJxView();
  if (!view)
    return false;
  const OdGePoint3d point = view->PixelToWorld(QPointF(info.GetPointerPosition()) + QPointF(0.5, 0.5));
  const OdGePoint3d eye = view->worldToEyeTransform() * point;
  // Sent as a click's selection is: its line and history as any command's,
  // only the selection sets kept as they are.
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bUseCommandParser = true;
  data.m_bAllowHiddenCommands = true;
  data.m_bProhibitSSModifications = true;
  JxSendCommand(true, document, &data, 5005, L"._MOUSEHOOK ", 5010, button, 5009, &point, 5009, &eye, 0);
  return true;
}

} // namespace

void JxMouseHookGate::SetMaskQuery(MaskQuery query) { g_mouseHookMask = query; }
int JxMouseHookGate::Mask() { return g_mouseHookMask ? g_mouseHookMask() : 0; }

CJxMainTracker::CJxMainTracker() = default;
CJxMainTracker::~CJxMainTracker() { m_draggingPreview.release(); }

bool CJxMainTracker::IsViewCommandActive(const CJxHitTestInfoImpl& info)
{
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(info.GetDocument());
  const CJxCommandToken* token = context ? context->GetActiveCommandToken() : nullptr;
  const OdEdCommand* command = token ? token->GetCommand() : nullptr;
  return command && (command->flags() & 0x8000000) != 0;
}

double CJxMainTracker::WheelZoomFactor(int& accumulated, int zoomFactor)
{
  const double k = zoomFactor / 300.0;
  double factor = 1;
  while (accumulated >= 120 || accumulated <= -120) {
    if (accumulated > 0) {
      factor *= 1 / (1 - k);
      accumulated -= 120;
    } else {
      factor *= 1 - k;
      accumulated += 120;
    }
  }
  return factor;
}

void CJxMainTracker::Update(CJxInputPointManager* manager)
{
  auto* points = dynamic_cast<CJxInputPointManagerImpl*>(manager);
  CJxDocument* document = points ? points->GetJxDocument() : nullptr;
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  CJxUnitsFormatter* formatter = database ? database->GetUnitsFormatter() : nullptr;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  CJxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  if (!formatter || !bar)
    return;
  const OdGePoint3d point = formatter->WcsToUcs(points->GetRubberLinePoint());
  const int coords = JxCommandVariables::GetInt(L"COORDS", 1);
  OdGePoint3d base;
  if (coords == 2 && points->GetBasePoint(base)) {
    // The status bar shows the second point less the first: the pointer
    // as seen from the base point.
    const OdGePoint3d from = formatter->WcsToUcs(base);
    bar->RefreshCoords(from, true, &point);
  } else if (coords == 2 || coords == 1 || (coords == 0 && points->GetHitTestInfo().IsLeftHeld())) {
    bar->RefreshCoords(point, false, nullptr);
  }
}

bool CJxMainTracker::DoAction(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  if (!document)
    return false;
  switch (info.GetEvent()) {
  case CJxHitTestInfoImpl::kWheel:
    if (!wheel(info))
      return false;
    break;
  case CJxHitTestInfoImpl::kMagnifyGesture:
    if (!magnify(info))
      return false;
    break;
  case CJxHitTestInfoImpl::kPanGesture:
    if (!pan(info))
      return false;
    break;
  case CJxHitTestInfoImpl::kLeftPress:
    if (ACTIVE_DOCUMENT() == document && document->GetActiveJxView() && pressOnSheet(info))
      break;
    // With pick-first selection on a press picks; a mouse hook takes the
    // left button only while it is off.
    if (JxCommandVariables::GetInt(L"PICKFIRST", 1) == 0 && toMouseHook(document, info, 1))
      break;
    if (!leftPress(info))
      return false;
    break;
  case CJxHitTestInfoImpl::kLeftRelease:
    m_draggingPreview.release();
    break;
  case CJxHitTestInfoImpl::kEscape:
    escape(info);
    break;
  case CJxHitTestInfoImpl::kMiddlePress: {
    if (toMouseHook(document, info, 4))
      break;
    const int kind = modifierKind(info);
    CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get();
    if (kind != 0) {
      if (ui)
        ui->ProcessMouseClick(3, kind);
      break;
    }
    if (JxCommandVariables::GetInt(L"MBUTTONPAN", 1) == 0) {
      // MBUTTONPAN 0 makes the middle button a customisable one; without
      // a UI manager the view keeps its own pan.
      if (!ui)
        return false;
      ui->ProcessMouseClick(3, 0);
      break;
    }
    CJxSystemServices::CJxExpressionParserData data = quietViewCommand();
    data.m_bAllowHiddenCommands = true;
    JxSendCommand(true, document, &data, 5005, L"'._PAN_INTERNAL", 0);
    break;
  }
  case CJxHitTestInfoImpl::kMiddleDoubleClick: {
    const CJxSystemServices::CJxExpressionParserData data = quietViewCommand();
    JxSendCommand(true, document, &data, 5005, L"'._ZOOM", 5005, L"_FIT", 0);
    break;
  }
  case CJxHitTestInfoImpl::kMiddleRelease:
    break;
  case CJxHitTestInfoImpl::kLeftDoubleClick:
    leftDoubleClick(info);
    info.ClearDragData();
    return true;
  case CJxHitTestInfoImpl::kRightPress:
    rightPress(info);
    // A mouse hook that wants the right button hears its release; holding
    // it opens no menu meanwhile.
    if (JxMouseHookGate::Mask() & 2)
      m_rightClickHandled = true;
    break;
  case CJxHitTestInfoImpl::kRightRelease:
    // A mouse hook that wants the right button takes the click when the
    // button comes up: no Enter and no menu then.
    if (toMouseHook(document, info, 2)) {
      m_rightClickHandled = false;
      break;
    }
    if (!rightRelease(info)) {
      info.ClearDragData();
      return false;
    }
    break;
  case CJxHitTestInfoImpl::kMove: {
    if (info.IsRightHeld()) {
      // Held rather than clicked: the context menu (the click itself is
      // Enter); once per press.
      if ((shortcutMenu() & 16) && !m_rightClickHandled) {
        m_rightClickHandled = true;
        CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get();
        if (ui && !ui->DisplayContextMenu())
          ui->ProcessMouseClick(2, 0);
      }
      break;
    }
    CJxMainSelectionSet* main = document->GetJxMainSelectionSet();
    CJxInputPointManagerImpl* manager = managerOf(document);
    if (info.IsLeftHeld() && !m_pickChangedSelection && main && !main->IsEmpty() && manager && !m_dragging)
      PrepareForDropGeom(manager->GetRubberLinePoint());
    break;
  }
  default:
    break;
  }
  info.ClearDragData();
  return true;
}

bool CJxMainTracker::wheel(CJxHitTestInfoImpl& info)
{
  if (CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get())
    ui->FocusPropertiesWindow();
  CJxDocumentImpl* document = documentOf(info);
  CJxDisplayDeviceImpl* device = deviceOf(document);
  if (!device || !device->GetActiveJxView())
    return false;
  int delta = info.GetWheelDelta();
  if (JxCommandVariables::GetInt(L"ZOOMWHEEL", 0) == 1)
    delta = -delta;
  int accumulated = CJxMouseWheelAccumulator::getAccumulatedDelta(delta, device->GetActiveJxView());
  const double factor = WheelZoomFactor(accumulated, JxCommandVariables::GetInt(L"ZOOMFACTOR", 60));
  CJxMouseWheelAccumulator::setAccumulatedDelta(accumulated, device->GetActiveJxView());
  if (factor == 1)
    return true;
  const bool outside = !commandActive(document);
  if (outside)
    if (CJxDatabase* db = document->GetJxDatabase())
      db->StartUndoRecord(CJxString(L"INTELLIZOOM"));
  device->ZoomAt(QPointF(info.GetPointerPosition()) + QPointF(0.5, 0.5), factor, outside);
  return true;
}

double CJxMainTracker::MagnifyZoomFactor(double magnification, int zoomFactor)
{
  const double k = zoomFactor / 300.0;
  return magnification >= 1 ? k * (magnification - 1) + 1 : 1 - k * (1 - magnification);
}

bool CJxMainTracker::magnify(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  CJxDisplayDeviceImpl* device = deviceOf(document);
  if (!device || !device->GetActiveJxView())
    return false;
  const double factor = MagnifyZoomFactor(info.GetMagnification(), JxCommandVariables::GetInt(L"ZOOMFACTOR", 60));
  // A factor of zero or less (a magnification the gesture cannot mean)
  // zooms nothing.
  if (!(factor > 0) || !std::isfinite(factor) || std::fabs(factor - 1) <= 1e-10)
    return true;
  const bool outside = !commandActive(document);
  if (outside)
    if (CJxDatabase* db = document->GetJxDatabase())
      db->StartUndoRecord(CJxString(L"INTELLIZOOM"));
  device->ZoomAt(QPointF(info.GetPointerPosition()) + QPointF(0.5, 0.5), factor, outside);
  return true;
}

bool CJxMainTracker::pan(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  CJxDisplayDeviceImpl* device = deviceOf(document);
  CJxView* view = device ? device->GetActiveJxView() : nullptr;
  if (!view)
    return false;
  const QPointF at = QPointF(info.GetPointerPosition()) + QPointF(0.5, 0.5);
  const QPointF offset = info.GetPanOffset();
  if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()))
    return true;
  // The points of the drawing under the pointer and where the fingers
  // moved it: a move smaller than the tolerance pans nothing.
  if (view->PixelToWorld(at).distanceTo(view->PixelToWorld(at + offset)) <= 1e-10)
    return true;
  const bool outside = !commandActive(document);
  if (outside)
    if (CJxDatabase* db = document->GetJxDatabase())
      db->StartUndoRecord(CJxString(L"PAN"));
  device->PanBy(offset, outside);
  return true;
}

int CJxMainTracker::ViewportUnder(CJxDocument* document, const QPoint& pointer)
{
  CJxDisplayDeviceImpl* device = deviceOf(document);
  return device ? device->ViewportNumberAt(QPointF(pointer) + QPointF(0.5, 0.5)) : 0;
}

bool CJxMainTracker::pressOnSheet(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  OdDbDatabase* db = document->GetJxDatabase();
  const int under = ViewportUnder(document, info.GetPointerPosition());
  // A view command goes on with the press where it is.
  if (!db || under == 0 || IsViewCommandActive(info))
    return false;
  if (under == viewportOf(db))
    return false;
  // Into another viewport: the model is worked in through it, nothing
  // picked. On the paper around the viewports while the model is worked
  // in, nothing of the model lies under the press: it is taken without a
  // pick (the double click goes back onto the paper).
  if (under > 1)
    try {
      db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, under).get());
    } catch (const OdError&) {
      // A viewport the drawing does not take stays as it is.
    }
  return true;
}

bool CJxMainTracker::leftPress(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  if (!document || ACTIVE_DOCUMENT() != document || !document->GetActiveJxView())
    return false;
  CJxUserIOImpl* io = dynamic_cast<CJxUserIOImpl*>(document->GetJxUserIO());
  CJxMainSelectionSet* main = document->GetJxMainSelectionSet();
  if (!io || !main)
    return true;
  if (const CJxGrip* hot = io->GetGripPoint()) {
    const OdGePoint3d point = hot->point;
    io->Fire_EndQuiescentState();
    if (!info.IsShiftHeld()) {
      main->Remove(0x71, io, false);
      if (main->GetLength() > 0) {
        CJxSystemServices::CJxExpressionParserData data;
        data.m_bUseCommandParser = true;
        if (io->GetGripPoint())
          JxSendCommand(true, document, &data, 5005, L"._SNAPGRIP ", 5009, &point, 0);
        else
          JxSendCommand(true, document, &data, 5005, L"._GRIP_MOVE ", 0);
      }
    }
    // The command may have closed the drawing.
    if (ACTIVE_DOCUMENT() == document)
      io->Fire_BeginQuiescentState();
    return true;
  }
  // Shift toggles what the pick finds, unless the set takes out anyway.
  main->SetToggleMode(!main->IsRemoveMode() && info.IsShiftHeld());
  m_pickChangedSelection = false;
  const int before = main->GetLength();
  const OdGePoint3d point = io->GetRubberLinePoint();
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bUseCommandParser = true;
  data.m_bAllowHiddenCommands = true;
  JxSendCommand(true, document, &data, 5005, L"._MAINSELECT ", 5009, &point, 0);
  if (ACTIVE_DOCUMENT() == document)
    if (CJxMainSelectionSet* now = document->GetJxMainSelectionSet()) {
      now->SetToggleMode(false);
      m_pickChangedSelection = now->GetLength() != before;
    }
  return true;
}

void CJxMainTracker::escape(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  if (!context)
    return;
  // Escape ends a command repeated after _REPEAT (MULTIPLE) as well.
  context->SetMultipleActive(false);
  if (!context->IsQuiescent())
    return;
  if (CJxMainSelectionSet* main = document->GetJxMainSelectionSet())
    main->Clear();
  if (CJxSystemServices* services = GetJxSystemServices())
    services->Write(CJxUtils::quoteString(said("Cancel"), true) + CJxString(L"\n"), document);
  if (CJxUserIOImpl* io = dynamic_cast<CJxUserIOImpl*>(document->GetJxUserIO())) {
    io->Fire_EndQuiescentState();
    io->Fire_BeginQuiescentState();
  }
}

void CJxMainTracker::rightPress(CJxHitTestInfoImpl& info)
{
  m_rightClickHandled = false;
  const int kind = modifierKind(info);
  if (kind == 0)
    return;
  m_rightClickHandled = true;
  if (CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get())
    ui->ProcessMouseClick(2, kind);
}

bool CJxMainTracker::rightRelease(CJxHitTestInfoImpl& info)
{
  const bool handled = m_rightClickHandled;
  m_rightClickHandled = false;
  if (handled)
    return true;
  const int menu = shortcutMenu();
  // The platform keeps the click.
  if (menu & 32)
    return false;
  CJxDocument* document = info.GetDocument();
  if (menu & 16) {
    // A quick click is Enter: the command line's text and a line break.
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    const CJxString text = (frame ? frame->GetInput() : CJxString()) + CJxString(L"\n");
    CJxSystemServices::CJxExpressionParserData data;
    data.m_bUseCommandParser = true;
    JxSendCommand(true, document, &data, 5005, text.c_str(), 0);
    return true;
  }
  CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get();
  if (!ui)
    return false;
  if (!ui->DisplayContextMenu())
    ui->ProcessMouseClick(2, 0);
  return true;
}

void CJxMainTracker::leftDoubleClick(CJxHitTestInfoImpl& info)
{
  CJxDocumentImpl* document = documentOf(info);
  // A double-click action for an object under the pointer; the view itself
  // does nothing more then.
  if (!CJxHitTestObjects::UnderPointer(document, info.GetPointerPosition(), true).isEmpty())
    if (CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get())
      if (ui->ProcessDoubleClick(&info))
        return;
  // On a sheet: into the model through the viewport under the pointer, or
  // back onto the paper outside them.
  const int under = ViewportUnder(document, info.GetPointerPosition());
  if (under == 0 || under == viewportOf(document->GetJxDatabase()) || IsViewCommandActive(info))
    return;
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bUseCommandParser = true;
  JxSendCommand(true, document, &data, -5002, 5005, L"_ACTIVATEVIEWPORT", 5003, under, 0);
}

bool CJxMainTracker::CheckRegenAbort(const CJxInputPointManager*) const
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  CJxMainTrackerUIHook* ui = CJxMainTrackerUIHook::Get();
  if (!device || !ui)
    return false;
  // While the picture follows the user's own moves of the view, only a
  // further turn of the wheel gives it up; otherwise any use of the
  // pointer, its buttons, the wheel or the keys does.
  const bool active = device->IsInteractiveDrawing();
  return ui->CheckEvents(!active, active, false, !active);
}
