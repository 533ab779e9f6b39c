// Feeds arbitrary bytes, as a user-interface file of one kind (its suffix
// FUZZ_SUFFIX: a CUI file, a CUIX archive, a menu file, a palette file, an
// image-menu file or the program's own group file), to the group reader the
// program imports and opens them with. A group read must write its group
// file, which must read again and write back the same bytes.
#include "CJxUIGroupImpl.h"
#include "FuzzFault.h"
#include "FuzzInputFile.h"
#include "FuzzProfileServices.h"
#include "FuzzQtApplication.h"
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  fuzzStartApplication();
  if (std::strcmp(FUZZ_SUFFIX, "cuix") == 0)
    FuzzProfileServices::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const FuzzInputFile file("in." FUZZ_SUFFIX, data, size);
  const QString folder = QString::fromStdString(file.folder());
  CJxUIGroupImpl group;
  if (!group.Load(CJxString(QString::fromStdString(file.path()))))
    return 0;
  const QString first = folder + QStringLiteral("/first.xml");
  if (!group.SaveXML(CJxString(first)))
    fuzzFault("a group read does not write");
  CJxUIGroupImpl again;
  if (!again.Load(CJxString(first)))
    fuzzFault("a group file written does not read");
  const QString second = folder + QStringLiteral("/second.xml");
  if (!again.SaveXML(CJxString(second)))
    fuzzFault("a group read back does not write");
  const QByteArray written = fuzzReadFile(first), rewritten = fuzzReadFile(second);
  if (written != rewritten)
    fuzzFault("a group file changes when read and written", fuzzFirstDifference(written, rewritten).toStdString());
  return 0;
}
