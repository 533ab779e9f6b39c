#pragma once
// The system-variable registry: enters the application's variables into the
// kit's variable dictionary at kit start, and holds the static operations
// that the variable families share.
#include <CJxString.h>
#include <OdRxDictionary.h>
#include <OdSysVarInfo.h>

class CJxVariableImpl {
public:
  CJxVariableImpl() = delete;

  // Registers the system variables with the kit's dictionary
  // "ODDB_SYSVARDICT", in the order of the table's kinds. Called once at kit
  // start, after the host services exist. Raises OdError(eNotInitializedYet)
  // when the kit has no variable dictionary.
  static void Initialize();

  // Looks the kit's own variable names up in its dictionary; adds, removes
  // and changes nothing. Without a dictionary it does nothing.
  static void Check();
  // Leaves the entry under the name in the holder (empty when there is none);
  // raises OdError(eNotThatKindOfClass) for an object that is no entry.
  static void CheckVaiable(OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                           const CJxString& name);
};
