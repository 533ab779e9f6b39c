#pragma once
// What is left of wheel turns below one notch (120), kept per view, so
// that a stream of small deltas (a high-resolution wheel, a trackpad) acts
// once per whole notch.
class CJxMouseWheelAccumulator {
public:
  // The delta kept for the view with the new delta added.
  static int getAccumulatedDelta(int delta, const void* view);
  // Keeps the rest for the view's next turn.
  static void setAccumulatedDelta(int rest, const void* view);
  // The view has gone.
  static void forget(const void* view);
};
