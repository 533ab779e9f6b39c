#pragma once
// Rebuilds an argument vector from the text of an environment variable.
namespace JxEnvironmentArgs {
// Splits the text as a command line is split (blanks separate arguments
// outside double quotes, which group them). argc becomes 1 + the number of
// arguments; argv a new vector whose first entry is a copy of the program
// path, then copies of the arguments. Free it with freeArguments.
void getArgumentsByEnv(const char* text, const char* programPath, int& argc, char**& argv);
void freeArguments(int argc, char** argv);
}
