/*
 * Runs Execute and translates its integer result into the exceptions that callers of execute must
 * handle.
 */
#include "CJxCommand.h"
#include "CJxCommandContext.h"
#include <OdError.h>

CJxCommand::CJxCommand()
  : m_groupName(GetBuiltInGroupName())
{
}

CJxCommand::~CJxCommand() = default;

void CJxCommand::execute(OdEdCommandContext* pCmdCtx)
{
  // The cast gives null for a context of another class, so Execute must cope with null.
  const int result = Execute(dynamic_cast<CJxCommandContext*>(pCmdCtx));
  if (result == kNormal)
    return;
  if (result == kCancel)
    throw OdEdCancel();
  // Any result other than kNormal and kCancel ends up here.
  throw OdError(eInvalidInput);
}
