#include "JxTestUtils.h"
#include <CJxDocumentManagerReactor.h>

namespace {
class CJxTestUtilsImpl : public OdStaticRxObject<CJxDocumentManagerReactor> {};
CJxTestUtilsImpl* g_testUtils = nullptr;
}

void JxTestUtilsInitialize()
{
  if (!g_testUtils)
    g_testUtils = new CJxTestUtilsImpl;
}

void JxTestUtilsUninitialize()
{
  delete g_testUtils;
  g_testUtils = nullptr;
}

bool JxTestUtilsExists() { return g_testUtils != nullptr; }
