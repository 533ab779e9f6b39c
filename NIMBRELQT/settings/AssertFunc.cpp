/*
 * Passes a failed assertion on, with file and line first.
 */
#include "AssertFunc.h"
#include <NimbrelAssert.h>

void AssertFunc(const char* expression, const char* fileName, int lineNumber)
{
  NimbrelAssertFuncA(fileName, lineNumber, expression, nullptr, nullptr);
}
