// Result buffers of the host interface: the type of a group code's value,
// the builder items and their group records, lists built from arguments,
// copies, strings and memory of the kit's allocator, the writers.
#include "CJxAPIImpl.h"
#include "JxResBufItems.h"
#include "CJxDatabaseImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <OdRxModule.h>
#include <QTextCodec>
#include <cstring>
#include <cwchar>
#include <type_traits>

extern "C" {
int G_ERROR = 0;
}

namespace {
const int kNormal = 5100;
const int kError = -5001;
const int kNoMemory = -5000;
const double kZeroValue[3] = {0, 0, 0};

bool isStringType(int t) { return t == 5005 || t == 5023; }

JxResBufGroup* groupOf(resbuf_iA* item)
{
  JxResBufGroup* g;
  std::memcpy(&g, reinterpret_cast<char*>(item) + offsetof(resbuf_iA, group), sizeof(g));
  return g;
}

void setGroupOf(resbuf_iA* item, JxResBufGroup* g)
{
  std::memcpy(reinterpret_cast<char*>(item) + offsetof(resbuf_iA, group), &g, sizeof(g));
}

double elevationOf(const CJxDatabase* database) { return database ? database->getELEVATION() : 0.0; }

double activeElevation()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? elevationOf(document->GetJxDatabase()) : 0.0;
}

// The value of a builder item, read from the caller's value by type. The
// value member has the same layout in both forms but for the binary chunk.
template <class Value> void fillPlain(Value& v, int t, const void* value, double elevation)
{
  switch (t) {
  case 5001:
    std::memcpy(&v.rreal, value, sizeof(double));
    break;
  case 5003:
    std::memcpy(&v.rint, value, sizeof(short));
    break;
  case 5010:
    std::memcpy(&v.rlong, value, sizeof(std::int32_t));
    break;
  case 5009:
    std::memcpy(v.rpoint, value, 3 * sizeof(double));
    break;
  case 5006:
  case 5007:
    std::memcpy(v.rlname, value, sizeof(krt_name));
    break;
  case 5004:
    std::memcpy(&v.rreal, value, sizeof(double));
    break;
  default:
    // Points and everything with a value of three doubles; valueless types
    // come without one.
    if (value)
      std::memcpy(v.rpoint, value, 3 * sizeof(double));
    if (t == 5002)
      v.rpoint[2] = elevation;
    break;
  }
}
} // namespace

CJxString CJxAPIImpl::Conv(const char* text)
{
  if (!text)
    return CJxString();
  return CJxString(QTextCodec::codecForLocale()->toUnicode(text));
}

// The type of a group code's value; codes 1000 to 2000 are extended data
// and read as their code below 1000, but for 1004 and 1071.
int CJxAPIImpl::krt_norm_dxfcode(int code) { return NormDxfCode(code); }

int CJxAPIImpl::NormDxfCode(int code)
{
  if (code == 1071)
    return 5010;
  if (code == 1004)
    return 5022;
  int c = code;
  if (c >= 1000 && c <= 2000)
    c %= 1000;
  if (c == 340) return 5006;
  if (c >= 0 && c <= 9) return 5005;
  if (c >= 10 && c <= 19) return 5009;
  if (c >= 20 && c <= 49) return 5001;
  if (c >= 50 && c <= 59) return 5004;
  if (c >= 60 && c <= 79) return 5003;
  if (c >= 90 && c <= 99) return 5010;
  if (c >= 100 && c <= 109) return 5005;
  if (c >= 110 && c <= 139) return 5009;
  if (c >= 140 && c <= 159) return 5001;
  if (c >= 160 && c <= 179) return 5003;
  if (c >= 210 && c <= 239) return 5009;
  if (c >= 270 && c <= 299) return 5003;
  if (c >= 300 && c <= 309) return 5005;
  if (c >= 310 && c <= 319) return 5022;
  if (c >= 320 && c <= 369) return 5006;
  if (c >= 370 && c <= 389) return 5003;
  if (c >= 390 && c <= 399) return 5006;
  if (c >= 400 && c <= 409) return 5003;
  if (c >= 410 && c <= 419) return 5005;
  if (c >= 420 && c <= 427) return 5010;
  if (c >= 430 && c <= 437) return 5005;
  if (c >= 440 && c <= 447) return 5010;
  if (c >= 450 && c <= 459) return 5010;
  if (c >= 460 && c <= 469) return 5001;
  if (c >= 470 && c <= 479) return 5005;
  if (c >= 900 && c <= 909) return 5005;
  if (c >= 910 && c <= 919) return 5009;
  if (c >= 920 && c <= 949) return 5001;
  if (c >= 960 && c <= 979) return 5003;
  if (c >= 999 && c <= 1000) return 5005;
  if (c == -1 || c == -2) return 5006;
  if (c == -4 || c == -5 || c == -10) return 5005;
  return c;
}

// --- builder items

int CJxAPIImpl::krti_resbuf_addW(resbuf_iW** chain, int code, const void* value, int length)
{
  ResetVUDUZEZ();
  if (!chain)
    return -1;
  JxResBufGroup* group;
  if (*chain) {
    group = (*chain)->group;
    ++group->count;
  } else {
    group = static_cast<JxResBufGroup*>(odrxAlloc(sizeof(JxResBufGroup)));
    if (!group)
      return -1;
    group->count = 1;
    group->first = group->last = nullptr;
  }
  resbuf_iW* item = static_cast<resbuf_iW*>(odrxAlloc(sizeof(resbuf_iW)));
  if (!item) {
    if (--group->count == 0)
      odrxFree(group);
    return -1;
  }
  std::memset(item, 0, sizeof(*item));
  item->group = group;
  if (group->first)
    static_cast<resbuf_iW*>(group->last)->item.rbnext = &item->item;
  else
    group->first = item;
  group->last = item;
  item->item.restype = short(code);
  if (!*chain)
    *chain = item;

  const int t = krt_norm_dxfcode(code);
  krt_u_valW& v = item->item.resval;
  if (isStringType(t) || t == 0 || t == -4 || t == -5) {
    const wchar_t* s = static_cast<const wchar_t*>(value);
    if (s) {
      const size_t n = std::wcslen(s);
      wchar_t* copy = krt_strmallocW(int(n));
      if (!copy)
        return -1;
      std::wmemcpy(copy, s, n + 1);
      v.rstring = copy;
    }
  } else if (t == 5022) {
    const short n = short(length);
    char* bytes = static_cast<char*>(krt_malloc(unsigned(n > 0 ? n : 0) + 1));
    if (!bytes)
      return -1;
    if (n > 0 && value)
      std::memcpy(bytes, value, size_t(n));
    bytes[n > 0 ? n : 0] = 0;
    v.rbinary.clen = n > 0 ? n : 0;
    v.rbinary.buf = bytes;
  } else if (value || t == 5002) {
    fillPlain(v, t, value ? value : kZeroValue, activeElevation());
  }
  return 0;
}

int CJxAPIImpl::krti_resbuf_addA(resbuf_iA** chain, int code, const void* value, int length)
{
  ResetVUDUZEZ();
  if (!chain)
    return -1;
  JxResBufGroup* group;
  bool fresh = false;
  if (*chain) {
    group = groupOf(*chain);
    ++group->count;
  } else {
    group = static_cast<JxResBufGroup*>(odrxAlloc(sizeof(JxResBufGroup)));
    if (!group)
      return -1;
    group->count = 1;
    group->first = group->last = nullptr;
    fresh = true;
  }
  resbuf_iA* item = static_cast<resbuf_iA*>(odrxAlloc(sizeof(resbuf_iA)));
  if (!item) {
    if (fresh)
      odrxFree(group);
    else
      --group->count;
    return -1;
  }
  std::memset(item, 0, sizeof(*item));
  setGroupOf(item, group);
  if (group->first)
    static_cast<resbuf_iA*>(group->last)->item.rbnext = &item->item;
  else
    group->first = item;
  group->last = item;
  item->item.restype = short(code);
  if (!*chain)
    *chain = item;

  const int t = krt_norm_dxfcode(code);
  krt_u_valA& v = item->item.resval;
  if (isStringType(t) || t == 0 || t == -4 || t == -5) {
    const char* s = static_cast<const char*>(value);
    if (s) {
      const size_t n = std::strlen(s);
      char* copy = krt_strmallocA(int(n));
      if (!copy)
        return -1;
      std::memcpy(copy, s, n + 1);
      v.rstring = copy;
    }
  } else if (t == 5022) {
    const short n = short(length > 0 ? length : 0);
    char* bytes = static_cast<char*>(krt_malloc(unsigned(n) + 1));
    if (!bytes)
      return -1;
    if (n > 0 && value)
      std::memcpy(bytes, value, size_t(n));
    bytes[n] = 0;
    v.rbinary.clen = n;
    v.rbinary.buf = bytes;
  } else if (value || t == 5002) {
    // The narrow form takes the elevation of the interface's own drawing.
    krt_u_valW plain;
    std::memset(&plain, 0, sizeof(plain));
    fillPlain(plain, t, value ? value : kZeroValue, elevationOf(GetJxDatabase()));
    std::memcpy(&v, &plain, sizeof(v));
  }
  return 0;
}

int CJxAPIImpl::krti_resbuf_freeW(resbuf_iW* chain)
{
  ReleaseChain(chain ? &chain->item : nullptr);
  return 0;
}

void CJxAPIImpl::ReleaseChain(krt_resbufW* list)
{
  resbuf_iW* p = reinterpret_cast<resbuf_iW*>(list);
  while (p) {
    resbuf_iW* next = reinterpret_cast<resbuf_iW*>(p->item.rbnext);
    if (p->holds != 0) {
      // Kept for the cache that holds it; it must not point into what is
      // freed next.
      if (next && next->holds == 0)
        p->item.rbnext = nullptr;
      p = next;
      continue;
    }
    if (JxResBufGroup* g = p->group)
      if (--g->count <= 0)
        odrxFree(g);
    const int t = NormDxfCode(p->item.restype);
    if (isStringType(t) && p->item.resval.rstring)
      odrxFree(p->item.resval.rstring);
    else if (t == 5022 && p->item.resval.rbinary.buf)
      odrxFree(p->item.resval.rbinary.buf);
    odrxFree(p);
    p = next;
  }
}

// Freeing leaves ERRNO alone: a caller frees the list of a call that failed
// before it reads why.
int CJxAPIImpl::krti_resbuf_freeA(resbuf_iA* chain)
{
  resbuf_iA* p = chain;
  while (p) {
    resbuf_iA* next = reinterpret_cast<resbuf_iA*>(p->item.rbnext);
    if (JxResBufGroup* g = groupOf(p))
      if (--g->count <= 0)
        odrxFree(g);
    const int t = krt_norm_dxfcode(p->item.restype);
    char* s = p->item.resval.rstring;
    char* bytes = p->item.resval.rbinary.buf;
    if (isStringType(t) && s)
      krt_strfreeA(s);
    else if (t == 5022 && bytes)
      krt_free(bytes);
    odrxFree(p);
    p = next;
  }
  return 0;
}

extern "C" void krti_addrefW(krt_resbufW* chain)
{
  for (krt_resbufW* p = chain; p; p = p->rbnext)
    ++reinterpret_cast<resbuf_iW*>(p)->holds;
}

extern "C" void krti_releaseW(krt_resbufW* chain)
{
  for (krt_resbufW* p = chain; p; p = p->rbnext) {
    resbuf_iW* item = reinterpret_cast<resbuf_iW*>(p);
    if (item->holds > 0)
      --item->holds;
  }
}

// --- items and chains

krt_resbufW* CJxAPIImpl::krt_newrbW(int code)
{
  resbuf_iW* chain = nullptr;
  const short zero = 0;
  if (krti_resbuf_addW(&chain, 5003, &zero, 0) != 0) {
    if (chain)
      krti_resbuf_freeW(chain);
    return nullptr;
  }
  std::memset(&chain->item, 0, sizeof(chain->item));
  chain->item.restype = short(code);
  return &chain->item;
}

krt_resbufA* CJxAPIImpl::krt_newrbA(int code)
{
  resbuf_iA* chain = nullptr;
  const short zero = 0;
  if (krti_resbuf_addA(&chain, 5003, &zero, 0) != 0) {
    if (chain)
      krti_resbuf_freeA(chain);
    return nullptr;
  }
  std::memset(&chain->item, 0, sizeof(chain->item));
  chain->item.restype = short(code);
  return &chain->item;
}

int CJxAPIImpl::krt_relrbW(krt_resbufW* chain)
{
  krti_resbuf_freeW(reinterpret_cast<resbuf_iW*>(chain));
  return kNormal;
}

int CJxAPIImpl::krt_relrbA(krt_resbufA* chain)
{
  krti_resbuf_freeA(reinterpret_cast<resbuf_iA*>(chain));
  return kNormal;
}

int CJxAPIImpl::krt_copyresbufW(const krt_resbufW* source, krt_resbufW** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kError;
  *out = nullptr;
  if (!source)
    return kError;
  krt_resbufW* head = nullptr;
  krt_resbufW* tail = nullptr;
  for (const krt_resbufW* p = source; p; p = p->rbnext) {
    krt_resbufW* copy = krt_newrbW(p->restype);
    if (!copy) {
      krt_relrbW(head);
      return kNoMemory;
    }
    if (tail)
      tail->rbnext = copy;
    else
      head = copy;
    tail = copy;
    const int t = krt_norm_dxfcode(p->restype);
    if (isStringType(t)) {
      if (p->resval.rstring && !(copy->resval.rstring = string_duplicateW(p->resval.rstring))) {
        krt_relrbW(head);
        return kNoMemory;
      }
    } else if (t == 5007) {
      copy->resval.rlname[0] = p->resval.rlname[0];
      copy->resval.rlname[1] = p->resval.rlname[1];
    } else if (t == 5022) {
      const short n = p->resval.rbinary.clen;
      if (n > 0 && p->resval.rbinary.buf) {
        char* bytes = static_cast<char*>(krt_malloc(unsigned(n) + 1));
        if (!bytes) {
          krt_relrbW(head);
          return kNoMemory;
        }
        std::memcpy(bytes, p->resval.rbinary.buf, size_t(n));
        bytes[n] = 0;
        copy->resval.rbinary.clen = n;
        copy->resval.rbinary.buf = bytes;
      }
    } else {
      std::memcpy(&copy->resval, &p->resval, sizeof(p->resval));
    }
  }
  *out = head;
  return kNormal;
}

int CJxAPIImpl::krt_copyresbufA(const krt_resbufA* source, krt_resbufA** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kError;
  *out = nullptr;
  if (!source)
    return kError;
  krt_resbufA* head = nullptr;
  krt_resbufA* tail = nullptr;
  for (const krt_resbufA* p = source; p; p = p->rbnext) {
    krt_resbufA* copy = krt_newrbA(p->restype);
    if (!copy) {
      krt_relrbA(head);
      return kNoMemory;
    }
    if (tail)
      tail->rbnext = copy;
    else
      head = copy;
    tail = copy;
    const int t = krt_norm_dxfcode(p->restype);
    if (isStringType(t)) {
      if (p->resval.rstring && !(copy->resval.rstring = string_duplicateA(p->resval.rstring))) {
        krt_relrbA(head);
        return kNoMemory;
      }
    } else if (t == 5022) {
      const short n = p->resval.rbinary.clen;
      char* src = p->resval.rbinary.buf;
      if (n > 0 && src) {
        char* bytes = static_cast<char*>(krt_malloc(unsigned(n) + 1));
        if (!bytes) {
          krt_relrbA(head);
          return kNoMemory;
        }
        std::memcpy(bytes, src, size_t(n));
        bytes[n] = 0;
        copy->resval.rbinary.clen = n;
        copy->resval.rbinary.buf = bytes;
      }
    } else {
      std::memcpy(&copy->resval, &p->resval, sizeof(p->resval));
    }
  }
  *out = head;
  return kNormal;
}

// --- lists built from arguments

namespace {
// What krt_buildlist does with a type: reads a value of this kind, reads
// nothing, or refuses it.
enum class BuildArg { Real, Point, Int, Long, Text, Name, Chunk, None, Refused };

BuildArg buildArgOf(int t, int code)
{
  switch (t) {
  case 5001:
  case 5004:
    return BuildArg::Real;
  case 5002:
  case 5008:
  case 5009:
    return BuildArg::Point;
  case 5003:
    return BuildArg::Int;
  case 5010:
    return BuildArg::Long;
  case 5005:
  case 5020:
    return BuildArg::Text;
  case 5006:
  case 5007:
    return BuildArg::Name;
  case 5022:
    return BuildArg::Chunk;
  case 5014:
  case 5016:
  case 5017:
  case 5018:
  case 5019:
  case 5021:
  case -3:
    return BuildArg::None;
  default:
    (void)code;
    return BuildArg::Refused;
  }
}
} // namespace

// One builder for both character widths: Item is resbuf_iW or resbuf_iA.
template <class Item>
decltype(Item::item)* CJxAPIImpl::buildList(int code, va_list args)
{
  constexpr bool kWide = std::is_same<Item, resbuf_iW>::value;
  using Char = typename std::conditional<kWide, wchar_t, char>::type;
  Item* chain = nullptr;
  const auto add = [&](int c, const void* value, int length) {
    if constexpr (kWide)
      return krti_resbuf_addW(&chain, c, value, length);
    else
      return krti_resbuf_addA(&chain, c, value, length);
  };
  const auto fail = [&]() -> decltype(Item::item)* {
    if constexpr (kWide)
      krti_resbuf_freeW(chain);
    else
      krti_resbuf_freeA(chain);
    return nullptr;
  };
  ResetVUDUZEZ();
  try {
    while (code != 0) {
      const int t = krt_norm_dxfcode(code);
      if (t == 5000)
        break;
      const BuildArg kind = buildArgOf(t, code);
      if (kind == BuildArg::Refused) {
        fail();
        if (CJxDatabaseImpl* impl = dynamic_cast<CJxDatabaseImpl*>(GetJxDatabase()))
          impl->setERRNO(13);
        return nullptr;
      }
      const int appendCode = t == 5020 ? 0 : t;
      int rc = 0;
      switch (kind) {
      case BuildArg::Real: {
        const double d = va_arg(args, double);
        rc = add(appendCode, &d, 0);
        break;
      }
      case BuildArg::Point: {
        const double* p = va_arg(args, const double*);
        const double zero[3] = {0, 0, 0};
        rc = add(appendCode, p ? p : zero, 0);
        break;
      }
      case BuildArg::Int: {
        const short v = short(va_arg(args, int));
        rc = add(appendCode, &v, 0);
        break;
      }
      case BuildArg::Long: {
        const std::int32_t l = va_arg(args, int);
        rc = add(appendCode, &l, 0);
        break;
      }
      case BuildArg::Text: {
        const Char* text = va_arg(args, const Char*);
        const Char empty[1] = {0};
        Char* temp;
        if constexpr (kWide)
          temp = string_duplicateW(text ? text : empty);
        else
          temp = string_duplicateA(text ? text : empty);
        if (!temp)
          return fail();
        rc = add(appendCode, temp, 0);
        if constexpr (kWide)
          krt_strfreeW(temp);
        else
          krt_strfreeA(temp);
        break;
      }
      case BuildArg::Name: {
        const std::int64_t* n = va_arg(args, const std::int64_t*);
        const krt_name zero = {0, 0};
        rc = add(appendCode, n ? n : zero, 0);
        break;
      }
      case BuildArg::Chunk: {
        const int length = va_arg(args, int);
        const char* bytes = va_arg(args, const char*);
        const short n = short(length > 0 ? length : 0);
        char* temp = static_cast<char*>(krt_malloc(unsigned(n) + 1));
        if (!temp)
          return fail();
        if (n && bytes)
          std::memcpy(temp, bytes, size_t(n));
        temp[n] = 0;
        rc = add(appendCode, temp, n);
        krt_free(temp);
        break;
      }
      default:
        rc = add(appendCode, nullptr, 0);
        break;
      }
      if (rc != 0)
        return fail();
      JxResBufGroup* group;
      if constexpr (kWide)
        group = chain->group;
      else
        group = groupOf(chain);
      static_cast<Item*>(group->last)->item.restype = short(t == 5020 ? 0 : code);
      code = va_arg(args, int);
    }
  } catch (const OdError&) {
    return fail();
  }
  return chain ? &chain->item : nullptr;
}

krt_resbufW* CJxAPIImpl::krt_buildlistW(int code, va_list args)
{
  return buildList<resbuf_iW>(code, args);
}

krt_resbufA* CJxAPIImpl::krt_buildlistA(int code, va_list args)
{
  return buildList<resbuf_iA>(code, args);
}

// --- strings and memory (the kit's allocator)

wchar_t* CJxAPIImpl::krt_strmallocW(int n)
{
  if (n < 0)
    return nullptr;
  wchar_t* s = static_cast<wchar_t*>(odrxAlloc((size_t(n) + 1) * sizeof(wchar_t)));
  if (s)
    s[0] = 0;
  return s;
}

char* CJxAPIImpl::krt_strmallocA(int n)
{
  if (n < 0)
    return nullptr;
  char* s = static_cast<char*>(odrxAlloc(size_t(n) + 1));
  if (s)
    s[0] = 0;
  return s;
}

void CJxAPIImpl::krt_strfreeW(wchar_t* s)
{
  if (s)
    odrxFree(s);
}

void CJxAPIImpl::krt_strfreeA(char* s)
{
  if (s)
    odrxFree(s);
}

void* CJxAPIImpl::krt_malloc(unsigned n) { return n ? odrxAlloc(n) : nullptr; }

void CJxAPIImpl::krt_free(void* p)
{
  if (p)
    odrxFree(p);
}

wchar_t* CJxAPIImpl::string_duplicateW(const wchar_t* s)
{
  const size_t n = s ? std::wcslen(s) : 0;
  wchar_t* copy = krt_strmallocW(int(n));
  if (copy && n)
    std::wmemcpy(copy, s, n + 1);
  return copy;
}

int CJxAPIImpl::string_duplicateW(const wchar_t* s, wchar_t** out)
{
  if (!out)
    return kError;
  *out = nullptr;
  if (!s)
    return kNormal;
  *out = string_duplicateW(s);
  return *out ? kNormal : kError;
}

char* CJxAPIImpl::string_duplicateA(const char* s)
{
  const size_t n = s ? std::strlen(s) : 0;
  char* copy = krt_strmallocA(int(n));
  if (copy && n)
    std::memcpy(copy, s, n + 1);
  return copy;
}

int CJxAPIImpl::string_duplicateA(const char* s, char** out)
{
  if (!out)
    return kError;
  *out = nullptr;
  if (!s)
    return kNormal;
  *out = string_duplicateA(s);
  return *out ? kNormal : kError;
}

wchar_t* CJxAPIImpl::create_char_arrayW(int n) { return krt_strmallocW(n); }
char* CJxAPIImpl::create_char_arrayA(int n) { return krt_strmallocA(n); }

// --- chain edits

int CJxAPIImpl::AddResBuf(krt_resbufW* chain, int code, krt_u_valW& value)
{
  if (!chain)
    return kError;
  krt_resbufW* item = krt_newrbW(code);
  if (!item)
    return kError;
  std::memcpy(&item->resval, &value, sizeof(value));
  item->rbnext = chain->rbnext;
  chain->rbnext = item;
  return kNormal;
}

int CJxAPIImpl::RemoveResBuf(krt_resbufW*& chain, int code)
{
  krt_resbufW* previous = nullptr;
  for (krt_resbufW* p = chain; p; previous = p, p = p->rbnext) {
    if (p->restype != code)
      continue;
    if (previous)
      previous->rbnext = p->rbnext;
    else
      chain = p->rbnext;
    p->rbnext = nullptr;
    krt_relrbW(p);
    break;
  }
  return kNormal;
}

int CJxAPIImpl::ReplaceDXFName(krt_resbufW* chain, const krt_name name)
{
  krt_resbufW* item = nullptr;
  const int rc = CJxAPI::GetResBuf(chain, 0, &item);
  if (rc != kNormal)
    return rc;
  krt_strfreeW(item->resval.rstring);
  item->restype = -1;
  item->resval.rlname[0] = name ? name[0] : 0;
  item->resval.rlname[1] = name ? name[1] : 0;
  return kNormal;
}

// --- writers

namespace {
// The item a writer has just appended to its slot.
resbuf_iW* lastOf(resbuf_iW* chain) { return chain ? static_cast<resbuf_iW*>(chain->group->last) : nullptr; }
} // namespace

int CJxAPIImpl::WriteStringW(int code, const wchar_t* text, resbuf_iW** out)
{
  if (G_ERROR || !out)
    return -1;
  *out = nullptr;
  if (krti_resbuf_addW(out, 5005, text ? text : L"", 0) != 0 || !*out)
    return -1;
  (*out)->item.restype = short(code);
  return 0;
}

int CJxAPIImpl::WriteStringMW(int, const wchar_t* text, resbuf_iW** out)
{
  if (G_ERROR || !out)
    return -1;
  *out = nullptr;
  if (!text)
    return krti_resbuf_addW(out, 5005, L"", 0) == 0 ? 0 : -1;
  const std::wstring s(text);
  const size_t kPiece = 250;
  for (size_t at = 0; at < s.size();) {
    const size_t n = std::min(kPiece, s.size() - at);
    const std::wstring piece = s.substr(at, n);
    if (krti_resbuf_addW(out, 5005, piece.c_str(), 0) != 0)
      return -1;
    at += n;
    lastOf(*out)->item.restype = short(at < s.size() ? 3 : 1);
  }
  return 0;
}

int CJxAPIImpl::WriteChunkW(int code, const char* bytes, int length, resbuf_iW** out)
{
  if (G_ERROR || !out)
    return -1;
  *out = nullptr;
  const char zero = 0;
  const int rc = bytes ? krti_resbuf_addW(out, 5022, bytes, length) : krti_resbuf_addW(out, 5022, &zero, 1);
  if (rc != 0 || !*out) {
    G_ERROR = 1;
    return -1;
  }
  (*out)->item.restype = short(code);
  return 0;
}

namespace {
template <class F> int writeOne(resbuf_iW** out, int code, F append)
{
  if (G_ERROR || !out)
    return -1;
  *out = nullptr;
  if (append() != 0 || !*out) {
    G_ERROR = 1;
    return -1;
  }
  (*out)->item.restype = short(code);
  return 0;
}
} // namespace

int CJxAPIImpl::WriteIntW(int code, int value, resbuf_iW** out)
{
  const short v = short(value);
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, 5003, &v, 0); });
}

int CJxAPIImpl::WriteLongW(int code, int value, resbuf_iW** out)
{
  const std::int32_t v = value;
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, 5010, &v, 0); });
}

int CJxAPIImpl::WriteDoubleW(int code, double value, resbuf_iW** out)
{
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, 5001, &value, 0); });
}

int CJxAPIImpl::WritePointW(int code, double x, double y, double z, resbuf_iW** out)
{
  const double p[3] = {x, y, z};
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, 5009, p, 0); });
}

int CJxAPIImpl::WriteEnameW(int code, const krt_name name, resbuf_iW** out)
{
  const krt_name zero = {0, 0};
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, 5006, name ? name : zero, 0); });
}

int CJxAPIImpl::WriteRestype(int code, resbuf_iW** out)
{
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, 5000, nullptr, 0); });
}
