/*
 * Keeps one validator for the whole process behind a file-local pointer and answers whether a
 * value may be set; a null value is refused even while no rule is given.
 */
#include "CJxSetVarValidator.h"

namespace {
CJxSetVarValidator* g_validator = nullptr;
}

CJxSetVarValidator* CJxSetVarValidator::CreateValidator()
{
  if (!g_validator)
    g_validator = new CJxSetVarValidator;
  return g_validator;
}

void CJxSetVarValidator::DestroyValidator()
{
  delete g_validator;
  g_validator = nullptr;
}

CJxSetVarValidator* CJxSetVarValidator::GetValidator() { return g_validator; }

bool CJxSetVarValidator::IsValid(const OdString& name, const OdResBuf* value, OdDbDatabase* database) const
{
  if (!value)
    return false;
  return !m_rule || m_rule(name, value, database);
}
