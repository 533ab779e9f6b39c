/*
 * Splits one string into a C-style argument array, honouring double quotes and backslash escapes.
 * The strings and the array come from new[], so the caller gives them back through freeArguments
 * with the same argc.
 */
#include "JxEnvironmentArgs.h"
#include <cstring>
#include <string>
#include <vector>

static char* copyOf(const std::string& s)
{
  char* p = new char[s.size() + 1];
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

void JxEnvironmentArgs::getArgumentsByEnv(const char* text, const char* programPath, int& argc, char**& argv)
{
  std::vector<std::string> args;
  std::string current;
  bool quoted = false, escaped = false;
  const char* p = text ? text : "";
  for (;; ++p) {
    const char c = *p;
    if (c == '\0') {
      args.push_back(current);
      break;
    }
    if (c == '\\') {
      if (escaped)
        current += c;
      escaped = !escaped;
    } else if (c == '"') {
      if (escaped) {
        current += c;
        escaped = false;
      } else {
        // A closing quote ends its argument, even an empty one.
        if (quoted) {
          args.push_back(current);
          current.clear();
        }
        quoted = !quoted;
      }
    } else if (c == ' ') {
      if (escaped || quoted) {
        current += c;
        escaped = false;
      } else if (!current.empty()) {
        args.push_back(current);
        current.clear();
      }
    } else {
      current += c;
      escaped = false;
    }
  }

  // Slot 0 is the program path and one more slot holds the closing null: two parsed arguments make
  // argc 3 and four slots.
  argc = int(args.size()) + 1;
  argv = new char*[size_t(argc) + 1];
  argv[0] = copyOf(programPath ? programPath : "");
  for (size_t i = 0; i < args.size(); ++i)
    argv[i + 1] = copyOf(args[i]);
  argv[argc] = nullptr;
}

void JxEnvironmentArgs::freeArguments(int argc, char** argv)
{
  if (!argv)
    return;
  for (int i = 0; i < argc; ++i)
    delete[] argv[i];
  delete[] argv;
}
