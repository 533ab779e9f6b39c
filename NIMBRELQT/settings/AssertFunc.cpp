#include "AssertFunc.h"
#include <CJxUtils.h>
#include <QtDebug>

void AssertFunc(const char* expression, const char* fileName, int lineNumber)
{
  // The family's reporter is not part of this build; the failure goes to the
  // log unless the user asked to ignore assertions.
  if (IsIgnoreAll())
    return;
  qWarning("Assertion failed: %s, file %s, line %d", expression ? expression : "", fileName ? fileName : "",
           lineNumber);
}
