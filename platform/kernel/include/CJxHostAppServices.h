#pragma once
// The framework's host-services interface: the kit's host services plus the
// font mapping, one accessor pair per application-wide system variable
// (ids 4132 to 4473, in id order, generated from the table of variables)
// and the questions about variable names that commands and add-ins ask.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "JxSysVarArg.h"
#include "JxSysVarList.h"
#include <OdDbHostAppServices2.h>
#include <OdGePoint3d.h>

class JXKERNEL_API CJxHostAppServices : public OdDbHostAppServices2 {
  KIT_RX_DECLARE(CJxHostAppServices)
public:
  // Where a variable name was given: typed on the command line, by a
  // dialog, by LISP or through the automation interface.
  enum InputMode { kCommandLine = 0, kDialog = 1, kLisp = 2, kApi = 3 };

  // The font a font name maps to; false when the name is not mapped.
  virtual bool getMappedFont(const CJxString& fontName, CJxString& mappedName, bool trueType) = 0;

#define JX_HOST_DECLARE_ACCESSORS(N, NAME, T, ...)  \
  virtual T get##NAME() const = 0;                  \
  virtual void set##NAME(JxSysVarArg<T>::type value) = 0;
  JX_SYSVARS_APP(JX_HOST_DECLARE_ACCESSORS)
#undef JX_HOST_DECLARE_ACCESSORS

  // Whether the variable may be read or set from that kind of input.
  virtual bool isSysVarAllowed(const CJxString& name, InputMode mode) = 0;
  // The variable's registered name for a name that may be an alias.
  virtual CJxString getRawName(const CJxString& name) = 0;
  // The key under which the variable is stored in the settings.
  virtual CJxString getVqName(const CJxString& name) = 0;
  // The variable an alias stands for; the name itself when it is none.
  virtual CJxString translateAlias(const CJxString& name) = 0;
};
