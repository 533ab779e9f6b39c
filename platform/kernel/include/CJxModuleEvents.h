#pragma once
// Events the application sends to the family's loaded modules: each module
// that wants them registers a sink; an event carries a drawing database and
// a value.
#include "JxKernelExport.h"
#include <vector>

class OdDbDatabase;

struct CJxModuleEventData {
  OdDbDatabase* database = nullptr;
  int value = -1;
};

class JXKERNEL_API CJxModuleEventSink {
public:
  virtual ~CJxModuleEventSink() = default;
  virtual void OnModuleEvent(int event, const CJxModuleEventData& data) = 0;
};

class JXKERNEL_API CJxModuleEvents {
public:
  // The events the document manager's reactor sends.
  enum Event { kDatabaseAttached = 3, kDatabaseDetached = 4 };

  static void AddSink(CJxModuleEventSink* sink);
  static void RemoveSink(CJxModuleEventSink* sink);
  // Tells every registered sink, in the order they came; a sink may remove
  // itself (or another) while it is told.
  static void Fire_Event(int event, const CJxModuleEventData& data);
};
