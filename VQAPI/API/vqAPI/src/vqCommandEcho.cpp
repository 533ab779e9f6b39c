#include "vqCommandEcho.h"
#include <CJxDatabase.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>

namespace {
const wchar_t* const kName = L"CMDECHO";
}

vqCommandEcho::vqCommandEcho(CJxDatabase* database)
  : m_pDatabase(database)
  , m_saved(get(database))
{
}

int vqCommandEcho::get(CJxDatabase* database)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!database || !dictionary || !dictionary->find(OdString(kName)))
    return -1;
  try {
    OdResBufPtr value = dictionary->getValue(OdString(kName), database);
    return value.isNull() ? -1 : int(value->getInt16());
  } catch (const OdError&) {
    return -1;
  }
}

void vqCommandEcho::set(int value)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!m_pDatabase || !dictionary || m_saved < 0 || get(m_pDatabase) == value)
    return;
  try {
    OdResBufPtr rb = OdResBuf::newRb(5003);
    rb->setInt16(OdInt16(value));
    dictionary->setValue(OdString(kName), m_pDatabase, rb.get());
    m_changed = true;
  } catch (const OdError&) {
    // A refused value leaves the echo as it was.
  }
}

void vqCommandEcho::restore()
{
  if (!m_changed)
    return;
  m_changed = false;
  set(m_saved);
  m_changed = false;
}
