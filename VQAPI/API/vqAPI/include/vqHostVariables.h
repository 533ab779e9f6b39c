#pragma once
// The host's variables by name for the service objects: read and written
// through the kit's variable dictionary with the active drawing (or none,
// for the application's own variables). A setter answers false when the
// variable is missing or refuses the value; the variable is then unchanged.
#include <QString>

namespace vqHostVariables {

bool GetString(const wchar_t* name, QString* value);
bool SetString(const wchar_t* name, QString const& value);
bool GetInt16(const wchar_t* name, int* value);
bool SetInt16(const wchar_t* name, int value);
// FILEDIA and its kin: boolean or 16-bit variables alike.
bool GetFlag(const wchar_t* name, bool* value);
bool SetFlag(const wchar_t* name, bool value);

} // namespace vqHostVariables
