#include "CJxDIESELParser.h"
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>

namespace {

// Bit 8 of MENUECHO: DIESEL input and output are echoed.
bool echoOn()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host && (host->getMENUECHO() & 8);
}

void echo(CJxDocument* document, const CJxString& line)
{
  if (CJxUserIO* io = document ? document->GetJxUserIO() : nullptr)
    io->putString(line.toOdString());
}

} // namespace

CJxDIESELParser::CJxDIESELParser(CJxDocument* document, bool quiet) : m_document(document), m_quiet(quiet) {}

CJxDIESELParser::~CJxDIESELParser() = default;

CJxString CJxDIESELParser::ParseString(const CJxString& text, OdSmartPtr<OdResBuf>& result)
{
  const bool loud = !m_quiet && m_document && echoOn();
  if (loud)
    echo(m_document, CJxString(L"$M= input: ") + text);
  const CJxString output = text;
  result = OdResBuf::newRb(5005, output.toOdString());
  if (loud)
    echo(m_document, CJxString(L"$M= output: ") + output);
  return output;
}
