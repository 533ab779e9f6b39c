#pragma once
// The application's reactor of a drawing: the kit's database events plus the
// application's own notifications of its per-drawing variables. Each
// variable that a drawing holds (its own and those taken over from the kit)
// has a pair headerSysVar_NAME_WillChange/_Changed, generated from the table
// of variables; the generic pair of the kit comes first on every change.
#include "JxKernelExport.h"
#include "JxSysVarList.h"
#include <OdDbDatabaseReactor.h>

class JXKERNEL_API CJxDatabaseReactor : public OdDbDatabaseReactor {
  KIT_RX_DECLARE(CJxDatabaseReactor)
public:
#define JX_REACTOR_DECLARE_VARIABLE(N, NAME, ...)                  \
  virtual void headerSysVar_##NAME##_WillChange(const OdDbDatabase*) {} \
  virtual void headerSysVar_##NAME##_Changed(const OdDbDatabase*) {}
  JX_SYSVARS_DRAWING(JX_REACTOR_DECLARE_VARIABLE)
  JX_SYSVARS_QUASI(JX_REACTOR_DECLARE_VARIABLE)
#undef JX_REACTOR_DECLARE_VARIABLE
};
