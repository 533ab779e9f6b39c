#pragma once
// The text that a menu or button label shows: its DIESEL parts evaluated
// against the active drawing, quietly.
#include "CJxDIESELParser.h"
#include <CJxString.h>
#include <CJxSystemServices.h>

inline CJxString JxEvaluateMenuLabel(const CJxString& label)
{
  CJxDIESELParser parser(ACTIVE_DOCUMENT(), true);
  OdSmartPtr<OdResBuf> result;
  return parser.ParseString(label, result);
}
