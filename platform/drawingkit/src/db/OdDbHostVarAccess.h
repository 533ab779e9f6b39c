#pragma once
// The host variables in the kit's variable dictionary: each entry reads and
// writes the host services' accessor of the variable.
#include "OdDbHostAppServices.h"
#include "OdSysVarInfo.h"
#include "OdError.h"

struct OdDbHostVarDef {
  const OdChar* name;
  int restype;
  OdSysVarGetFn get;
  OdSysVarSetFn set;
};
extern const OdDbHostVarDef g_odDbHostVars[];

OdResBufPtr odDbHostVarToResBuf(bool value);
OdResBufPtr odDbHostVarToResBuf(OdInt8 value);
OdResBufPtr odDbHostVarToResBuf(OdInt16 value);
OdResBufPtr odDbHostVarToResBuf(OdUInt32 value);
OdResBufPtr odDbHostVarToResBuf(double value);
OdResBufPtr odDbHostVarToResBuf(const OdString& value);
OdResBufPtr odDbHostVarToResBuf(OdDb::LineWeight value);
OdResBufPtr odDbHostVarToResBuf(OdDb::ProxyImage value);
// Raises OdError_InvalidSysvarValue for a buffer of the wrong kind.
template <class T> T odDbHostVarFromResBuf(const OdResBuf* rb, const OdChar* name);
