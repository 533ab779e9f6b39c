/*
 * Turns counted steps into whole percentages for the status bar, looked up anew for each message,
 * so a window that is absent or replaced between calls does no harm. Calls made off the
 * application's thread are dropped, not queued.
 */
#include "CJxProgressor.h"
#include <CJxMainFrame.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QThread>

namespace {

bool onApplicationThread()
{
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

} // namespace

CJxProgressor::CJxProgressor(std::time_t (*clock)()) : m_clock(clock) {}

std::time_t CJxProgressor::now() const { return m_clock ? m_clock() : std::time(nullptr); }

CJxStatusBar* CJxProgressor::statusBar()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetStatusBar() : nullptr;
}

void CJxProgressor::start(const OdString& displayString)
{
  if (!onApplicationThread())
    return;
  if (CJxStatusBar* bar = statusBar())
    bar->StartProgressor(CJxString(displayString));
  m_started = now();
}

void CJxProgressor::stop()
{
  if (!onApplicationThread())
    return;
  if (CJxStatusBar* bar = statusBar())
    bar->StopProgressor();
}

void CJxProgressor::meterProgress()
{
  if (!onApplicationThread() || now() <= m_started)
    return;
  // The limit is read once, as setLimit may change it from another thread between the two
  // divisions.
  const long long count = ++m_count;
  const long long limit = m_limit;
  if (limit <= 0)
    return;
  // The wide type keeps count * 100 from overflowing. With a limit of 250, step 2 gives 0 and step
  // 3 gives 1, so the bar is told at step 3.
  const long long percent = count * 100 / limit;
  if (percent == (count - 1) * 100 / limit)
    return;
  if (CJxStatusBar* bar = statusBar())
    bar->MeterProgress(double(percent));
}

void CJxProgressor::setLimit(int max)
{
  m_limit = max;
  m_count = 0;
}
