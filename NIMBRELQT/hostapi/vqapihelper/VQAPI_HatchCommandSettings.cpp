/*
 * Fills the hatch settings either from a drawing's system variables or from an existing hatch.
 * Variables are read through two helpers: a missing drawing or a read that throws gives a null
 * buffer, and a null buffer leaves the setting at its earlier value.
 */
#include "VQAPI_HatchCommandSettings.h"
#include <CJxDatabase.h>
#include <OdDbHatch.h>
#include <OdResBuf.h>

namespace {
OdResBufPtr variable(const OdDbDatabase* db, const wchar_t* name)
{
  try {
    return db ? db->getSysVar(name) : OdResBufPtr();
  } catch (const OdError&) {
    return OdResBufPtr();
  }
}

double number(const OdResBufPtr& rb, double fallback)
{
  if (rb.isNull())
    return fallback;
  // Whatever is not a real is read as an integer and widened, so a flag of 1 passes as 1.0 and the
  // caller's cast to OdInt32 makes it 1 again.
  return rb->kind() == OdResBuf::kDouble ? rb->getDouble() : double(rb->getInt64());
}
} // namespace

void VQAPI_HatchCommandSettings::Fill(const CJxDatabase* database)
{
  m_scale = number(variable(database, L"HPSCALE"), m_scale);
  m_angle = number(variable(database, L"HPANG"), m_angle);
  const OdResBufPtr name = variable(database, L"HPNAME");
  if (!name.isNull())
    m_patternName = CJxString(name->getString());
  m_spacing = number(variable(database, L"HPSPACE"), m_spacing);
  m_associative = OdInt32(number(variable(database, L"HPASSOC"), m_associative));
  m_separate = OdInt32(number(variable(database, L"HPSEPARATE"), m_separate));
}

void VQAPI_HatchCommandSettings::Fill(const OdDbHatch* hatch)
{
  if (!hatch)
    return;
  m_hatchStyle = hatch->hatchStyle();
  m_patternType = hatch->patternType();
  m_patternName = CJxString(hatch->patternName());
  m_patternName.replace(CJxString(L"ACAD_"), CJxString());
  m_angle = hatch->patternAngle();
  m_spacing = hatch->patternSpace();
  m_scale = hatch->patternScale();
  const OdDbDatabase* db = hatch->database();
  m_associative = OdInt32(number(variable(db, L"HPASSOC"), m_associative));
  m_separate = OdInt32(number(variable(db, L"HPSEPARATE"), m_separate));
}
