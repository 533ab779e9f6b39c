#pragma once
// Small numbers for subclass names, so that kept pairs can say which
// subclass they came in.
#include <string_view>

int odDbSubclassTag(std::string_view name);
