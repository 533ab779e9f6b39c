#pragma once
// The local name of a command whose global name is written in its global
// form, behind an underscore ("_QSAVE"): the name a user types ("QSAVE").
// The command stack finds the command by either.
#include <OdString.h>

inline OdString JxLocalNameOf(const OdString& globalName)
{
  return !globalName.isEmpty() && globalName[0] == L'_' ? globalName.mid(1) : globalName;
}
