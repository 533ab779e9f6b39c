/*
 * Keeps the list of selection sets whose highlight is on and tells listeners when it changes. The
 * sets are held as plain pointers and not owned. Listeners are stored by key, so setting one again
 * replaces it and an empty function removes it.
 */
#include "CJxHighlightedSets.h"
#include <algorithm>
#include <map>

namespace {

std::vector<const CJxSelectionSet*>& enabledSets()
{
  static std::vector<const CJxSelectionSet*> sets;
  return sets;
}

std::map<const void*, std::function<void()>>& listeners()
{
  static std::map<const void*, std::function<void()>> all;
  return all;
}

} // namespace

void SetJxSetHighlightEnabled(CJxSelectionSet* set, bool enabled)
{
  if (!set)
    return;
  auto& sets = enabledSets();
  auto at = std::find(sets.begin(), sets.end(), set);
  // Equal sides mean the set is already as wished: no duplicate entry and no notice.
  if (enabled == (at != sets.end()))
    return;
  if (enabled)
    sets.push_back(set);
  else
    sets.erase(at);
  NotifyJxHighlightChanged();
}

bool IsJxSetHighlightEnabled(const CJxSelectionSet* set)
{
  auto const& sets = enabledSets();
  return set && std::find(sets.begin(), sets.end(), set) != sets.end();
}

std::vector<const CJxSelectionSet*> JxHighlightedSets()
{
  return enabledSets();
}

void SetJxHighlightListener(const void* key, std::function<void()> listener)
{
  if (listener)
    listeners()[key] = std::move(listener);
  else
    listeners().erase(key);
}

void NotifyJxHighlightChanged()
{
  // A copy: a listener may take itself away.
  const auto all = listeners();
  for (auto const& entry : all)
    entry.second();
}
