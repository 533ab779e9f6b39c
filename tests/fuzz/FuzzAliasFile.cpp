// Feeds arbitrary bytes, as a profile's alias file, to the profile's
// reader of aliases. A file that does not parse is set aside and gives no
// aliases; one that reads leaves its backup copies, which must read again
// to the same aliases.
#include "CJxProfileImpl.h"
#include "FuzzFault.h"
#include "FuzzInputFile.h"
#include "FuzzQtApplication.h"

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  fuzzStartApplication();
  qInstallMessageHandler(quiet);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const FuzzInputFile file("aliases.xml", data, size);
  std::map<CJxString, CJxString> aliases;
  if (!CJxProfileImpl::LoadAliasFile(CJxString(QString::fromStdString(file.path())), aliases)) {
    if (!aliases.empty())
      fuzzFault("an alias file refused gives aliases");
    return 0;
  }
  for (const char* copy : {"/aliases.bak", "/aliases.original"}) {
    std::map<CJxString, CJxString> back;
    if (!CJxProfileImpl::ReadAliasFile(QString::fromStdString(file.folder() + copy), back))
      fuzzFault("the backup of an alias file does not read");
    if (back != aliases)
      fuzzFault("the backup of an alias file gives other aliases");
  }
  return 0;
}
