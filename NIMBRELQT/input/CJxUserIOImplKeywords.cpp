// Typed text at a prompt: the prompt's keywords, the point modifiers, and
// the echo of an accepted answer.
#include "CJxUserIOImpl.h"
#include "CJxCommandWindowHook.h"
#include "CJxGetPointModifier.h"
#include <CJxExpressionParser.h>
#include <CJxTracker.h>
#include <CJxUtils.h>
#include <QCoreApplication>

namespace {
// Qt's translate takes this as the disambiguation, which is part of the lookup. A changed wording
// would no longer match existing translations, and the keywords would fall back to the source
// text.
const char* const kModifierComment = "[PROCESS MODIFIER] Command Option: Upper- and Lowercase letters are relevant.";
// A modifier keyword that starts no operation.
const int kNoModifier = 0;

// The mode is a set of bits, 0x100 for X, 0x200 for Y and 0x400 for Z. Thus .XZ is 0x100 + 0x400 =
// 0x500.
struct FilterCall {
  const wchar_t* keyword;
  int kind;
  int mode;
};
// The names are compared for equality with the resolved global keyword, so they have to keep the
// spelling used in kModifiers.
const FilterCall kFilters[] = {
  {L"_.X", 2, 0x100}, {L"_.Y", 3, 0x200}, {L"_.Z", 4, 0x400}, {L"_.XY", 5, 0x300},
  {L"_.XZ", 6, 0x500}, {L"_.YZ", 7, 0x600}, {L"_.XYZ", 8, 0x700},
};

struct ModifierEntry {
  const wchar_t* global;
  const char* local;
  // The fewest characters, underscores not counted, that must be typed before the modifier is
  // offered. This keeps short input free for the prompt's own keywords: "EN" offers no ENDpoint,
  // while "END" does.
  int minLength;
};
const ModifierEntry kModifiers[] = {
  {L"_.X,.X", ".X,.X", 2}, {L"_.Y,.Y", ".Y,.Y", 2}, {L"_.Z,.Z", ".Z,.Z", 2}, {L"_TT", "TT", 2}, {L"_TK", "TK", 2},
  {L"_.XY,.XY", ".XY,.XY", 3}, {L"_.XZ,.XZ", ".XZ,.XZ", 3}, {L"_.YZ,.YZ", ".YZ,.YZ", 3}, {L"_FROm", "FROm", 3},
  {L"_MTP", "MTP", 3}, {L"_M2P,M2P", "M2P,M2P", 3}, {L"_TRAcking", "TRAcking", 3}, {L"_ENDpoint", "ENDpoint", 3},
  {L"_MIDpoint", "MIDpoint", 3}, {L"_INTersection", "INTersection", 3}, {L"_EXTension", "EXTension", 3},
  {L"_APPint", "APPint", 3}, {L"_CENter", "CENter", 3}, {L"_NODe", "NODe", 3}, {L"_QUAdrant", "QUAdrant", 3},
  {L"_INSert", "INSert", 3}, {L"_PERpend", "PERpend", 3}, {L"_TANgent", "TANgent", 3}, {L"_NEArest", "NEArest", 3},
  {L"_PARallel", "PARallel", 3}, {L"_NONe", "NONe", 3}, {L"_.XYZ,.XYZ", ".XYZ,.XYZ", 4},
};
}

CJxKeywordArray CJxUserIOImpl::PointModifierKeywords(int length)
{
  CJxKeywordArray keywords;
  for (const ModifierEntry& e : kModifiers)
    if (length >= e.minLength)
      keywords.push_back(CJxString(e.global),
                         CJxString(QCoreApplication::translate("CJxUserIOImpl", e.local, kModifierComment)));
  return keywords;
}

// Object snap modes are tried first, then the filters, then the remaining names. The code comes
// from the modifier that ran, which fills point on success. A new entry in kModifiers needs a
// branch here too, or it ends in kNoModifier.
int CJxUserIOImpl::runPointModifier(const CJxString& keyword, CJxTracker* tracker,
                                    std::vector<CJxTracker*>* trackers, OdGePoint3d& point)
{
  CJxGetPointModifier modifier(this, tracker, trackers);
  if (modifier.IsOsnapMode(keyword))
    return modifier.DoOsnap(keyword, &point);
  for (const FilterCall& f : kFilters)
    if (keyword == CJxString(f.keyword))
      return modifier.DoGetPoint(f.kind, f.mode, &point);
  if (keyword == CJxString(L"_FROm"))
    return modifier.DoFrom(&point);
  if (keyword == CJxString(L"_MTP") || keyword == CJxString(L"_M2P"))
    return modifier.DoMTP(&point);
  if (keyword == CJxString(L"_TRAcking") || keyword == CJxString(L"_TK"))
    return modifier.DoTrack(&point);
  if (keyword == CJxString(L"_TT"))
    return modifier.DoTempTrackPoint(12, &point);
  return kNoModifier;
}

// Point modifiers are tried before the prompt's keywords. The answer's type tells the outcome:
// 5009 a modifier's point, -5005 a keyword, 5005 text that matched nothing, otherwise a code such
// as a cancel.
OdResBufPtr CJxUserIOImpl::ProcessKeywords(const CJxString& typed, CJxTracker* tracker,
                                           std::vector<CJxTracker*>* trackers, bool allowModifiers)
{
  CJxString text = typed;
  if (allowModifiers) {
    std::vector<CJxTracker*> others;
    if (trackers)
      for (CJxTracker* t : *trackers)
        if (!t->GetName().equalNoCase(CJxString(L"CJxFilterTracker")))
          others.push_back(t);
    CJxString bare = text;
    // Used for its length only: "_.X" counts as 2 characters, the same as ".X". The search itself
    // gets the text with its underscores.
    bare.replace(CJxString(L"_"), CJxString());
    CJxKeywordsResolver modifiers;
    modifiers.SetKeywords(PointModifierKeywords(int(bare.length())));
    CJxString keyword;
    OdArray<int> candidates;
    // Only a single match starts a modifier. No match or several candidates leave the text to the
    // prompt's keywords.
    if (modifiers.FindKeyword(text, keyword, candidates) == 1) {
      OdGePoint3d point;
      // Echoed before the modifier runs, so that the typed text appears ahead of the modifier's
      // own prompts.
      PrintParameter(OdResBuf::newRb(5005, text.toOdString()));
      const int code = runPointModifier(keyword, tracker, &others, point);
      if (code == kNoModifier)
        return OdResBuf::newRb(-5001);
      {
        if (code == 5100)
          return OdResBuf::newRb(5009, point);
        if (code != -5005)
          return OdResBuf::newRb(code);
        // The modifier's prompt ended with text instead of a point. That text takes the place of
        // the typed one and is looked up among this prompt's keywords.
        text = m_userInput;
      }
    }
  }
  OdArray<int> candidates;
  // The search writes the match into m_userInput, which is where the -5005 answer takes its
  // keyword from.
  const int n = m_keywords.FindKeyword(text, m_userInput, candidates);
  if (n == 1)
    return OdResBuf::newRb(-5005, m_userInput.toOdString());
  if (n == 0)
    return OdResBuf::newRb(5005, text.toOdString());
  // Several keywords fit, so the choice is put to the user. A 5100 means one was chosen; -5005
  // means other text was entered, which goes back as plain text.
  const int code = ProcessAmbiguousKeywords(this, m_keywords, candidates, m_userInput);
  if (code == 5100)
    return OdResBuf::newRb(-5005, m_userInput.toOdString());
  if (code == -5005)
    return OdResBuf::newRb(5005, m_userInput.toOdString());
  // A selection takes an answer to the choice that names none of the
  // keywords as one it cannot read: its prompt says so and asks again. The
  // answer is no answer of the prompt's own (a point typed there picks
  // nothing), so it comes back as none of a prompt's kinds.
  if (code == -5001 && !m_userInput.empty() && IsInsideSelect() && !IsInsideEntsel() && !IsInsideNEntsel())
    return OdResBuf::newRb(5000);
  return OdResBuf::newRb(code);
}

void CJxUserIOImpl::PrintParameter(const OdResBufPtr& answer)
{
  // The null test has to come before the type is read; GetInputKRT passes null when a wait gave no
  // answer.
  if (outputSuppressed() || answer.isNull())
    return;
  const int type = answer->restype();
  if (type == -5002) {
    ExactWrite(CJxUtils::quoteString(CJxString(QCoreApplication::translate("CJxMainTracker", "Cancel")), true));
    return;
  }
  if (type == -5001) {
    ExactWrite(CJxUtils::quoteString(CJxString(QCoreApplication::translate("CJxMainTracker", "Error")), true));
    return;
  }
  // The command window's typed text already shows the answer: only its
  // line ends.
  CJxCommandWindowHook* window = CJxCommandWindowHook::Get();
  if (window && window->HasLiteralInput(m_document)) {
    ExactWrite(CJxString(L"\n"));
    return;
  }
  CJxString text;
  // The encoding keeps characters such as < in an answer from being taken as markup. An answer
  // with no text form, or an empty one, writes nothing.
  if (CJxUtils::ConvertToString(answer, text) && !text.empty())
    ExactWrite((text + CJxString(L"\n")).htmlEncoded());
}
