#pragma once
// What the application's and the document's options share over the drawing
// variables: the getters' reading and the setters' first steps. A setter
// copies the variable's current value so that the new one keeps its type and
// lets its fill put the value in; storing stays the setter's own (the
// document's starts an undo record first and skips an unchanged value).
#include <CJxDatabase.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <OdSysVarDictionary.h>
#include <QString>

// The variable of that name, null for none.
OdSysVarInfo* vqOptionVariable(QString const& name);
// The variable's current value, or null when it has none to read.
OdResBufPtr vqOptionValue(OdSysVarInfo* entry, CJxDatabase* database);

// The refusals of the setters; both result enumerations number them alike.
enum vqOptionRefusal_e { vqOptionRefusal_None = 0, vqOptionRefusal_NoVariable = 2, vqOptionRefusal_ReadOnly = 3,
                         vqOptionRefusal_InvalidValue = 4 };

// True when the variable is there and read takes its value.
template <class Read>
bool vqReadOption(QString const& name, CJxDatabase* database, Read read)
{
  OdSysVarInfo* entry = vqOptionVariable(name);
  OdResBufPtr value = vqOptionValue(entry, database);
  return entry && !value.isNull() && read(entry, value.get());
}

// The new value in current's type, filled by fill (false: the value does not
// fit the type), with the current value beside it; or the refusal.
template <class Fill>
vqOptionRefusal_e vqPrepareOption(QString const& name, CJxDatabase* database, Fill fill, OdResBufPtr& current,
                                  OdResBufPtr& value)
{
  OdSysVarInfo* entry = vqOptionVariable(name);
  if (!entry)
    return vqOptionRefusal_NoVariable;
  if (entry->isReadOnly())
    return vqOptionRefusal_ReadOnly;
  current = vqOptionValue(entry, database);
  if (current.isNull())
    return vqOptionRefusal_InvalidValue;
  value = OdResBuf::newRb(current->restype());
  value->copyFrom(current.get());
  value->setNext(nullptr);
  bool filled = false;
  try {
    filled = fill(entry, database, current->restype(), value.get());
  } catch (const OdError&) {
    filled = false;
  }
  return filled ? vqOptionRefusal_None : vqOptionRefusal_InvalidValue;
}
