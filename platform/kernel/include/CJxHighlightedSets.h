#pragma once
// The selection sets drawn highlighted besides the main selection: a set
// whose highlighting is enabled has its members drawn in the highlight
// colour by every view of their drawing until it is disabled. The owner of
// a set disables it before the set goes. Views listen for changes to draw
// again.
#include "JxKernelExport.h"
#include <functional>
#include <vector>

class CJxSelectionSet;

JXKERNEL_API void SetJxSetHighlightEnabled(CJxSelectionSet* set, bool enabled);
JXKERNEL_API bool IsJxSetHighlightEnabled(const CJxSelectionSet* set);
// The enabled sets, in the order they were enabled.
JXKERNEL_API std::vector<const CJxSelectionSet*> JxHighlightedSets();
// Tells the listener (by its key) of every change of the enabled sets or
// of their members; a null function takes the key's listener away.
JXKERNEL_API void SetJxHighlightListener(const void* key, std::function<void()> listener);
// Called by the owner after it changed the members of an enabled set.
JXKERNEL_API void NotifyJxHighlightChanged();
