#pragma once
// The mode string of ssget read as tokens: "_" (the untranslated form),
// ":" flags (":S" single, ":$" prompts given, ":?" ":K" ":D" ":U" ":V" ":N"
// ":E" accepted), "+"/"-" keyword modifiers ("+A" "+M" "+L" "+P" "+B" "+#",
// "-A" "-L" "-B" "-M" "-P" "-#"; "+." changes no keyword), and method words
// ("W" "C" "F" "WP" "CP" "X" "A" "L" "P" "I" "CL", or their translations).
// Nothing is found by searching inside another token: "_+A" is an
// interactive selection offering ALL, "_-L" never takes the last entity.
// What is none of these (an unknown word, a ":" or sign before another
// character) is passed over, so a mode without a method word selects
// interactively; of several method words the first in the order above
// ("CL" "CP" "WP" "I" "C" "F" "L" "P" "W" "X" "A") decides.
#include <CJxUserIO.h>
#include <QString>
#include <QStringList>

struct JxSSGetMode {
  QString method;            // the method word, untranslated; "" for none
  bool single = false;       // ":S"
  bool promptsGiven = false; // ":$"
  QStringList modifiers;     // "+A", "-L", ... in order
  // The selection kind of the method; for none, interactive selection
  // (eSelectAuto) or a pick at a point (eSelectPoint) as the caller says.
  CJxUserIO::_SelectMode SelectMode(bool pointGiven) const;
  // The selection keywords an interactive selection offers.
  int KeywordMask() const;
  // The method takes a chain of points (fence and polygons) or two corners.
  bool TakesPointList() const;
  bool TakesCorners() const;
};

JxSSGetMode jxParseSSGetMode(const QString& mode);
