#pragma once
// Wild-card matching of names and strings. The pattern language:
//   #  one digit             @  one letter            .  one character
//                                                        that is neither
//   *  any sequence          ?  any one character
//   ~  (first) the rest must not match
//   [...]  one of the characters; [~...] none of them; a-z a range
//   `  the next character stands for itself
//   ,  separates alternatives; the string matches when any does.
#include "OdString.h"

// Case decides unless ignoreCase is given.
ODKIT_API bool odutWcMatch(const OdString& string, const OdString& pattern, bool ignoreCase = false);
