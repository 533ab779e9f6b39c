#pragma once
// The drawing's history "AUTOSAVE", kept for the outside command
// libraries: plain records, newest on top, whose values are theirs.
#include "CJxRecordHistory.h"
#include <OdResBuf.h>

class CJxAutoSaveHistory : public CJxRecordHistory<OdResBufPtr> {
public:
  using CJxRecordHistory::CJxRecordHistory;
  // The maker a drawing's histories install under "AUTOSAVE".
  static CJxHistoryStack* Make(CJxDatabase* database) { return new CJxAutoSaveHistory(database); }
};
