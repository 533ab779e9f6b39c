#pragma once
// Application-wide system variables read and written by name through the
// kit's variable dictionary, for the few the command engine consults.
#include <CJxString.h>

namespace JxCommandVariables {
// The variable's integer value; fallback when the variable is unknown or
// cannot be read.
int GetInt(const wchar_t* name, int fallback);
// Stores the value through the variable's setter; false when it is refused.
bool SetInt(const wchar_t* name, int value);
}
