#pragma once
// How a system variable's setter takes its value: texts by constant
// reference (as the kit's own host-variable setters take them), every other
// type by value.
#include <OdString.h>

template <class T>
struct JxSysVarArg {
  typedef T type;
};
template <>
struct JxSysVarArg<OdString> {
  typedef const OdString& type;
};
