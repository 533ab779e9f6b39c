#pragma once
// Modeller bodies between their two forms: the text lines that entities
// keep (a header of three lines, the records, the end marker) and the
// binary form that drawings of R2013 and later keep in a section of their
// own. Numbers, words and triples of the text carry no type of their own,
// so each record is typed by a layout of its kind; a body holding a kind
// the converter has no layout for, or a record that fits none of its
// kind's layouts, is refused with the reason, never converted in part.
#include "OdKit.h"
#include <cstdint>
#include <string>
#include <vector>

namespace OdDbModelerBinary {

// The binary body of the text lines; false with why set when refused.
ODKIT_API bool fromText(const std::vector<std::string>& lines, std::vector<std::uint8_t>& bytes, std::string& why);
// The text lines of a binary body, one record a line; false with why set
// when refused.
ODKIT_API bool toText(const std::uint8_t* data, size_t size, std::vector<std::string>& lines, std::string& why);

} // namespace OdDbModelerBinary
