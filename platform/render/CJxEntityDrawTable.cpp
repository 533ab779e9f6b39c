/*
 * Fills and searches a map from class to draw function. Entries are keyed by the class pointer,
 * and inheritance is resolved at lookup, not at registration.
 */
#include "CJxEntityDrawTable.h"
#include "JxEntityDrawers.h"
#include "JxSurfaceDrawers.h"
#include "JxAnnotationDrawers.h"
#include "JxDimensionDrawers.h"
#include "JxSheetDrawers.h"
#include "JxFrameDrawers.h"
#include <OdRxClass.h>

CJxEntityDrawTable CJxEntityDrawTable::Standard()
{
  CJxEntityDrawTable table;
  JxRegisterStandardDrawers(table);
  JxRegisterSurfaceDrawers(table);
  JxRegisterAnnotationDrawers(table);
  JxRegisterDimensionDrawers(table);
  JxRegisterSheetDrawers(table);
  JxRegisterFrameDrawers(table);
  return table;
}

void CJxEntityDrawTable::Register(const OdRxClass* cls, DrawFunction function)
{
  // A second function for the same class replaces the first. Null functions are not stored, so a
  // null from Find means no entry.
  if (cls && function)
    m_functions[cls] = function;
}

void CJxEntityDrawTable::Unregister(const OdRxClass* cls) { m_functions.erase(cls); }

CJxEntityDrawTable::DrawFunction CJxEntityDrawTable::Find(const OdRxClass* cls) const
{
  // The class itself is tried first, so its own entry wins over one of its base classes.
  for (; cls; cls = cls->myParent()) {
    auto it = m_functions.find(cls);
    if (it != m_functions.end())
      return it->second;
  }
  return nullptr;
}
