#pragma once
// The active keywords of a prompt, kept as two parallel lists (global and
// local forms), and the matching of typed text against them: a keyword is
// given by its abbreviation or any longer start of it, in any case; a text
// with a leading underscore is matched against the global forms, any other
// text against the local forms. The answer is always the global form,
// without the abbreviation after a comma ("_M2P").
#include "CJxKeywordArray.h"
#include <OdArray.h>

class CJxKeywordsResolver {
public:
  void SetKeywords(const CJxKeywordArray& keywords);
  void SetKeywords(const std::vector<CJxString>& global, const std::vector<CJxString>& local);
  const std::vector<CJxString>& GetKeywords() const { return m_global; }
  const std::vector<CJxString>& GetKeywordsLocal() const { return m_local; }
  CJxKeywordArray GetKeywordArray() const;

  // Answers how many keywords the text could mean and their indices. With
  // exactly one, keyword is its global form; otherwise it is the text.
  // A text that names a keyword in full means that keyword only.
  int FindKeyword(const CJxString& text, CJxString& keyword, OdArray<int>& candidates) const;
  // The local form of the one keyword the text names, by its global form
  // in full or as FindKeyword matches it; false when none.
  bool GetLocalKeyword(const CJxString& text, CJxString& local) const;

  // The option list of the prompts as rich text, "[Undo/Close]", with the
  // explanation after it; empty without keywords.
  CJxString GetKeywordsPrompt(const CJxString* explanation) const;
  // The list of keyword prompts, "Yes or No", "Save, Discard or Cancel".
  CJxString GetKeywordsPromptInclOr(const CJxString* explanation) const;

  // The keywords a prompt's text offers: the entries of its last bracketed
  // list, "[Undo/Close]", split at the slashes; none without a list.
  // With global, the entries of a list of global forms after an
  // underscore ("_Undo") are kept as they are written.
  static std::vector<CJxString> GetKeywordsFromPrompt(const CJxString& prompt, bool global);
  // A keyword's text without the abbreviation after its comma.
  static CJxString KeywordName(const CJxString& keyword);
  // Whether the text gives the keyword (its abbreviation or more).
  static bool Matches(const CJxString& text, const CJxString& keyword);

private:
  std::vector<CJxString> m_global;
  std::vector<CJxString> m_local;
};
