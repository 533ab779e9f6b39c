/*
 * Reads and writes integer system variables by name through the kit's dictionary. Both functions
 * first check that the dictionary and the name exist, and both turn an OdError into the fallback
 * or false, so callers need not catch it.
 */
#include "JxCommandVariables.h"
#include <OdError.h>
#include <OdSysVarDictionary.h>

int JxCommandVariables::GetInt(const wchar_t* name, int fallback)
{
  OdSysVarDictionary* variables = odSysVarDictionary();
  if (!variables || !variables->find(OdString(name)))
    return fallback;
  try {
    OdResBufPtr value = variables->getValue(OdString(name), nullptr);
    if (value.isNull())
      return fallback;
    switch (value->kind()) {
    case OdResBuf::kInt16:
    case OdResBuf::kInt32:
    case OdResBuf::kInt64:
    case OdResBuf::kBool: return int(value->getInt64());
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    case OdResBuf::kDouble: return int(value->getDouble());
    default: return fallback;
    }
  } catch (const OdError&) {
    return fallback;
  }
}

bool JxCommandVariables::SetInt(const wchar_t* name, int value)
{
  OdSysVarDictionary* variables = odSysVarDictionary();
  if (!variables || !variables->find(OdString(name)))
    return false;
  try {
    OdResBufPtr item = OdResBuf::newRb(5003);
    item->setInt16(OdInt16(value));
    variables->setValue(OdString(name), nullptr, item.get());
    return true;
  } catch (const OdError&) {
    return false;
  }
}
