/*
 * Looks up a drawing variable by name and reads its value, turning a missing entry, a missing
 * database or a kit exception into null.
 */
#include "vqOptionVariables.h"

OdSysVarInfo* vqOptionVariable(QString const& name)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  return dictionary ? dictionary->find(OdString(name.toStdWString())) : nullptr;
}

OdResBufPtr vqOptionValue(OdSysVarInfo* entry, CJxDatabase* database)
{
  if (!entry || !database)
    return OdResBufPtr();
  try {
    return entry->get(database);
  } catch (const OdError&) {
    return OdResBufPtr();
  }
}
