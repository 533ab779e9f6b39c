#include "CJxLISPCommand.h"
#include "CJxLISPRadozuImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxCommandParser.h"
#include <CJxCommand.h>
#include <CJxDocument.h>
#include <CJxExpressionParser.h>
#include <CJxInputPointManager.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdError.h>

CJxLISPCommand::CJxLISPCommand(const CJxString& name, short type, CJxLISPRadozuImpl* glue)
  : m_type(type), m_name(name.upper()), m_glue(glue)
{
}

const OdString CJxLISPCommand::groupName() const
{
  return CJxCommand::GetLISPGroupName(m_glue ? m_glue->GetJxDocument() : nullptr).toOdString();
}

void CJxLISPCommand::Help() { CJxCommand::OpenHelp(); }

int CJxLISPCommand::Execute(OdEdCommandContext*)
{
  CJxDocument* document = m_glue ? m_glue->GetJxDocument() : nullptr;
  CJxInputPointManager* input = document ? dynamic_cast<CJxInputPointManager*>(document->GetJxUserIO()) : nullptr;
  CJxExpressionParser* parser = input ? input->GetParameterParser() : nullptr;
  if (!parser)
    return -5001;
  const bool wanted = parser->IsLispResultWanted();
  const bool namesSuppressed = parser->IsCommandNamesSuppressed();
  parser->SetLispResultWanted(false);
  // The user typed the command's name, which is on the command line: the
  // function's call is not shown, its output starts on a line of its own.
  parser->SuppressCommandNames(true);
  if (!namesSuppressed && !parser->IsSystemOutputSuppressed())
    if (CJxSystemServices* services = GetJxSystemServices())
      services->Write(CJxString(L"\n"), document);
  OdResBufPtr result;
  // A cancelled evaluation comes back as an ordinary end; the command ends
  // as cancelled.
  CJxCommandParser::LISPCancelWatch cancel;
  try {
    parser->ProcessToken(OdResBuf::newRb(5005, (L"(C:" + m_name + L") ").toOdString()), result);
  } catch (...) {
    parser->SetLispResultWanted(wanted);
    parser->SuppressCommandNames(namesSuppressed);
    throw;
  }
  parser->SetLispResultWanted(wanted);
  parser->SuppressCommandNames(namesSuppressed);
  const int type = result.isNull() ? 5000 : result->restype();
  if (type == -5001)
    return -5001;
  return type == -5002 || cancel.Cancelled() ? -5002 : 5100;
}

void CJxLISPCommand::execute(OdEdCommandContext* context)
{
  // The command ends as its function did: a cancel the kit's way; a LISP
  // error (reported on its line already) as the command's error, which ends
  // a script that ran it like any failing command.
  const int result = Execute(context);
  if (result == -5002)
    throw OdEdCancel();
  if (result == -5001)
    throw OdError(eInvalidInput);
}
