/*
 * Holds one signed remainder per view pointer in a process-wide map; reading a sum stores nothing,
 * so the caller must hand the rest back through setAccumulatedDelta.
 */
#include "CJxMouseWheelAccumulator.h"
#include <unordered_map>

namespace {
std::unordered_map<const void*, int>& kept()
{
  static std::unordered_map<const void*, int> map;
  return map;
}
} // namespace

int CJxMouseWheelAccumulator::getAccumulatedDelta(int delta, const void* view)
{
  auto it = kept().find(view);
  const long long sum = (it == kept().end() ? 0 : it->second) + (long long)delta;
  // A runaway sum stays within an int.
  return int(sum > 1 << 24 ? 1 << 24 : sum < -(1 << 24) ? -(1 << 24) : sum);
}

void CJxMouseWheelAccumulator::setAccumulatedDelta(int rest, const void* view)
{
  // Zero is kept as no entry, which getAccumulatedDelta reads as 0.
  if (rest == 0)
    kept().erase(view);
  else
    kept()[view] = rest;
}

void CJxMouseWheelAccumulator::forget(const void* view) { kept().erase(view); }
