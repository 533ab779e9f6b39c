/*
 * Evaluates a text with a DIESEL engine created for that one call and, when allowed, writes the
 * text before and after evaluation to the command line.
 */
#include "CJxDIESELParser.h"
#include "OdDbDieselEngineEx.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxIncrementalTimer.h>
#include <CJxSystemServices.h>

namespace {

// Bit 8 of MENUECHO: DIESEL input and output are echoed.
bool echoBitSet(CJxSystemServices* services)
{
  // Missing services or a host of another class count as echo off. The bit is tested alone: a
  // MENUECHO of 10 (8 + 2) echoes, 7 does not.
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host && (host->getMENUECHO() & 8);
}

} // namespace

CJxDIESELParser::CJxDIESELParser(CJxDocument* document, bool quiet)
  : CJxExpressionParser(document, OdResBufPtr()), m_quiet(quiet)
{
}

CJxDIESELParser::~CJxDIESELParser() = default;

void CJxDIESELParser::ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) { result = token; }

CJxString CJxDIESELParser::ParseString(const CJxString& text, OdSmartPtr<OdResBuf>&)
{
  static const CJxString kTimerName(L"CJxDIESELParser::ParseString");
  CJxIncrementalTimerHelper timer(kTimerName, true, true, false);
  CJxDocument* document = GetJxDocument();
  CJxSystemServices* services = GetJxSystemServices();
  // Decided once before the evaluation, so an input line is followed by its output line even if
  // MENUECHO changes in between. A true value also means services is not null.
  const bool echo = !m_quiet && document && echoBitSet(services);
  if (echo) {
    services->WriteLine(CJxString(L"$M= input:"), document);
    services->WriteLine(text.htmlEncoded(), document);
  }
  // Without a document the engine still runs, with no database.
  OdDbDieselEngineEx engine(document ? document->GetJxDatabase() : nullptr);
  OdDbDieselEngineEx::Buffer<OdDbDieselEngineEx::kOutputLength> output;
  engine.diesel(text.str().c_str(), text.length(), output.text);
  const CJxString result(std::wstring(output.text.Data(), output.text.Length()));
  if (echo) {
    services->WriteLine(CJxString(L"$M= output:"), document);
    services->WriteLine(result.htmlEncoded(), document);
  }
  return result;
}
