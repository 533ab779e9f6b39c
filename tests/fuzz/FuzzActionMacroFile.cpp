// Feeds arbitrary bytes, as an action macro file, to the macro's reader, the
// kit started and the records' classes registered as the program has them.
// A refused file leaves the reason; a macro read must write, read again and
// write back the same bytes.
#include "CJxActionMacroImpl.h"
#include "CJxActionMacroManagerImpl.h"
#include "FuzzInputFile.h"
#include "FuzzQtApplication.h"
#include <OdKit.h>
#include <cstdio>
#include <cstdlib>

namespace {
void fault(const char* what, const QString& detail = QString())
{
  std::fprintf(stderr, "%s %s\n", what, detail.toUtf8().constData());
  std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  fuzzStartApplication();
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  static CJxActionMacroManagerImpl manager;
  manager.Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const FuzzInputFile file("in.am", data, size);
  const QString folder = QString::fromStdString(file.folder());
  CJxActionMacroImpl macro;
  if (!macro.Load(CJxString(QString::fromStdString(file.path())))) {
    if (macro.LastError().isEmpty())
      fault("a refused macro file gives no reason");
    return 0;
  }
  const QString first = folder + QStringLiteral("/first.am");
  if (!macro.Save(CJxString(first)))
    fault("a macro read does not write:", macro.LastError());
  CJxActionMacroImpl back;
  if (!back.Load(CJxString(first)))
    fault("a macro file written does not read:", back.LastError());
  const QString second = folder + QStringLiteral("/second.am");
  if (!back.Save(CJxString(second)))
    fault("a macro read back does not write:", back.LastError());
  const QByteArray written = fuzzReadFile(first), rewritten = fuzzReadFile(second);
  if (written != rewritten)
    fault("a macro file changes when read and written", fuzzFirstDifference(written, rewritten));
  return 0;
}
