// The raw input requests of the host interface: a free-form answer
// described as a list, and the read of the next pick, movement or key.
#include "CJxUserIOImpl.h"
#include "CJxDatabaseImpl.h"
#include "JxSendCommand.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxExpressionParser.h>
#include <CJxTracker.h>
#include <CJxUnitsFormatter.h>
#include <CJxUtils.h>
#include <OdGeTol.h>
#include <cfloat>
#include <cwchar>

namespace {

// Trailing blanks, then trailing line feeds.
CJxString trimmed(const CJxString& text)
{
  // The order of the two loops matters: "abc\n  " becomes "abc", but "abc  \n" keeps its blanks,
  // because the first loop stops at the line feed. Leading blanks are kept.
  std::wstring s = text.str();
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
    s.pop_back();
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
    s.pop_back();
  return CJxString(s);
}

CJxHitTestInfoImpl* hitTestOf(CJxInputPointManager* manager)
{
  // The hit test belongs to the application's own manager class. A null pointer or another
  // implementation gives null, which the caller has to check.
  auto* own = dynamic_cast<CJxInputPointManagerImpl*>(manager);
  return own ? &own->GetHitTestInfo() : nullptr;
}

// The tracker of the free-form request: it draws nothing, and leaves key
// strokes to the render library unless the flags hold 32.
class CJxKRTInputTracker : public CJxTracker {
public:
  explicit CJxKRTInputTracker(int flags) : m_flags(flags) {}
  void Update(CJxInputPointManager*) override {}
  CJxString GetName() const override { return CJxString(L"CJxKRTInputTracker"); }
  bool Moved() const { return m_moved; }
  bool Keyboard() const { return m_keyboard; }

private:
  int m_flags;
  bool m_moved = false;
  bool m_keyboard = false;
};

// The tracker of the raw read: the first key stroke, button or (when
// asked for) movement to a new point is sent to the waiting prompt.
class CJxKRTGrReadTracker : public CJxTracker {
public:
  CJxKRTGrReadTracker(int track, bool trackMovement, int passedType)
    : m_track(track), m_trackMovement(trackMovement), m_passedType(passedType)
  {
  }
  void Update(CJxInputPointManager* manager) override
  {
    // One tracker sends one answer: once m_active is cleared, further updates return here.
    // GetGrReadKRT therefore makes a new tracker for each wait.
    CJxHitTestInfoImpl* info = hitTestOf(manager);
    if (!m_active || !info)
      return;
    CJxDocument* document = info->GetDocument() ? info->GetDocument() : manager ? documentOf(manager) : nullptr;
    const OdGePoint3d far(DBL_MAX, DBL_MAX, DBL_MAX);
    if (info->IsKeyEvent()) {
      m_last = far;
      // The text is kept here as well as sent, because GetGrReadKRT rebuilds its answer from
      // Text() when Keyboard() is set.
      m_text = CJxString(info->GetText());
      m_keyboard = true;
      // Cleared before the send, so that an update arriving while the command is being sent cannot
      // send a second answer.
      m_active = false;
      JxSendCommand(true, document, nullptr, kRtString, m_text.c_str(), kRtNone);
      return;
    }
    if (!info->IsPointerEvent())
      return;
    const OdGePoint3d point = manager->GetFinalCursorPoint();
    // A button press is reported whether or not movement is tracked. m_moved stays false for it,
    // which later makes the event type 3 instead of 5.
    if (info->IsButtonEvent()) {
      m_last = far;
      m_moved = false;
    } else {
      // Without movement tracking, or while the cursor is still at the last point, the tracker
      // stays active and the wait goes on.
      if (!m_trackMovement || point.isEqualTo(m_last))
        return;
      m_last = point;
      m_moved = true;
    }
    m_active = false;
    JxSendCommand(true, document, nullptr, kRtPoint3d, &point, kRtNone);
  }
  CJxString GetName() const override { return CJxString(L"CJxKRTGrReadTracker"); }
  bool Moved() const { return m_moved; }
  bool Keyboard() const { return m_keyboard; }
  const CJxString& Text() const { return m_text; }

private:
  static CJxDocument* documentOf(CJxInputPointManager* manager)
  {
    auto* own = dynamic_cast<CJxInputPointManagerImpl*>(manager);
    return own ? own->GetJxDocument() : nullptr;
  }

  int m_track;
  bool m_trackMovement;
  int m_passedType;
  bool m_moved = false;
  bool m_keyboard = false;
  OdGePoint3d m_last;
  CJxString m_text;
  bool m_active = true;
};

} // namespace

// Waits for an answer, sorts it into a kind with its text, point or number, and only then builds
// the list. The first entry of the list tells the kind, and the entries after it depend on that.
// Null means that no list could be built. Nothing here releases the list once it is returned.
krt_resbufW* CJxUserIOImpl::GetInputKRT(const wchar_t* prompt, int flags)
{
  BeginInput();
  // Does nothing without a document or when its drawing is of another class, since the cast then
  // gives null.
  auto setErrno = [this](int value) {
    if (auto* db = dynamic_cast<CJxDatabaseImpl*>(m_document ? m_document->GetJxDatabase() : nullptr))
      db->setERRNO(OdInt16(value));
  };
  enum Kind { kAnswerError, kAnswerCancel, kAnswerNumber, kAnswerPoint, kAnswerKeyword, kAnswerKeyStroke, kAnswerText } kind = kAnswerError;
  CJxString text, keyword;
  OdGePoint3d point;
  double number = 0.0;
  bool movement = false;
  CJxString request;
  CJxUnitsFormatter* formatter = GetUnitsFormatter();

  // Reads text as a point; true when it is one.
  auto readPoint = [&](const CJxString& typed, OdGePoint3d& at) {
    const OdGePoint3d last = GetLASTPOINTOfDrawing();
    return formatter && formatter->StringToPoint(typed, 0, &last, at) == 5100;
  };
  // A point inside the limits ends the request; outside, it is asked again.
  auto takePoint = [&](const OdGePoint3d& at) {
    // The return value goes into done: false keeps the loop asking, true ends it with the point
    // stored.
    if (!CheckLimits(at)) {
      ExactWrite(GetInitGetErrorPrompt(kPoint));
      return false;
    }
    point = at;
    kind = kAnswerPoint;
    return true;
  };

  try {
    for (bool done = false; !done;) {
      m_currentPrompt = CJxString(prompt ? prompt : L"");
      m_userInput.clear();
      OdResBufPtr answer;
      CJxExpressionParser* parser = GetParameterParser();
      // Read before the wait, which may use up the parser's content. An answer from the parser
      // comes without the prompt having been typed to, so the prompt is written out afterwards
      // unless output is suppressed.
      const bool fromParser = parser && !parser->IsEmpty();
      CJxKRTInputTracker tracker(flags);
      WaitCycle(m_currentPrompt, true, false, false, &tracker, answer, nullptr, false);
      parser = GetParameterParser();
      if (fromParser && !(parser && parser->IsSystemOutputSuppressed()))
        ExactWrite(m_currentPrompt);
      if (tracker.Keyboard())
        answer = OdResBuf::newRb(kRtString, OdString(GetHitTestInfo().GetText().toStdWString().c_str()));
      m_userInput = trimmed(request);

      // With done set in advance, a continue below leaves the loop, since the loop condition is
      // tested next. Branches that want another round have to set done to false.
      done = true;
      // Text is the kind for whatever is not sorted otherwise below. An empty line thus ends the
      // request as a text answer with an empty string.
      kind = kAnswerText;
      // A missing answer is handled as an error. PrintParameter accepts the null pointer that goes
      // with it.
      const int type = answer.isNull() ? -5001 : answer->restype();
      if (type == -5005) {
        PrintParameter(answer);
        m_userInput = CJxString(answer->getString());
        text = m_userInput;
      } else if (type == -5002 || type == kRtNil) {
        PrintParameter(answer);
        kind = kAnswerCancel;
        continue;
      } else if (type == -5001) {
        PrintParameter(answer);
        kind = kAnswerError;
        continue;
      } else if (type == kRtPoint2d || type == kRtPoint3d) {
        movement = false;
        CJxUtils::ConvertToString(answer, text, formatter);
        request = text;
        done = takePoint(answer->getPoint3d());
        continue;
      } else {
        if (type == kRtString) {
          PrintParameter(answer);
          text = trimmed(CJxString(answer->getString()));
        } else {
          CJxUtils::ConvertToString(answer, text, formatter);
        }
        request = text;
        OdGePoint3d typed;
        // Coordinates are tried before keywords, so text that reads as a point does not reach
        // ProcessKeywords. A point outside the limits asks again.
        if (readPoint(text, typed)) {
          done = takePoint(typed);
          continue;
        }
      }
      // Free text: a keyword, a point or a number once resolved.
      if (text.empty())
        continue;
      // The reply is text that matched no keyword (kRtString), a keyword (-5005), the point of a
      // modifier, or a code such as a cancel.
      OdResBufPtr resolved = ProcessKeywords(text, nullptr, nullptr, true);
      const int rtype = resolved.isNull() ? -5001 : resolved->restype();
      if (rtype == kRtString) {
        // The text may differ from what was typed: a modifier that ended with a text of its own
        // passes that text on. This is why the point reading is tried once more.
        text = CJxString(resolved->getString());
        OdGePoint3d typed;
        double distance = 0.0;
        if (readPoint(text, typed)) {
          done = takePoint(typed);
        } else if (formatter && formatter->StringToReal(distance, text, false, false) == 5100) {
          // A distance answers at once.
          number = distance;
          kind = kAnswerNumber;
        }
      } else if (rtype == -5005) {
        keyword = CJxString(resolved->getString());
        kind = kAnswerKeyword;
      } else if (rtype == kRtPoint3d || rtype == kRtPoint2d) {
        // A point modifier gave its point.
        done = takePoint(resolved->getPoint3d());
      } else {
        // A modifier that was cancelled or failed, or a keyword choice left open, does not end the
        // request. The prompt is shown again.
        done = false;
      }
    }
  } catch (...) {
    // BeginInput has to be matched by EndInput when an exception passes through as well.
    EndInput();
    throw;
  }

  setErrno(0);
  CJxAPI* api = m_document ? m_document->GetJxAPI() : nullptr;
  krt_resbufW* list = nullptr;
  if (api) {
    const wchar_t* t = text.c_str();
    switch (kind) {
    case kAnswerError: list = api->krt_buildlistW(kRtShort, 0, 0); break;
    case kAnswerCancel: list = api->krt_buildlistW(kRtShort, 1, 0); break;
    // Each list alternates a type code and a value, and a 0 closes it. If "12.5" was read as a
    // distance, the list holds 2, the real 12.5, the string "12.5" and 2.
    case kAnswerNumber: list = api->krt_buildlistW(kRtShort, 2, kRtReal, number, kRtString, t, kRtShort, 2, 0); break;
    case kAnswerPoint: {
      // The list carries the point twice, first in world coordinates and then in the user
      // coordinate system. Without a formatter both are the world point.
      const OdGePoint3d converted = formatter ? formatter->WcsToUcs(point) : point;
      const double p[3] = {point.x, point.y, point.z};
      const double c[3] = {converted.x, converted.y, converted.z};
      list = api->krt_buildlistW(kRtShort, 4, kRtPoint3d, p, kRtPoint3d, c, kRtString, t, kRtShort,
                                 movement ? 5 : 3, 0);
      break;
    }
    case kAnswerKeyword:
      list = api->krt_buildlistW(kRtShort, 512, kRtString, t, kRtString, keyword.c_str(), kRtShort, 1, kRtShort, 2, 0);
      break;
    case kAnswerKeyStroke: list = api->krt_buildlistW(kRtShort, 32, kRtString, t, kRtShort, 2, 0); break;
    case kAnswerText: list = api->krt_buildlistW(kRtShort, 8, kRtString, t, kRtShort, 2, 0); break;
    }
  }
  // Covers a document without an API object as well as a failed build. ERRNO was set to 0 above,
  // so 52 is left only when there is no list.
  if (!list)
    setErrno(52);
  EndInput();
  return list;
}

// Returns 5100 with the event in result and its type in *type: 5 for a movement, 3 for a pick or a
// typed point, 2 for a key or text. On a cancel or an error answer, neither is written.
int CJxUserIOImpl::GetGrReadKRT(int track, int* type, krt_resbufW* result, bool trackMovement)
{
  BeginInput();
  // The raw pointer: the running object snaps leave it where it is.
  EnableOsnapCalculation(false);
  auto setErrno = [this](int value) {
    if (auto* db = dynamic_cast<CJxDatabaseImpl*>(m_document ? m_document->GetJxDatabase() : nullptr))
      db->setERRNO(OdInt16(value));
  };
  setErrno(0);
  if (!result) {
    setErrno(52);
    // The input was already begun, so this early return has to end it too.
    EndInput();
    return -5001;
  }
  CJxUnitsFormatter* formatter = GetUnitsFormatter();
  int code = -5001;
  try {
    for (;;) {
      m_userInput.clear();
      OdResBufPtr answer;
      CJxKRTGrReadTracker tracker(track, trackMovement, (track & 4) && type ? *type : 0);
      WaitCycle(CJxString(), true, false, false, &tracker, answer, nullptr, false);
      // What the tracker saw overrides the answer of the wait. A movement takes the current rubber
      // line point instead of the point that was sent.
      if (tracker.Moved())
        answer = OdResBuf::newRb(kRtPoint3d, GetRubberLinePoint());
      if (tracker.Keyboard())
        answer = OdResBuf::newRb(kRtString, tracker.Text().toOdString());
      const int kind = answer.isNull() ? -5001 : answer->restype();
      if (kind == -5002 || kind == kRtNil) {
        code = -5002;
        break;
      }
      if (kind == -5001) {
        PrintParameter(answer);
        code = -5001;
        break;
      }
      OdGePoint3d point;
      bool isPoint = kind == kRtPoint2d || kind == kRtPoint3d;
      CJxString text;
      if (isPoint) {
        point = answer->getPoint3d();
      } else {
        if (kind == kRtString)
          text = CJxString(answer->getString());
        else
          CJxUtils::ConvertToString(answer, text, formatter);
        text = trimmed(text);
        m_userInput = text;
        const OdGePoint3d last = GetLASTPOINTOfDrawing();
        // A key stroke is not tried as a point, so the key 5 is reported as a character and not
        // read as a coordinate.
        isPoint = !tracker.Keyboard() && formatter && formatter->StringToPoint(text, 0, &last, point) == 5100;
      }
      if (isPoint) {
        if (!CheckLimits(point)) {
          ExactWrite(GetInitGetErrorPrompt(kPoint));
          // The next round clears the typed text and makes a new, active tracker. The old one
          // would send nothing more.
          continue;
        }
        // Unlike GetInputKRT, the caller gets just the converted point, or the world point when
        // there is no formatter.
        const OdGePoint3d converted = formatter ? formatter->WcsToUcs(point) : point;
        if (type)
          *type = tracker.Moved() ? 5 : 3;
        result->restype = kRtPoint3d;
        result->resval.rpoint[0] = converted.x;
        result->resval.rpoint[1] = converted.y;
        result->resval.rpoint[2] = converted.z;
        code = 5100;
        break;
      }
      if (type)
        *type = 2;
      if (tracker.Keyboard()) {
        result->restype = kRtShort;
        // Only the first character is reported, as its code: "A" gives 65. Text left empty by the
        // trimming gives 0.
        result->resval.rint = short(text.empty() ? 0 : text.c_str()[0]);
        code = 5100;
        break;
      }
      CJxAPI* api = m_document ? m_document->GetJxAPI() : nullptr;
      // The extra character is for the terminating null. The copy comes from the host's allocator
      // because it lives on in result after this call, where text is destroyed.
      wchar_t* copy = api ? api->krt_strmallocW(int(text.length()) + 1) : nullptr;
      if (!copy) {
        code = -5001;
        break;
      }
      std::wcscpy(copy, text.c_str());
      result->restype = kRtString;
      result->resval.rstring = copy;
      code = 5100;
      break;
    }
  } catch (...) {
    EndInput();
    throw;
  }
  EndInput();
  return code;
}
