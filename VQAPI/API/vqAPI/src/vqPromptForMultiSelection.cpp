/*
 * Lets the user select any number of objects in one host call.
 */
#include "vqPromptForMultiSelection.h"
#include <CJxUserIO.h>

namespace {

// The selection keywords the host offers.
const int kSelectionKeywords = 0x7F1FF;

} // namespace

int vqPromptForMultiSelection::DoSelection()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return -5001;
  // One call is one attempt; selectOnce filters the result by class afterwards.
  return io->DoSSGet(CJxUserIO::eSelectAuto, selectionSet(), kSelectionKeywords, MakeJxPrompt(), CJxString(),
                     hostFilter(), nullptr, false, m_removeOptions, GetTrackers());
}
