#pragma once
// The kinds of menu entries and the orientations as numbers read from a
// file: a number that names none of them is no kind, never cast.
#include <CJxUI.h>

namespace JxUIKinds {

inline bool MenuType(int value, CJxUI::_MenuType& type)
{
  if (value < CJxUI::kMenuItem || value > CJxUI::kCommandNameContext)
    return false;
  type = CJxUI::_MenuType(value);
  return true;
}

inline bool Orientation(int value, CJxUI::_Orientation& orientation)
{
  switch (value) {
  case CJxUI::kLeft:
  case CJxUI::kRight:
  case CJxUI::kTop:
  case CJxUI::kBottom:
  case CJxUI::kFloating: orientation = CJxUI::_Orientation(value); return true;
  default: return false;
  }
}

// A dock window's orientation is a set of the area bits (left, right, top,
// bottom and the floating default); a number with any other bit is none.
inline bool OrientationSet(int value, CJxUI::_Orientation& orientation)
{
  const int areas = CJxUI::kLeft | CJxUI::kRight | CJxUI::kTop | CJxUI::kBottom | CJxUI::kFloating;
  if (value < 0 || (value & ~areas) != 0)
    return false;
  orientation = CJxUI::_Orientation(value);
  return true;
}

} // namespace JxUIKinds
