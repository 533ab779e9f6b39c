#pragma once
// The DIESEL string parser of a document: evaluates the "$(...)" calls of a
// text (menu labels, status texts, the text behind "$M=" of a macro)
// against the document's drawing. Evaluation never fails: errors show as
// marks in the text. A parser made with echo allowed (quiet false; only the
// macro parser makes one) writes its input and output to the command line
// while bit 8 of MENUECHO is set.
#include <CJxExpressionParser.h>
#include <CJxString.h>
#include <OdResBuf.h>

class CJxDocument;

class CJxDIESELParser : public CJxExpressionParser {
public:
  CJxDIESELParser(CJxDocument* document, bool quiet);
  ~CJxDIESELParser() override;

  // The evaluated text; the result buffer is not touched.
  CJxString ParseString(const CJxString& text, OdSmartPtr<OdResBuf>& result) override;
  // A DIESEL parser runs no tokens: each is handed back as it is.
  void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override;

private:
  bool m_quiet;
};
