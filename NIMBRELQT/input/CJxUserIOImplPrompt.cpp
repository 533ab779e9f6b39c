// Initget, the prompt-text builders and the messages of the Initget flags.
#include "CJxUserIOImpl.h"
#include <CJxUnitsFormatter.h>
#include <CJxUtils.h>
#include <OdDbDatabase.h>
#include <QCoreApplication>
#include <QString>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxUserIOImpl", text)); }
const double kTwoPi = 6.283185307179586;

template <class Point> bool pointText(CJxUnitsFormatter* f, const Point& point, CJxString& text)
{
  return f && f->PointToString(text, point, 0, -1, -1, L',') == 5100;
}

// Without a formatter the plain number stands.
bool intText(CJxUnitsFormatter* f, int value, CJxString& text)
{
  text = CJxString(QString::number(value));
  return !f || f->IntToString(text, value) == 5100;
}

std::function<bool(CJxString&)> copyOf(const CJxString* defaultText)
{
  return [defaultText](CJxString& text) {
    text = *defaultText;
    return true;
  };
}
}

void CJxUserIOImpl::Initget(int flags)
{
  if (CJxUserIOContext* c = GetCurrentIOContext())
    c->m_initgetFlags = flags;
  m_keywords.SetKeywords(CJxKeywordArray());
  m_promptExplanation.clear();
}

void CJxUserIOImpl::Initget(int flags, const std::vector<CJxString>& global, const std::vector<CJxString>& local)
{
  if (CJxUserIOContext* c = GetCurrentIOContext())
    c->m_initgetFlags = flags;
  m_keywords.SetKeywords(global, local);
  m_currentPrompt.clear();
  m_promptExplanation.clear();
}

void CJxUserIOImpl::Initget(int flags, const CJxKeywordArray& keywords)
{
  if (CJxUserIOContext* c = GetCurrentIOContext())
    c->m_initgetFlags = flags;
  m_keywords.SetKeywords(keywords);
  m_currentPrompt.clear();
  m_promptExplanation.clear();
}

CJxString CJxUserIOImpl::defaultPart(const CJxString& value) const
{
  // The default is a value (a file name, a text): shown as text.
  return tr("Default:") + CJxString(L" <font color=\"") + CJxUtils::getKwdDefaultColor() + CJxString(L"\"><b>") +
         value.htmlEncoded() + CJxString(L"</b></font><br> ");
}

// "\n", the default line, the options line and the bold prompt.
CJxString CJxUserIOImpl::valuePrompt(const CJxString& prompt, const CJxString* defaultText, const CJxString* suffix,
                                     bool pointOptions) const
{
  CJxString s(L"\n");
  if (defaultText)
    s += defaultPart(*defaultText);
  const CJxString options = m_keywords.GetKeywordsPrompt(&m_promptExplanation);
  if (!options.empty())
    s += (pointOptions ? tr("Options: ") : tr("Options:")) + CJxString(L" ") + options + CJxString(L" ") + tr("or") +
         CJxString(L"<br>");
  s += CJxString(L"<b>") + prompt;
  if (suffix)
    s += CJxString(L" (") + *suffix + CJxString(L")");
  s += CJxString(L"&raquo;</b> ");
  return s;
}

CJxString CJxUserIOImpl::GetPrompt(const CJxString& prompt) const { return valuePrompt(prompt, nullptr, nullptr, false); }

CJxString CJxUserIOImpl::GetPrompt(const CJxString& prompt, const CJxString& suffix) const
{
  return valuePrompt(prompt, nullptr, &suffix, false);
}

CJxString CJxUserIOImpl::defaultPrompt(const CJxString& prompt, bool hasDefault, const CJxString* suffix,
                                       bool pointOptions, const std::function<bool(CJxString& text)>& write) const
{
  if (!hasDefault)
    return GetPrompt(prompt);
  CJxString text;
  if (!write(text))
    return CJxString();
  return valuePrompt(prompt, &text, suffix, pointOptions);
}

CJxString CJxUserIOImpl::GetPromptPoint(const CJxString& prompt, const OdGePoint2d* defaultPoint) const
{
  return defaultPrompt(prompt, defaultPoint != nullptr, nullptr, false,
                       [&](CJxString& text) { return pointText(GetUnitsFormatter(), *defaultPoint, text); });
}

CJxString CJxUserIOImpl::GetPromptPoint(const CJxString& prompt, const OdGePoint3d* defaultPoint) const
{
  return defaultPrompt(prompt, defaultPoint != nullptr, nullptr, true,
                       [&](CJxString& text) { return pointText(GetUnitsFormatter(), *defaultPoint, text); });
}

CJxString CJxUserIOImpl::GetPromptString(const CJxString& prompt, const CJxString* defaultText) const
{
  return defaultPrompt(prompt, defaultText && !defaultText->empty(), nullptr, false, copyOf(defaultText));
}

CJxString CJxUserIOImpl::GetPromptString(const CJxString& prompt, const CJxString* defaultText,
                                         const CJxString& suffix) const
{
  return defaultPrompt(prompt, defaultText && !defaultText->empty(), &suffix, false, copyOf(defaultText));
}

CJxString CJxUserIOImpl::GetPromptDist(const CJxString& prompt, const double* defaultValue) const
{
  return defaultPrompt(prompt, defaultValue != nullptr, nullptr, false, [&](CJxString& text) {
    CJxUnitsFormatter* f = GetUnitsFormatter();
    return f && f->RealToString(text, -1, -1, -1, *defaultValue) == 5100;
  });
}

CJxString CJxUserIOImpl::GetPromptReal(const CJxString& prompt, const double* defaultValue) const
{
  return defaultPrompt(prompt, defaultValue != nullptr, nullptr, false, [&](CJxString& text) {
    CJxUnitsFormatter* f = GetUnitsFormatter();
    return f && f->RealToString(text, 2, -1, -1, *defaultValue) == 5100;
  });
}

CJxString CJxUserIOImpl::GetPromptAngle(const CJxString& prompt, const double* defaultValue, bool absolute) const
{
  return defaultPrompt(prompt, defaultValue != nullptr, nullptr, false, [&](CJxString& text) {
    if (*defaultValue != kTwoPi) {
      CJxUnitsFormatter* f = GetUnitsFormatter();
      return f && f->AngleToString(text, -1, -1, -1, absolute, *defaultValue) == 5100;
    }
    // A full turn in the drawing's angle units.
    if (OdDbDatabase* db = GetDatabase()) {
      switch (db->getAUNITS()) {
      case 0: text = CJxString(L"360"); break;
      case 1: text = CJxString(L"360d"); break;
      case 2: text = CJxString(L"400g"); break;
      case 3: text = CJxString(QString::number(kTwoPi, 'f', db->getAUPREC()) + QLatin1Char('r')); break;
      case 4: text = CJxString(L"N 90d E"); break;
      default: break;
      }
    }
    return true;
  });
}

CJxString CJxUserIOImpl::GetPromptInt(const CJxString& prompt, const int* defaultValue) const
{
  return defaultPrompt(prompt, defaultValue != nullptr, nullptr, false,
                       [&](CJxString& text) { return intText(GetUnitsFormatter(), *defaultValue, text); });
}

CJxString CJxUserIOImpl::GetPromptInt(const CJxString& prompt, const int* defaultValue, const CJxString& suffix) const
{
  return defaultPrompt(prompt, defaultValue != nullptr, &suffix, false,
                       [&](CJxString& text) { return intText(GetUnitsFormatter(), *defaultValue, text); });
}

CJxString CJxUserIOImpl::GetPromptKeyword(const CJxString* defaultKeyword, const CJxString* prompt) const
{
  CJxString s(L"\n");
  if (defaultKeyword && !defaultKeyword->empty())
    s += defaultPart(*defaultKeyword);
  s += tr("Options:") + CJxString(L" ") + m_keywords.GetKeywordsPromptInclOr(&m_promptExplanation) + CJxString(L"<br>");
  s += CJxString(L"<b>") + (prompt ? *prompt : tr("Specify option")) + CJxString(L"&raquo;</b> ");
  return s;
}

CJxString CJxUserIOImpl::GetPromptKeyword(const CJxString& prompt, const CJxString* defaultKeyword) const
{
  CJxString s(L"\n");
  if (defaultKeyword && !defaultKeyword->empty())
    s += defaultPart(*defaultKeyword);
  s += tr("Confirm:") + CJxString(L" <b>") + prompt + CJxString(L"</b><br>");
  s += CJxString(L"<b>") + tr("Specify") + CJxString(L" ") + m_keywords.GetKeywordsPromptInclOr(&m_promptExplanation) +
       CJxString(L"&raquo;</b> ");
  return s;
}

int CJxUserIOImpl::untakenText(const CJxString& text, int flags, bool hasDefault, bool freeText)
{
  if (text.empty()) {
    if (hasDefault)
      return 5100;
    if ((flags & 128) || !(flags & 1))
      return -5005;
  } else if (freeText && (flags & 128)) {
    return -5005;
  }
  return 0;
}

bool CJxUserIOImpl::initgetRefuses(double value, int flags, eCalledFunction kind)
{
  if ((value == 0 && (flags & 2)) || (value < 0 && (flags & 4))) {
    ExactWrite(GetInitGetErrorPrompt(kind));
    return true;
  }
  return false;
}

void CJxUserIOImpl::wrongKindMessage(const CJxString& errorText, bool keywords, const char* without,
                                     const char* withKeywords)
{
  if (!errorText.empty())
    ExactWrite(errorText);
  else
    ExactWrite(CJxString(L"\n") + tr(keywords ? withKeywords : without));
}

CJxString CJxUserIOImpl::GetInitGetErrorPrompt(eCalledFunction kind) const
{
  const int flags = InitgetFlags();
  const bool nonzero = (flags & 2) != 0, positive = (flags & 4) != 0;
  if (kind <= kDistance) {
    if (nonzero && positive)
      return CJxString(L"\n") + tr("Value must be positive and nonzero.");
    if (nonzero)
      return CJxString(L"\n") + tr("Value must be nonzero.");
    if (positive)
      return CJxString(L"\n") + tr("Value must be positive.");
  } else if (kind <= kReserved4) {
    if (nonzero)
      return CJxString(L"\n") + tr("Value must be nonzero.");
  } else if (kind <= kPoint2) {
    OdDbDatabase* db = GetDatabase();
    if (db && db->getLIMCHECK())
      return CJxString(L"\n") + tr("Outside drawing boundaries") + CJxString(L"\n");
  }
  return CJxString(L"\nERROR!");
}
