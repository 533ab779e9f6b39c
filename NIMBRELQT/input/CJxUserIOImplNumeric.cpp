// The numeric prompts: reals, integers and distances.
#include "CJxUserIOImpl.h"
#include <CJxUnitsFormatter.h>
#include <CJxUserIOLineTracker.h>
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QString>
#include <climits>
#include <cmath>
#include <memory>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxUserIOImpl", text)); }

QString realBound(double v) { return QString::number(v, 'g', 6); }

CJxString realRangeMessage(const CJxUserIO::CJxRange<double>& range, bool keywords)
{
  const QString message = QCoreApplication::translate(
    "CJxUserIOImpl", keywords ? "Requires a number between %1 and %2, or option keyword."
                              : "Requires a number between %1 and %2.");
  return CJxString(L"\n") + CJxString(message.arg(realBound(range.lower), realBound(range.upper)));
}

bool isPoint(int type) { return type == 5002 || type == 5009; }
}

int CJxUserIOImpl::GetDouble(const CJxString& prompt, const double* defaultValue, double* result,
                             CJxRange<double>* range, CJxEdInputTracker* tracker, const CJxString& errorText,
                             std::vector<CJxTracker*>* trackers)
{
  BeginInput();
  if (result && result != defaultValue)
    *result = 0;
  const bool hasDefault = defaultValue != nullptr;
  const double fallback = hasDefault ? *defaultValue : 0.0;
  m_currentPrompt = prompt;
  Fire_BeginGetReal(defaultValue);
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  double value = 0;
  const bool keywords = !m_keywords.GetKeywords().empty();
  auto attempts = [&]() -> int {
    for (;;) {
      CJxUserIOTracker main(tracker);
      const OdResBufPtr answer = waitAnswer(prompt, false, false, &main, nullptr, trackers, false);
      const int flags = InitgetFlags();
      if (const int end = endingAnswer(answer))
        return end;
      double v = 0;
      bool number = true;
      if (answer->restype() == 5005) {
        PrintParameter(answer);
        const CJxString text(answer->getString());
        CJxUnitsFormatter* f = GetUnitsFormatter();
        if (!f || f->StringToReal(v, text, true, true) != 5100) {
          const int code = untakenText(text, flags, hasDefault);
          if (code == 5100)
            value = fallback;
          if (code)
            return code;
          number = false;
        }
      } else if (numberOf(answer, v)) {
        PrintParameter(answer);
      } else {
        CJxString text;
        if (!CJxUtils::ConvertToString(answer, text))
          return -5001;
        number = false;
      }
      if (!number) {
        wrongKindMessage(errorText, keywords, "Requires numeric value.", "Requires numeric value or option keyword.");
        continue;
      }
      CJxUtils::ConvertToString(OdResBuf::newRb(5001, v), m_userInput);
      value = v;
      if (initgetRefuses(v, flags, kReal))
        continue;
      if (range && (v < range->lower || v > range->upper)) {
        ExactWrite(realRangeMessage(*range, keywords));
        continue;
      }
      return 5100;
    }
  };
  return runAttempts(attempts, [&](int code, bool answered) {
    if (answered && result)
      *result = value;
    Fire_EndGetReal(code, value);
  });
}

int CJxUserIOImpl::GetInt(const CJxString& prompt, const int* defaultValue, int* result, CJxRange<int>* range,
                          CJxEdInputTracker* tracker, const CJxString& errorText, std::vector<CJxTracker*>* trackers)
{
  BeginInput();
  const bool hasDefault = defaultValue != nullptr;
  const int fallback = hasDefault ? *defaultValue : 0;
  m_currentPrompt = prompt;
  Fire_BeginGetInteger(defaultValue);
  EnableOsnapCalculation(false);
  EnableOtrackCalculation(false);
  const bool keywords = !m_keywords.GetKeywords().empty();
  auto rangeMessage = [&]() {
    const char* text;
    if (range->upper - range->lower == 1)
      text = keywords ? "Requires %1 or %2 only, or option keyword." : "Requires %1 or %2 only.";
    else
      text = keywords ? "Requires an integer between %1 and %2, or option keyword." : "Requires an integer between %1 and %2.";
    const QString message = QCoreApplication::translate("CJxUserIOImpl", text);
    return CJxString(L"\n") + CJxString(message.arg(range->lower).arg(range->upper));
  };
  auto attempts = [&]() -> int {
    for (;;) {
      CJxUserIOTracker main(tracker);
      const OdResBufPtr answer = waitAnswer(prompt, false, false, &main, nullptr, trackers, false);
      const int flags = InitgetFlags();
      if (const int end = endingAnswer(answer))
        return end;
      int v = 0;
      const int type = answer->restype();
      if (type == 5005) {
        PrintParameter(answer);
        const CJxString text(answer->getString());
        CJxUnitsFormatter* f = GetUnitsFormatter();
        if (!f || f->StringToInt(v, text) != 5100) {
          const int code = untakenText(text, flags, hasDefault);
          if (code == 5100 && result)
            *result = fallback;
          if (code)
            return code;
          if (errorText.empty() && range)
            ExactWrite(rangeMessage());
          else
            wrongKindMessage(errorText, keywords, "Requires an integer value.",
                             "Requires an integer value or option keyword.");
          continue;
        }
      } else if (type == 5001) {
        PrintParameter(answer);
        const double d = answer->getDouble();
        if (!(std::floor(d) == d && d >= double(INT_MIN) && d <= double(INT_MAX)))
          return -5001;
        v = int(d);
      } else if (type == 5003 || type == 5010) {
        PrintParameter(answer);
        v = type == 5003 ? answer->getInt16() : answer->getInt32();
      } else {
        if (!CJxUtils::ConvertToString(answer, m_userInput))
          return -5001;
        return -5005;
      }
      CJxUtils::ConvertToString(OdResBuf::newRb(5010, v), m_userInput);
      if (result)
        *result = v;
      if (initgetRefuses(v, flags, kInteger))
        continue;
      if (range && (v < range->lower || v > range->upper)) {
        ExactWrite(rangeMessage());
        continue;
      }
      return 5100;
    }
  };
  return runAttempts(attempts, [&](int code, bool) { Fire_EndGetInteger(code, result ? *result : 0); });
}

int CJxUserIOImpl::GetDist(const CJxString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                           double* result, CJxRange<double>* range, CJxEdInputTracker* tracker,
                           const CJxString& errorText, bool lineSwitch, std::vector<CJxTracker*>* trackers,
                           const OdGePlane* workingPlane)
{
  BeginInput();
  if (workingPlane)
    SetWorkingPlane(*workingPlane);
  const bool dashed = (InitgetFlags() & 32) != 0;
  m_currentPrompt = prompt;
  Fire_BeginGetDistance();
  const bool hasDefault = defaultValue != nullptr;
  const double fallback = hasDefault ? *defaultValue : 0.0;
  m_userInput.clear();
  const OdGePoint3d kept = GetLASTPOINTOfDrawing();
  const bool keywords = !m_keywords.GetKeywords().empty();
  double value = result ? *result : 0.0;
  OdGePoint3d first, second;

  // A distance or the first of two points; gotPoint when it was a point.
  auto firstStage = [&](bool& gotPoint) -> int {
    gotPoint = false;
    for (;;) {
      CJxUserIOTracker main(tracker);
      const OdResBufPtr answer = waitAnswer(prompt, true, false, &main, nullptr, trackers, true);
      const int flags = InitgetFlags();
      if (const int end = endingAnswer(answer))
        return end;
      const int type = answer->restype();
      double v = 0;
      bool number = false;
      if (type == 5005) {
        PrintParameter(answer);
        const CJxString text(answer->getString());
        CJxUnitsFormatter* f = GetUnitsFormatter();
        const OdGePoint3d last = GetLASTPOINTOfDrawing();
        OdGePoint3d p;
        if (f && f->StringToPoint(text, 0, &last, p) == 5100) {
          first = p;
          CJxUtils::ConvertToString(OdResBuf::newRb(5009, p), m_userInput);
          gotPoint = true;
          return 0;
        }
        if (f && f->StringToReal(v, text, false, true) == 5100) {
          number = true;
        } else if (const int code = untakenText(text, flags, hasDefault)) {
          if (code == 5100)
            value = fallback;
          return code;
        }
      } else if (isPoint(type)) {
        first = answer->getPoint3d();
        CJxUtils::ConvertToString(answer, m_userInput);
        gotPoint = true;
        return 0;
      } else if (numberOf(answer, v)) {
        PrintParameter(answer);
        number = true;
      } else {
        CJxString text;
        if (!CJxUtils::ConvertToString(answer, text))
          return -5001;
      }
      if (number) {
        CJxUtils::ConvertToString(OdResBuf::newRb(5001, v), m_userInput);
        if (initgetRefuses(v, flags, kDistance))
          continue;
        if (range && (v < range->lower || v > range->upper)) {
          ExactWrite(realRangeMessage(*range, keywords));
          continue;
        }
        value = v;
        return 5100;
      }
      wrongKindMessage(errorText, keywords, "Requires valid numeric distance or two points.",
                       "Requires valid numeric distance or two points, or option keyword.");
    }
  };

  // A distance or the second point, with a rubber line from the first.
  auto secondStage = [&]() -> int {
    for (;;) {
      const CJxString stagePrompt = basePoint ? prompt : tr("Specify second point: ");
      // The prompt shown again after a transparent command is this one.
      m_currentPrompt = stagePrompt;
      SetBasePoint(&first);
      std::unique_ptr<CJxUserIOLineTracker> line(new CJxUserIOLineTracker(tracker, first, dashed, lineSwitch));
      bool restart = false;
      while (!restart) {
        const OdResBufPtr answer = waitAnswer(stagePrompt, true, false, line.get(), line.get(), trackers, true);
        const int flags = InitgetFlags();
        if (const int end = endingAnswer(answer))
          return end;
        const int type = answer->restype();
        double v = 0;
        bool number = false, point = false;
        if (type == 5005) {
          PrintParameter(answer);
          const CJxString text(answer->getString());
          CJxUnitsFormatter* f = GetUnitsFormatter();
          OdGePoint3d p;
          if (f && f->StringToPoint(text, 0, &first, p) == 5100) {
            second = p;
            point = true;
          } else if (f && f->StringToReal(v, text, false, true) == 5100) {
            number = true;
          } else if (const int code = untakenText(text, flags, hasDefault)) {
            if (code == 5100)
              value = fallback;
            return code;
          }
        } else if (isPoint(type)) {
          second = answer->getPoint3d();
          point = true;
        } else if (numberOf(answer, v)) {
          PrintParameter(answer);
          number = true;
        } else {
          if (!CJxUtils::ConvertToString(answer, m_userInput))
            return -5001;
          return -5005;
        }
        if (number) {
          CJxUtils::ConvertToString(OdResBuf::newRb(5001, v), m_userInput);
          if (v < 0 && (flags & 4)) {
            if (!basePoint) {
              value = -v;
              return 5100;
            }
            ExactWrite(GetInitGetErrorPrompt(kDistance));
            continue;
          }
          if (v == 0 && (flags & 2)) {
            ExactWrite(GetInitGetErrorPrompt(kDistance));
            continue;
          }
          value = v;
          return 5100;
        }
        if (point) {
          line.reset();
          if (m_userInput.empty())
            CJxUtils::ConvertToString(OdResBuf::newRb(5009, second), m_userInput);
          OdGePoint3d a = first, b = second;
          if (flags & 64)
            a.z = b.z = 0;
          if ((flags & 2) && a.isEqualTo(b)) {
            ExactWrite(GetInitGetErrorPrompt(kDistance));
            restart = true;
            continue;
          }
          value = a.distanceTo(b);
          return 5100;
        }
        wrongKindMessage(errorText, keywords, "Requires valid numeric distance or second point.",
                         "Requires valid numeric distance or second point, or option keyword.");
      }
    }
  };

  auto attempts = [&]() -> int {
    if (basePoint) {
      first = *basePoint;
      SetLASTPOINTImpl(first);
      return secondStage();
    }
    bool gotPoint = false;
    const int code = firstStage(gotPoint);
    return gotPoint ? secondStage() : code;
  };
  return runAttempts(attempts, [&](int code, bool) {
    SetLASTPOINTImpl(kept);
    if (code == 5100 && result)
      *result = value;
    Fire_EndGetDistance(code, value);
  });
}
