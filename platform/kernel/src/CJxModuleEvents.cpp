/*
 * Passes module events to registered sinks, held as plain pointers that are not owned, so a sink
 * must be removed before it is destroyed.
 */
#include "CJxModuleEvents.h"
#include <algorithm>

namespace {
std::vector<CJxModuleEventSink*>& sinks()
{
  // Created on first use, so a sink can register even during static initialisation.
  static std::vector<CJxModuleEventSink*> registered;
  return registered;
}
}

void CJxModuleEvents::AddSink(CJxModuleEventSink* sink)
{
  // Null and repeated sinks are ignored, so one event reaches a sink once.
  if (sink && std::find(sinks().begin(), sinks().end(), sink) == sinks().end())
    sinks().push_back(sink);
}

void CJxModuleEvents::RemoveSink(CJxModuleEventSink* sink)
{
  auto& all = sinks();
  all.erase(std::remove(all.begin(), all.end(), sink), all.end());
}

void CJxModuleEvents::Fire_Event(int event, const CJxModuleEventData& data)
{
  // A copy: a sink told may come or go meanwhile; one that went is skipped.
  const std::vector<CJxModuleEventSink*> told = sinks();
  for (CJxModuleEventSink* sink : told)
    if (std::find(sinks().begin(), sinks().end(), sink) != sinks().end())
      sink->OnModuleEvent(event, data);
}
