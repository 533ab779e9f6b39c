#pragma once
// The drawing's history "LASTDIM", kept for the outside command
// libraries: plain records, newest on top, whose values are theirs.
#include "CJxRecordHistory.h"
#include <OdResBuf.h>

class CJxDimensionHistory : public CJxRecordHistory<OdResBufPtr> {
public:
  using CJxRecordHistory::CJxRecordHistory;
  // The maker a drawing's histories install under "LASTDIM".
  static CJxHistoryStack* Make(CJxDatabase* database) { return new CJxDimensionHistory(database); }
};
