#pragma once
// The DIESEL string parser of a document: evaluates the "$(...)" parts of a
// text (menu labels, status texts) against the document's drawing. Text
// without DIESEL comes back unchanged. A parser that is not quiet echoes
// input and output to the command line while bit 8 of MENUECHO is set.
#include <CJxString.h>
#include <OdResBuf.h>

class CJxDocument;

class CJxDIESELParser {
public:
  CJxDIESELParser(CJxDocument* document, bool quiet);
  ~CJxDIESELParser();
  CJxDIESELParser(const CJxDIESELParser&) = delete;
  CJxDIESELParser& operator=(const CJxDIESELParser&) = delete;

  // The evaluated text; the result buffer receives the result as a text.
  // The evaluator of the DIESEL functions is not part of the system yet: a
  // text with "$(" comes back as it is.
  CJxString ParseString(const CJxString& text, OdSmartPtr<OdResBuf>& result);

private:
  CJxDocument* m_document;
  bool m_quiet;
};
