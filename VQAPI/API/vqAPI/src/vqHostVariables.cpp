/*
 * Reads and writes system variables by name against the active document's database. The typed
 * functions all go through read() and write(), which look the name up in the dictionary first and
 * turn an OdError from the access into a null buffer or false. Callers thus see an unknown name
 * and a refused value alike, as false.
 */
#include "vqHostVariables.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <limits>

namespace {

// Each step may be missing, for instance when no document is active; the result is then null and
// is passed to the dictionary as it is.
CJxDatabase* activeDatabase()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* manager = hub ? hub->GetJxDocumentManager() : nullptr;
  CJxDocument* document = manager ? manager->GetActiveDocument() : nullptr;
  return document ? document->GetJxDatabase() : nullptr;
}

OdResBufPtr read(const wchar_t* name)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!dictionary || !dictionary->find(OdString(name)))
    return OdResBufPtr();
  try {
    return dictionary->getValue(OdString(name), activeDatabase());
  } catch (const OdError&) {
    return OdResBufPtr();
  }
}

bool write(const wchar_t* name, OdResBuf* value)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!dictionary || !dictionary->find(OdString(name)))
    return false;
  try {
    dictionary->setValue(OdString(name), activeDatabase(), value);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

} // namespace

namespace vqHostVariables {

bool GetString(const wchar_t* name, QString* value)
{
  OdResBufPtr rb = read(name);
  // On failure *value is left untouched, so a default set by the caller survives.
  if (rb.isNull() || !value)
    return false;
  *value = QString::fromStdWString(rb->getString().str());
  return true;
}

bool SetString(const wchar_t* name, QString const& value)
{
  OdResBufPtr rb = OdResBuf::newRb(5005, OdString(value.toStdWString()));
  return write(name, rb.get());
}

bool GetInt16(const wchar_t* name, int* value)
{
  OdResBufPtr rb = read(name);
  if (rb.isNull() || !value)
    return false;
  *value = rb->getInt16();
  return true;
}

// Accepts -32768 to 32767; 40000, for example, returns false and the variable keeps its value.
bool SetInt16(const wchar_t* name, int value)
{
  // A value outside 16 bits would reach the variable cut short.
  if (value < std::numeric_limits<OdInt16>::min() || value > std::numeric_limits<OdInt16>::max())
    return false;
  OdResBufPtr rb = OdResBuf::newRb(5003, value);
  return write(name, rb.get());
}

bool GetFlag(const wchar_t* name, bool* value)
{
  OdResBufPtr rb = read(name);
  if (rb.isNull() || !value)
    return false;
  *value = rb->getInt16() != 0;
  return true;
}

bool SetFlag(const wchar_t* name, bool value)
{
  // The current value is read only to learn its type, so that the new buffer matches it. A
  // variable that cannot be read therefore cannot be set here.
  OdResBufPtr current = read(name);
  if (current.isNull())
    return false;
  OdResBufPtr rb = OdResBuf::newRb(current->restype());
  // Type 290 takes the flag as a bool; any other type gets 1 or 0 as a 16-bit integer.
  if (current->restype() == 290)
    rb->setBool(value);
  else
    rb->setInt16(value ? 1 : 0);
  return write(name, rb.get());
}

} // namespace vqHostVariables
