#include "CJxAPI.h"

static CJxAPI* g_api = nullptr;

CJxAPI::~CJxAPI()
{
  if (g_api == this)
    g_api = nullptr;
}

CJxAPI* JXAPI() { return g_api; }
void SetJXAPI(CJxAPI* api) { g_api = api; }
