/*
 * Counts the event and reports it before the call-back runs, so both are done even if that throws.
 */
#include "CJxCrashHandler.h"
#include <cstdio>

CJxCrashHandler* CJxCrashHandler::instance()
{
  static CJxCrashHandler s_handler;
  return &s_handler;
}

void CJxCrashHandler::raiseSignal()
{
  ++m_raised;
  std::fputs("An unexpected exception reached the event loop; the event was dropped.\n", stderr);
  if (m_callback)
    m_callback();
}
