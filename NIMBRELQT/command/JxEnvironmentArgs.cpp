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
  bool inQuotes = false, haveArg = false;
  for (const char* p = text ? text : ""; *p; ++p) {
    const char c = *p;
    if (c == '"') {
      inQuotes = !inQuotes;
      haveArg = true;
    } else if ((c == ' ' || c == '\t' || c == '\n' || c == '\r') && !inQuotes) {
      if (haveArg) {
        args.push_back(current);
        current.clear();
        haveArg = false;
      }
    } else {
      current += c;
      haveArg = true;
    }
  }
  if (haveArg)
    args.push_back(current);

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
