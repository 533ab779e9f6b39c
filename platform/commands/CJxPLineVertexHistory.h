#pragma once
// The drawing's history "VERTEXMARKER", kept for the outside command
// libraries: plain records, newest on top, whose values are theirs.
#include "CJxRecordHistory.h"
#include <OdResBuf.h>

class CJxPLineVertexHistory : public CJxRecordHistory<OdResBufPtr> {
public:
  using CJxRecordHistory::CJxRecordHistory;
  // The maker a drawing's histories install under "VERTEXMARKER".
  static CJxHistoryStack* Make(CJxDatabase* database) { return new CJxPLineVertexHistory(database); }
};
