// A stand-in of the outside DWF library for the input/output object's
// tests: its two entry points under their C++ names. Reading gives no
// drawing; writing makes the file named, holding "DWF".
#include <OdDbDatabase.h>
#include <cstdio>
#include <string>

__attribute__((visibility("default"))) OdDbDatabasePtr DWFIO_READDWFFILE(const wchar_t*) { return OdDbDatabasePtr(); }

__attribute__((visibility("default"))) bool DWFIO_WRITEDWFFILE(OdDbDatabase* db, const wchar_t* name)
{
  if (!db || !name)
    return false;
  std::string path;
  for (const wchar_t* c = name; *c; ++c)
    path += char(*c);
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f)
    return false;
  std::fputs("DWF", f);
  return std::fclose(f) == 0;
}
