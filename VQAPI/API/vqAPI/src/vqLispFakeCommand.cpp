#include "vqLispFakeCommand.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include <vqLispParameter.h>

vqLispFakeCommand::vqLispFakeCommand(CJxString const& globalName, CJxString const& localName,
                                     vqApplication_o* application)
  : m_pApplication(application)
{
  SetGlobalName(globalName);
  SetLocalName(localName);
  AddFlags(0x1800000);
}

vqLispFakeCommand::~vqLispFakeCommand()
{
  delete m_pResult;
}

vqLispParameter* vqLispFakeCommand::takeLispParamResult()
{
  vqLispParameter* result = m_pResult;
  m_pResult = nullptr;
  return result;
}

int vqLispFakeCommand::Execute(CJxCommandContext*)
{
  delete m_pResult;
  m_pResult = nullptr;
  vqDocument* document = nullptr;
  if (!m_pApplication || !m_pApplication->GetActiveDocument(&document) || !document)
    return kError;
  return static_cast<vqDocument_o*>(document)->InvokeLispExecute(m_lispExpression, &m_pResult) ? kNormal : kError;
}
