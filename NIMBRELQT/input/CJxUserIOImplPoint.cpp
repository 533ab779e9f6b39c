// The point prompt, the corner prompt and the check of the drawing limits.
#include "CJxUserIOImpl.h"
#include <CJxView.h>
#include <CJxActionRecorder.h>
#include <CJxDocument.h>
#include <CJxExpressionParser.h>
#include <CJxFrameTracker.h>
#include <CJxUnitsFormatter.h>
#include <CJxUserIOLineTracker.h>
#include <CJxUtils.h>
#include <OdDbDatabase.h>
#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxUserIOImpl", text)); }

// The point at the distance from the start towards the target; the start
// when the direction is too short to tell.
OdGePoint3d layOff(const OdGePoint3d& start, const OdGePoint3d& target, double distance)
{
  const OdGeVector3d direction = target - start;
  const double length = direction.length();
  if (length <= OdGeTol().equalPoint())
    return start;
  return start + direction * (distance / length);
}

// The second switch of the numeric reading at a point prompt.
bool drawingUnitsOnly(OdDbDatabase* db, const CJxString& text)
{
  const int lunits = db ? db->getLUNITS() : 2;
  if (lunits == 3 || lunits == 4)
    return true;
  return lunits == 2 && text.find(L'\'') == std::wstring::npos && text.find(L'"') == std::wstring::npos;
}
}

bool CJxUserIOImpl::CheckLimits(const OdGePoint3d& point) const
{
  // A sheet's paper has no limits to keep to (the model worked in through
  // one of its viewports has).
  OdDbDatabase* db = GetDatabase();
  const CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  if (view ? view->IsPaperSpace() : db && db->currentSpaceId() == db->getPaperSpaceId())
    return true;
  if (!db || !db->getLIMCHECK())
    return true;
  if (InitgetFlags() & 8)
    return true;
  const OdGePoint2d lo = db->getLIMMIN(), hi = db->getLIMMAX();
  return lo.x <= point.x && point.x <= hi.x && lo.y <= point.y && point.y <= hi.y;
}

int CJxUserIOImpl::GetPoint(const CJxString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* basePoint,
                            OdGePoint3d* result, CJxEdInputTracker* tracker, const CJxString& errorText,
                            bool lineSwitch, std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane)
{
  BeginInput();
  Fire_BeginGetPoint();
  OdGePoint3d point = result ? *result : OdGePoint3d::kOrigin;
  SetBasePoint(basePoint);
  if (workingPlane)
    SetWorkingPlane(*workingPlane);
  if (!m_document || !GetDatabase()) {
    Fire_EndGetPoint(-5001, point);
    EndInput();
    return -5001;
  }
  std::unique_ptr<CJxUserIOTracker> main;
  if (basePoint)
    main.reset(new CJxUserIOLineTracker(tracker, *basePoint, (InitgetFlags() & 32) != 0, lineSwitch));
  else
    main.reset(new CJxUserIOTracker(tracker));
  OdGePoint3d kept = GetLASTPOINTOfDrawing();
  if (basePoint)
    SetLASTPOINTImpl(*basePoint);
  bool pickOnRelease = false;
  if (trackers)
    pickOnRelease = std::any_of(trackers->begin(), trackers->end(), [](CJxTracker* t) {
      return t && t->GetName() == CJxString(L"CJxPickDragEnablerTracker");
    });
  auto attempts = [&]() -> int {
    OdGePoint3d picked;
    const int code = GetPointInternal(pickOnRelease, prompt, defaultPoint, &picked, main.get(), errorText, trackers);
    if (code == 5100) {
      kept = picked;
      point = picked;
      if (result)
        *result = picked;
      if (tracker)
        tracker->setValueFinal(picked);
    }
    return code;
  };
  return runAttempts(attempts, [&](int code, bool) {
    SetLASTPOINTImpl(kept);
    main.reset();
    Fire_EndGetPoint(code, point);
  });
}

int CJxUserIOImpl::GetPointInternal(bool pickOnRelease, const CJxString& prompt, const OdGePoint3d* defaultPoint,
                                    OdGePoint3d* result, CJxTracker* tracker, const CJxString& errorText,
                                    std::vector<CJxTracker*>* trackers)
{
  m_currentPrompt = prompt;
  const OdGePoint3d fallback = defaultPoint ? *defaultPoint : OdGePoint3d::kOrigin;
  OdGePoint3d point;
  auto finish = [&](int c) {
    if (CJxUserIOContext* context = GetCurrentIOContext())
      context->m_pickHandler = nullptr;
    if (result && c == 5100)
      *result = point;
    if (CJxActionRecorder* recorder = m_document ? m_document->GetActionRecorder() : nullptr)
      if (recorder->IsRecording())
        recorder->OnGetPointInternal(c, this, point);
    return c;
  };
  for (;;) {
    // With pick-on-release the press starts a drag and the release answers:
    // the press must not end the wait first.
    OdResBufPtr answer = waitAnswer(prompt, !pickOnRelease, pickOnRelease, tracker, tracker, trackers, true);
    const int flags = InitgetFlags();
    if (const int end = endingAnswer(answer))
      return finish(end);
    bool fromText = false;
    bool wrongKind = false;
    const int type = answer->restype();
    switch (type) {
    case 5000:
      wrongKind = true;
      break;
    case 5005: {
      PrintParameter(answer);
      const CJxString text = CJxString(answer->getString());
      if (text.equalNoCase(tr("drag")) || text.equalNoCase(CJxString(L"_drag")) ||
          text.equalNoCase(CJxString(L"drag"))) {
        if (tracker && tracker->GetName().equalNoCase(CJxString(L"CJxUserIOTracker")))
          if (CJxEdInputTracker* user = static_cast<CJxUserIOTracker*>(tracker)->GetUserTracker())
            user->EnablePreview(true);
        continue;
      }
      CJxUnitsFormatter* f = GetUnitsFormatter();
      const OdGePoint3d last = GetLASTPOINTOfDrawing();
      OdGePoint3d typed;
      double distance;
      if (f && f->StringToPoint(text, 0, &last, typed) == 5100) {
        answer = OdResBuf::newRb(5009, typed);
        fromText = true;
      } else if (f && f->StringToReal(distance, text, false, drawingUnitsOnly(GetDatabase(), text)) == 5100) {
        answer = OdResBuf::newRb(5001, distance);
      } else if (const int code = untakenText(text, flags, defaultPoint != nullptr)) {
        if (code == 5100)
          point = fallback;
        return finish(code);
      } else {
        wrongKind = true;
      }
      break;
    }
    case 5002:
    case 5009:
      break;
    case 5001: {
      PrintParameter(answer);
      CJxUtils::ConvertToString(answer, m_userInput);
      break;
    }
    case 5003:
    case 5010: {
      PrintParameter(answer);
      CJxUtils::ConvertToString(answer, m_userInput);
      answer = OdResBuf::newRb(5001, double(type == 5003 ? answer->getInt16() : answer->getInt32()));
      break;
    }
    default: {
      CJxUserIOContext* context = GetCurrentIOContext();
      int handled = -5001;
      if (context && context->m_pickHandler && context->m_pickHandler(answer, handled, this))
        return finish(handled);
      if (!CJxUtils::ConvertToString(answer, m_userInput))
        return finish(-5001);
      wrongKind = true;
      break;
    }
    }
    if (!wrongKind) {
      const int kind = answer->restype();
      if (kind == 5001) {
        if (flags & 128)
          return finish(-5005);
        // From the tracking line's reference point while the pointer lies
        // on exactly one tracking line; otherwise from the base point, or
        // from the last point.
        OdGePoint3d start;
        OdGePoint3d tracked;
        const OtrackCurve* first = nullptr;
        const OtrackCurve* second = nullptr;
        if (GetOtrackPointAndCurves(tracked, first, second) && first && !second)
          start = first->origin;
        else if (!GetBasePoint(start))
          start = GetLASTPOINTOfDrawing();
        point = layOff(start, GetRubberLinePoint(), answer->getDouble());
      } else if (kind == 5002 || kind == 5009) {
        point = answer->getPoint3d();
        CJxExpressionParser* parser = GetParameterParser();
        if (!fromText && parser && parser->IsUCS())
          if (CJxUnitsFormatter* f = GetUnitsFormatter())
            point = f->UcsToWcs(point);
      } else {
        wrongKind = true;
      }
      if (!wrongKind) {
        if (CheckLimits(point))
          return finish(5100);
        ExactWrite(GetInitGetErrorPrompt(kPoint));
        continue;
      }
    }
    wrongKindMessage(errorText, !m_keywords.GetKeywords().empty(), "Invalid point.",
                     "Point or option keyword required.");
  }
}

int CJxUserIOImpl::GetCorner(const CJxString& prompt, const OdGePoint3d* defaultPoint, const OdGePoint3d* firstCorner,
                             OdGePoint3d* result, CJxEdInputTracker* tracker, const CJxString& errorText,
                             std::vector<CJxTracker*>* trackers, const OdGePlane* workingPlane)
{
  BeginInput();
  if (workingPlane)
    SetWorkingPlane(*workingPlane);
  Fire_BeginGetCorner();
  m_currentPrompt = prompt;
  OdGePoint3d point = result ? *result : OdGePoint3d::kOrigin;
  if (!firstCorner || !GetDatabase()) {
    Fire_EndGetCorner(-5001, point);
    EndInput();
    return -5001;
  }
  const OdGePoint3d fallback = defaultPoint ? *defaultPoint : OdGePoint3d::kOrigin;
  OdArray<OdGePoint3d> corners;
  corners.append(*firstCorner);
  CJxFrameTracker frame(CJxFrameTracker::kRectangle,
                        (InitgetFlags() & 32) ? CJxFrameTracker::kDashed : CJxFrameTracker::kSolid, corners);
  std::vector<CJxTracker*> own;
  std::vector<CJxTracker*>* list = trackers ? trackers : &own;
  list->push_back(&frame);
  const OdGePoint3d kept = GetLASTPOINTOfDrawing();
  SetLASTPOINTImpl(*firstCorner);

  auto attempt = [&]() -> int {
    for (;;) {
      CJxUserIOTracker main(tracker);
      OdResBufPtr answer = waitAnswer(prompt, true, false, &main, &frame, list, true);
      const int flags = InitgetFlags();
      if (const int end = endingAnswer(answer))
        return end;
      bool wrongKind = false;
      const int type = answer->restype();
      switch (type) {
      case 5000:
        wrongKind = true;
        break;
      case 5005: {
        PrintParameter(answer);
        const CJxString text = CJxString(answer->getString());
        CJxUnitsFormatter* f = GetUnitsFormatter();
        OdGePoint3d typed;
        double distance;
        if (f && f->StringToPoint(text, 0, firstCorner, typed) == 5100)
          answer = OdResBuf::newRb(5009, typed);
        else if (f && f->StringToReal(distance, text, false, true) == 5100)
          answer = OdResBuf::newRb(5001, distance);
        else if (const int code = untakenText(text, flags, defaultPoint != nullptr)) {
          if (code == 5100)
            point = fallback;
          return code;
        } else {
          wrongKind = true;
        }
        break;
      }
      case 5002:
      case 5009:
      case 5001:
        if (type == 5001)
          PrintParameter(answer);
        break;
      case 5003:
      case 5010:
        PrintParameter(answer);
        CJxUtils::ConvertToString(answer, m_userInput);
        answer = OdResBuf::newRb(5001, double(type == 5003 ? answer->getInt16() : answer->getInt32()));
        break;
      default:
        if (!CJxUtils::ConvertToString(answer, m_userInput))
          return -5001;
        wrongKind = true;
        break;
      }
      if (!wrongKind) {
        if (m_userInput.empty())
          CJxUtils::ConvertToString(answer, m_userInput);
        const int kind = answer->restype();
        if (kind == 5001) {
          if (flags & 128)
            return -5005;
          point = layOff(*firstCorner, GetRubberLinePoint(), answer->getDouble());
        } else if (kind == 5002 || kind == 5009) {
          point = answer->getPoint3d();
        } else {
          wrongKind = true;
        }
        if (!wrongKind) {
          if (CheckLimits(point))
            return 5100;
          ExactWrite(GetInitGetErrorPrompt(kPoint));
          continue;
        }
      }
      wrongKindMessage(errorText, !m_keywords.GetKeywords().empty(), "Invalid point.",
                       "Point or option keyword required.");
    }
  };
  return runAttempts(attempt, [&](int code, bool) {
    list->erase(std::remove(list->begin(), list->end(), &frame), list->end());
    if (code != 5100)
      SetLASTPOINTImpl(kept);
    else if (result)
      *result = point;
    Fire_EndGetCorner(code, point);
  });
}
