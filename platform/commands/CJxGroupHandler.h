#pragma once
// Whether the active drawing's objects can be grouped now and whether it has
// groups that can be undone (its group dictionary holds one).
class CJxGroupHandler {
public:
  static bool canGroup();
  static bool canUngroup();
};
