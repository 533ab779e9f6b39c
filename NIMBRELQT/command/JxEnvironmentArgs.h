#pragma once
// Rebuilds an argument vector from the text of an environment variable.
#include <cstddef>

namespace JxEnvironmentArgs {
// Splits the text in the manner of a shell: blanks separate arguments,
// double quotes group (a closing quote ends its argument, even an empty
// one), a backslash escapes the next character (an escaped backslash,
// double quote or blank is kept; before any other character the backslash
// is dropped), and the end of the text ends the last argument, even an
// empty one. argc becomes 1 + the number of arguments; argv a new vector
// whose first entry is a copy of the program path, then copies of the
// arguments, then a null entry. Free it with freeArguments.
void getArgumentsByEnv(const char* text, const char* programPath, int& argc, char**& argv);
void freeArguments(int argc, char** argv);
}
