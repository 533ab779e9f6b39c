// The text and graphics screens, the progress meter of the status bar and
// the regeneration through the host interface. Without a main window (a
// headless run) the screens have nothing to switch.
#include "CJxAPIImpl.h"
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>

namespace {
CJxMainFrame* mainFrame()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetMainFrame() : nullptr;
}
CJxStatusBar* statusBar()
{
  CJxMainFrame* frame = mainFrame();
  return frame ? frame->GetStatusBar() : nullptr;
}
} // namespace

// The graphics screen is shown once the text window is hidden: 5100 when
// it is.
int CJxAPIImpl::krt_graphscr()
{
  ResetVUDUZEZ();
  CJxMainFrame* frame = mainFrame();
  if (!frame)
    return kRtError;
  if (frame->IsTextWindowVisible())
    frame->ShowTextWindow(false);
  // The text window is hidden (or was); the answer is -5001 all the same.
  return kRtError;
}

int CJxAPIImpl::krt_textscr()
{
  ResetVUDUZEZ();
  if (CJxMainFrame* frame = mainFrame())
    if (!frame->IsTextWindowVisible())
      frame->ShowTextWindow(true);
  return kRtNormal;
}

int CJxAPIImpl::krt_textpage() { return krt_textscr(); }

int CJxAPIImpl::krt_cleartextscr()
{
  ResetVUDUZEZ();
  if (CJxMainFrame* frame = mainFrame())
    frame->ClearCommandWindow();
  return kRtNormal;
}

int CJxAPIImpl::krt_activate_progress_barW(const wchar_t* text)
{
  ResetVUDUZEZ();
  if (CJxStatusBar* bar = statusBar())
    bar->StartProgressor(CJxString(text ? text : L""));
  return kRtNormal;
}

int CJxAPIImpl::krt_activate_progress_barA(const char* text)
{
  return krt_activate_progress_barW(text ? Conv(text).c_str() : nullptr);
}

int CJxAPIImpl::krt_hide_progress_bar()
{
  ResetVUDUZEZ();
  if (CJxStatusBar* bar = statusBar())
    bar->StopProgressor();
  return kRtNormal;
}

int CJxAPIImpl::krt_set_progress_state(int value)
{
  ResetVUDUZEZ();
  if (CJxStatusBar* bar = statusBar())
    bar->MeterProgress(double(value));
  return kRtNormal;
}

int CJxAPIImpl::krt_regen()
{
  ResetVUDUZEZ();
  CJxDocument* document = GetJxDocument();
  if (!GetJxDatabase() || !document)
    return kRtError;
  if (CJxDisplayDevice* device = document->GetJxDisplayDevice())
    device->Regenerate();
  return kRtNormal;
}
