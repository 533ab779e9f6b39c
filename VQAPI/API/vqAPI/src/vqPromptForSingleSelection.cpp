#include "vqPromptForSingleSelection.h"
#include <CJxUserIO.h>

namespace {

// A single pick.
const int kSinglePick = 2;

} // namespace

// The host picks in the space that is shown, so a pick in a sheet's
// viewport and one in a space go through the same host selection.
int vqPromptForSingleSelection::DoSelection()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  OdGePoint3d point;
  bool picked = false;
  return io->DoEntsel(MakeJxPrompt(), selectionSet(), hostFilter(), point, picked, kSinglePick, m_removeOptions,
                      GetTrackers());
}
