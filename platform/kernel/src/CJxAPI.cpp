#include "CJxAPI.h"

static CJxAPI* g_api = nullptr;

CJxAPI::~CJxAPI()
{
  if (g_api == this)
    g_api = nullptr;
}

CJxAPI* JXAPI() { return g_api; }
void SetJXAPI(CJxAPI* api) { g_api = api; }

// What an implementation does not fill fails clearly: -5001, or no chain.
namespace {
const int kError = -5001;
}

int CJxAPI::krt_regappW(const wchar_t*) { return kError; }
int CJxAPI::krt_alertW(const wchar_t*) { return kError; }
krt_resbufW* CJxAPI::krt_newrbW(int) { return nullptr; }
int CJxAPI::krt_relrbW(krt_resbufW*) { return kError; }
int CJxAPI::krt_cmdW(const krt_resbufW*) { return kError; }
wchar_t* CJxAPI::krt_strmallocW(int) { return nullptr; }
void CJxAPI::krt_strfreeW(wchar_t*) {}
void* CJxAPI::krt_malloc(unsigned) { return nullptr; }
int CJxAPI::krt_setvarW(const wchar_t*, const krt_resbufW*) { return kError; }
int CJxAPI::krt_getvarW(const wchar_t*, krt_resbufW*) { return kError; }
int CJxAPI::krt_angtosW(double, int, int, wchar_t*, int) { return kError; }
int CJxAPI::krt_rtosW(double, int, int, wchar_t*, int) { return kError; }
int CJxAPI::krt_angtofW(const wchar_t*, int, double*) { return kError; }
int CJxAPI::krt_distofW(const wchar_t*, int, double*) { return kError; }
int CJxAPI::krt_wcmatchW(const wchar_t*, const wchar_t*) { return kError; }
int CJxAPI::krt_promptW(const wchar_t*) { return kError; }
int CJxAPI::krt_norm_dxfcode(int) { return kError; }
int CJxAPI::krt_entnext(const krt_name, krt_name) { return kError; }
int CJxAPI::krt_entlast(krt_name) { return kError; }
int CJxAPI::krt_entdel(const krt_name) { return kError; }
krt_resbufW* CJxAPI::krt_entgetW(const krt_name, bool) { return nullptr; }
krt_resbufW* CJxAPI::krt_entgetxW(const krt_name, const krt_resbufW*, bool) { return nullptr; }
int CJxAPI::krt_entmodW(const krt_resbufW*) { return kError; }
int CJxAPI::krt_entmakeW(const krt_resbufW*) { return kError; }
int CJxAPI::krt_entmakexW(const krt_resbufW*, krt_name) { return kError; }
krt_resbufW* CJxAPI::krt_tblnextW(const wchar_t*, int) { return nullptr; }
krt_resbufW* CJxAPI::krt_tblsearchW(const wchar_t*, const wchar_t*, int) { return nullptr; }
int CJxAPI::krt_tblobjnameW(const wchar_t*, const wchar_t*, krt_name) { return kError; }
int CJxAPI::krt_initgetW(int, const wchar_t*) { return kError; }
int CJxAPI::krt_getangleW(const double*, const wchar_t*, double*) { return kError; }
int CJxAPI::krt_getcornerW(const double*, const wchar_t*, double*) { return kError; }
int CJxAPI::krt_getdistW(const double*, const wchar_t*, double*) { return kError; }
int CJxAPI::krt_getorientW(const double*, const wchar_t*, double*) { return kError; }
int CJxAPI::krt_getpointW(const double*, const wchar_t*, double*) { return kError; }
int CJxAPI::krt_getintW(const wchar_t*, int*) { return kError; }
int CJxAPI::krt_getkwordW(const wchar_t*, wchar_t*, int) { return kError; }
int CJxAPI::krt_getrealW(const wchar_t*, double*) { return kError; }
int CJxAPI::krt_getinputW(wchar_t*, int) { return kError; }
int CJxAPI::krt_getstringW(int, const wchar_t*, wchar_t*, int) { return kError; }
int CJxAPI::krt_usrbrk() { return 0; }
int CJxAPI::krt_findfileW(const wchar_t*, wchar_t*) { return kError; }
krt_resbufW* CJxAPI::krt_dictionary_nextW(const krt_name, int) { return nullptr; }
krt_resbufW* CJxAPI::krt_dictionary_searchW(const krt_name, const wchar_t*, int) { return nullptr; }
int CJxAPI::krt_namedobjdict(krt_name) { return kError; }
