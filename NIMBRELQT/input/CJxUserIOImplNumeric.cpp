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

CJxString trimAnswer(const CJxString& text)
{
  std::wstring s = text.str();
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t'))
    s.pop_back();
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
    s.pop_back();
  return CJxString(s);
}

QString realBound(double v) { return QString::number(v, 'g', 6); }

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
      m_userInput.clear();
      CJxUserIOTracker main(tracker);
      OdResBufPtr answer;
      WaitCycle(prompt, false, false, false, &main, answer, trackers);
      if (answer->restype() == 5005)
        answer = ProcessKeywords(trimAnswer(CJxString(answer->getString())), nullptr, trackers, false);
      const int flags = InitgetFlags();
      bool number = false, wrongKind = false;
      double v = 0;
      const int type = answer->restype();
      if (type == -5005) {
        PrintParameter(answer);
        m_userInput = CJxString(answer->getString());
        return -5005;
      } else if (type == 5005) {
        PrintParameter(answer);
        const CJxString text(answer->getString());
        CJxUnitsFormatter* f = GetUnitsFormatter();
        if (f && f->StringToReal(v, text, true, true) == 5100) {
          number = true;
        } else if (text.empty()) {
          if (hasDefault) {
            value = fallback;
            return 5100;
          }
          if ((flags & 128) || !(flags & 1))
            return -5005;
          wrongKind = true;
        } else {
          if (flags & 128)
            return -5005;
          wrongKind = true;
        }
      } else if (type == -5002 || type == 5019) {
        PrintParameter(answer);
        return -5002;
      } else if (type == -5001) {
        PrintParameter(answer);
        return -5001;
      } else if (type == 5001) {
        PrintParameter(answer);
        v = answer->getDouble();
        number = true;
      } else if (type == 5003 || type == 5010) {
        PrintParameter(answer);
        v = type == 5003 ? answer->getInt16() : answer->getInt32();
        number = true;
      } else {
        CJxString text;
        if (!CJxUtils::ConvertToString(answer, text))
          return -5001;
        wrongKind = true;
      }
      if (number) {
        CJxUtils::ConvertToString(OdResBuf::newRb(5001, v), m_userInput);
        value = v;
        if ((v == 0 && (flags & 2)) || (v < 0 && (flags & 4))) {
          ExactWrite(GetInitGetErrorPrompt(kReal));
          continue;
        }
        if (range && (v < range->lower || v > range->upper)) {
          const QString message = QCoreApplication::translate(
            "CJxUserIOImpl", keywords ? "Requires a number between %1 and %2, or option keyword."
                                      : "Requires a number between %1 and %2.");
          ExactWrite(CJxString(L"\n") + CJxString(message.arg(realBound(range->lower), realBound(range->upper))));
          continue;
        }
        return 5100;
      }
      if (wrongKind) {
        if (!errorText.empty())
          ExactWrite(errorText);
        else
          ExactWrite(CJxString(L"\n") + (keywords ? tr("Requires numeric value or option keyword.")
                                                  : tr("Requires numeric value.")));
      }
    }
  };
  int code;
  try {
    code = attempts();
  } catch (...) {
    Fire_EndGetReal(-5001, value);
    EndInput();
    throw;
  }
  if (result)
    *result = value;
  Fire_EndGetReal(code, value);
  EndInput();
  return code;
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
      m_userInput.clear();
      CJxUserIOTracker main(tracker);
      OdResBufPtr answer;
      WaitCycle(prompt, false, false, false, &main, answer, trackers);
      if (answer->restype() == 5005)
        answer = ProcessKeywords(trimAnswer(CJxString(answer->getString())), nullptr, trackers, false);
      const int flags = InitgetFlags();
      bool number = false, wrongKind = false;
      int v = 0;
      const int type = answer->restype();
      if (type == -5005) {
        PrintParameter(answer);
        m_userInput = CJxString(answer->getString());
        return -5005;
      } else if (type == 5005) {
        PrintParameter(answer);
        const CJxString text(answer->getString());
        CJxUnitsFormatter* f = GetUnitsFormatter();
        if (f && f->StringToInt(v, text) == 5100) {
          number = true;
        } else if (text.empty()) {
          if (hasDefault) {
            if (result)
              *result = fallback;
            return 5100;
          }
          if ((flags & 128) || !(flags & 1))
            return -5005;
          wrongKind = true;
        } else {
          if (flags & 128)
            return -5005;
          wrongKind = true;
        }
      } else if (type == -5002 || type == 5019) {
        PrintParameter(answer);
        return -5002;
      } else if (type == -5001) {
        PrintParameter(answer);
        return -5001;
      } else if (type == 5001) {
        PrintParameter(answer);
        const double d = answer->getDouble();
        if (!(std::floor(d) == d && d >= double(INT_MIN) && d <= double(INT_MAX)))
          return -5001;
        v = int(d);
        number = true;
      } else if (type == 5003 || type == 5010) {
        PrintParameter(answer);
        v = type == 5003 ? answer->getInt16() : answer->getInt32();
        number = true;
      } else {
        if (!CJxUtils::ConvertToString(answer, m_userInput))
          return -5001;
        return -5005;
      }
      if (number) {
        CJxUtils::ConvertToString(OdResBuf::newRb(5010, v), m_userInput);
        if (result)
          *result = v;
        if ((v == 0 && (flags & 2)) || (v < 0 && (flags & 4))) {
          ExactWrite(GetInitGetErrorPrompt(kInteger));
          continue;
        }
        if (range && (v < range->lower || v > range->upper)) {
          ExactWrite(rangeMessage());
          continue;
        }
        return 5100;
      }
      if (wrongKind) {
        if (!errorText.empty())
          ExactWrite(errorText);
        else if (range)
          ExactWrite(rangeMessage());
        else
          ExactWrite(CJxString(L"\n") + (keywords ? tr("Requires an integer value or option keyword.")
                                                  : tr("Requires an integer value.")));
      }
    }
  };
  int code;
  try {
    code = attempts();
  } catch (...) {
    Fire_EndGetInteger(-5001, result ? *result : 0);
    EndInput();
    throw;
  }
  Fire_EndGetInteger(code, result ? *result : 0);
  EndInput();
  return code;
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

  auto wrongKind = [&](const char* without, const char* with) {
    if (!errorText.empty())
      ExactWrite(errorText);
    else
      ExactWrite(CJxString(L"\n") + tr(keywords ? with : without));
  };
  // Empty or unreadable text; 0 when the attempt goes on.
  auto unreadable = [&](const CJxString& text, int flags, bool& refused) -> int {
    refused = false;
    if (text.empty()) {
      if (hasDefault) {
        value = fallback;
        return 5100;
      }
      if ((flags & 128) || !(flags & 1))
        return -5005;
      refused = true;
      return 0;
    }
    if (flags & 128)
      return -5005;
    refused = true;
    return 0;
  };

  auto firstStage = [&](bool& gotPoint) -> int {
    gotPoint = false;
    for (;;) {
      m_userInput.clear();
      CJxUserIOTracker main(tracker);
      OdResBufPtr answer;
      WaitCycle(prompt, true, false, false, &main, answer, trackers);
      if (answer->restype() == 5005)
        answer = ProcessKeywords(trimAnswer(CJxString(answer->getString())), nullptr, trackers, true);
      const int flags = InitgetFlags();
      const int type = answer->restype();
      double v = 0;
      bool number = false, refused = false;
      if (type == -5005) {
        PrintParameter(answer);
        m_userInput = CJxString(answer->getString());
        return -5005;
      } else if (type == 5005) {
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
        } else {
          const int code = unreadable(text, flags, refused);
          if (!refused)
            return code;
        }
      } else if (type == -5002 || type == 5019) {
        PrintParameter(answer);
        return -5002;
      } else if (type == -5001) {
        PrintParameter(answer);
        return -5001;
      } else if (isPoint(type)) {
        first = answer->getPoint3d();
        CJxUtils::ConvertToString(answer, m_userInput);
        gotPoint = true;
        return 0;
      } else if (type == 5001 || type == 5003 || type == 5010) {
        PrintParameter(answer);
        v = type == 5001 ? answer->getDouble() : double(type == 5003 ? answer->getInt16() : answer->getInt32());
        number = true;
      } else {
        CJxString text;
        if (!CJxUtils::ConvertToString(answer, text))
          return -5001;
        refused = true;
      }
      if (number) {
        CJxUtils::ConvertToString(OdResBuf::newRb(5001, v), m_userInput);
        if ((v == 0 && (flags & 2)) || (v < 0 && (flags & 4))) {
          ExactWrite(GetInitGetErrorPrompt(kDistance));
          continue;
        }
        if (range && (v < range->lower || v > range->upper)) {
          const QString message = QCoreApplication::translate(
            "CJxUserIOImpl", keywords ? "Requires a number between %1 and %2, or option keyword."
                                      : "Requires a number between %1 and %2.");
          ExactWrite(CJxString(L"\n") + CJxString(message.arg(realBound(range->lower), realBound(range->upper))));
          continue;
        }
        value = v;
        return 5100;
      }
      wrongKind("Requires valid numeric distance or two points.",
                "Requires valid numeric distance or two points, or option keyword.");
    }
  };

  auto secondStage = [&]() -> int {
    for (;;) {
      const CJxString stagePrompt = basePoint ? prompt : tr("Specify second point: ");
      SetBasePoint(&first);
      std::unique_ptr<CJxUserIOLineTracker> line(new CJxUserIOLineTracker(tracker, first, dashed, lineSwitch));
      bool restart = false;
      while (!restart) {
        m_userInput.clear();
        OdResBufPtr answer;
        WaitCycle(stagePrompt, true, false, false, line.get(), answer, trackers);
        if (answer->restype() == 5005)
          answer = ProcessKeywords(trimAnswer(CJxString(answer->getString())), line.get(), trackers, true);
        const int flags = InitgetFlags();
        const int type = answer->restype();
        double v = 0;
        bool number = false, point = false, refused = false;
        if (type == -5005) {
          PrintParameter(answer);
          m_userInput = CJxString(answer->getString());
          return -5005;
        } else if (type == 5005) {
          PrintParameter(answer);
          const CJxString text(answer->getString());
          CJxUnitsFormatter* f = GetUnitsFormatter();
          OdGePoint3d p;
          if (f && f->StringToPoint(text, 0, &first, p) == 5100) {
            second = p;
            point = true;
          } else if (f && f->StringToReal(v, text, false, true) == 5100) {
            number = true;
          } else {
            const int code = unreadable(text, flags, refused);
            if (!refused)
              return code;
          }
        } else if (type == -5002 || type == 5019) {
          PrintParameter(answer);
          return -5002;
        } else if (type == -5001) {
          PrintParameter(answer);
          return -5001;
        } else if (isPoint(type)) {
          second = answer->getPoint3d();
          point = true;
        } else if (type == 5001 || type == 5003 || type == 5010) {
          PrintParameter(answer);
          v = type == 5001 ? answer->getDouble() : double(type == 5003 ? answer->getInt16() : answer->getInt32());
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
        wrongKind("Requires valid numeric distance or second point.",
                  "Requires valid numeric distance or second point, or option keyword.");
      }
    }
  };

  int code;
  try {
    if (basePoint) {
      first = *basePoint;
      SetLASTPOINTImpl(first);
      code = secondStage();
    } else {
      bool gotPoint = false;
      code = firstStage(gotPoint);
      if (gotPoint)
        code = secondStage();
    }
  } catch (...) {
    SetLASTPOINTImpl(kept);
    Fire_EndGetDistance(-5001, value);
    EndInput();
    throw;
  }
  SetLASTPOINTImpl(kept);
  if (code == 5100 && result)
    *result = value;
  Fire_EndGetDistance(code, value);
  EndInput();
  return code;
}
