#include "vqPromptForSingleSelection.h"
#include <CJxUserIO.h>
#include <CJxVQAPIManager.h>

namespace {

// A single pick.
const int kSinglePick = 2;

} // namespace

// With sheet selection on, the host picks through the viewports of the
// sheet shown into the model; otherwise in the space that is shown.
int vqPromptForSingleSelection::DoSelection()
{
  if (selectPaperSpace()) {
    CJxVQAPIHelper* helper = GetVQAPIHelper();
    if (!helper)
      return -5001;
    OdArray<OdGePoint3d> points;
    return helper->DoPaperSpaceSelection(ownedSelectionSet(), MakeJxPrompt(), hostFilter(), points, GetTrackers(),
                                         m_removeOptions);
  }
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  OdGePoint3d point;
  bool picked = false;
  return io->DoEntsel(MakeJxPrompt(), selectionSet(), hostFilter(), point, picked, kSinglePick, m_removeOptions,
                      GetTrackers());
}
