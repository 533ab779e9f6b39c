// Feeds arbitrary bytes, as an action macro file, to the macro's reader, the
// kit started and the records' classes registered as the program has them.
// A refused file leaves the reason; a macro read must write, read again and
// write back the same bytes.
#include "CJxActionMacroImpl.h"
#include "CJxActionMacroManagerImpl.h"
#include "FuzzFault.h"
#include "FuzzInputFile.h"
#include "FuzzQtApplication.h"
#include <OdKit.h>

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
      fuzzFault("a refused macro file gives no reason");
    return 0;
  }
  const QString first = folder + QStringLiteral("/first.am");
  if (!macro.Save(CJxString(first)))
    fuzzFault("a macro read does not write:", macro.LastError().toStdString());
  CJxActionMacroImpl back;
  if (!back.Load(CJxString(first)))
    fuzzFault("a macro file written does not read:", back.LastError().toStdString());
  const QString second = folder + QStringLiteral("/second.am");
  if (!back.Save(CJxString(second)))
    fuzzFault("a macro read back does not write:", back.LastError().toStdString());
  const QByteArray written = fuzzReadFile(first), rewritten = fuzzReadFile(second);
  if (written != rewritten)
    fuzzFault("a macro file changes when read and written", fuzzFirstDifference(written, rewritten).toStdString());
  return 0;
}
