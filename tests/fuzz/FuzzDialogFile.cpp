// Feeds arbitrary bytes, as a dialog file, to the dialog engine's loader:
// a file loads, or is refused with its one message line; either way it
// never crashes, and a loaded file unloads.
#include "FuzzFault.h"
#include "FuzzInputFile.h"
#include "JxDcl.h"
#include <string>

namespace {
int g_messages = 0;
void countMessage(const wchar_t*) { ++g_messages; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  dlg_set_message_function(countMessage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const FuzzInputFile file("in.dcl", data, size);
  const std::wstring path(file.path().begin(), file.path().end());
  g_messages = 0;
  int id = -1;
  if (dlg_load_dialog(path.c_str(), &id) > 0) {
    if (g_messages != 0)
      fuzzFault("a dialog file that loads has a message");
    if (dlg_unload_dialog(id) <= 0)
      fuzzFault("a loaded dialog file does not unload");
  } else if (g_messages != 1) {
    fuzzFault("a refused dialog file has not one message line");
  }
  return 0;
}
