// Result buffers of the host interface: the type of a group code's value,
// the builder items and their group records, lists built from arguments,
// copies, strings and memory of the kit's allocator, the writers.
#include "CJxAPIImpl.h"
#include "JxResBufItems.h"
#include "CJxDatabaseImpl.h"
#include <JxResBufTwins.h>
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
const double kZeroValue[3] = {0, 0, 0};

bool isStringType(int t) { return t == kRtString || t == kRtString2; }

// What the two builder items differ in: their characters, and the narrow
// item's group record lies unaligned behind the packed item; only wide
// items are ever held.
template <class Item> struct ItemForm;

template <> struct ItemForm<resbuf_iW> {
  using Char = wchar_t;
  static constexpr bool kHeld = true;
  static JxResBufGroup* group(const resbuf_iW* item) { return item->group; }
  static void setGroup(resbuf_iW* item, JxResBufGroup* g) { item->group = g; }
};

template <> struct ItemForm<resbuf_iA> {
  using Char = char;
  static constexpr bool kHeld = false;
  static JxResBufGroup* group(const resbuf_iA* item)
  {
    JxResBufGroup* g;
    std::memcpy(&g, reinterpret_cast<const char*>(item) + offsetof(resbuf_iA, group), sizeof(g));
    return g;
  }
  static void setGroup(resbuf_iA* item, JxResBufGroup* g)
  {
    std::memcpy(reinterpret_cast<char*>(item) + offsetof(resbuf_iA, group), &g, sizeof(g));
  }
};

double elevationOf(const CJxDatabase* database) { return database ? database->getELEVATION() : 0.0; }

double activeElevation()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? elevationOf(document->GetJxDatabase()) : 0.0;
}

// The value of a builder item, read from the caller's value by type. The
// value member has the same layout in both forms but for the binary chunk.
void fillPlain(krt_u_valW& v, int t, const void* value, double elevation)
{
  switch (t) {
  case kRtReal:
    std::memcpy(&v.rreal, value, sizeof(double));
    break;
  case kRtShort:
  case kRtListBegin:
  case kRtListEnd:
    // The list brackets come with a short, as the builders give them.
    if (value)
      std::memcpy(&v.rint, value, sizeof(short));
    break;
  case kRtLong:
    std::memcpy(&v.rlong, value, sizeof(std::int32_t));
    break;
  case kRtPoint3d:
    std::memcpy(v.rpoint, value, 3 * sizeof(double));
    break;
  case kRtEntName:
  case kRtPickSet:
    std::memcpy(v.rlname, value, sizeof(krt_name));
    break;
  case kRtAngle:
    std::memcpy(&v.rreal, value, sizeof(double));
    break;
  default:
    // Points and everything with a value of three doubles; valueless types
    // come without one.
    if (value)
      std::memcpy(v.rpoint, value, 3 * sizeof(double));
    if (t == kRtPoint2d)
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
    return kRtLong;
  if (code == 1004)
    return kRtBinary;
  int c = code;
  if (c >= 1000 && c <= 2000)
    c %= 1000;
  if (c == 340) return kRtEntName;
  if (c >= 0 && c <= 9) return kRtString;
  if (c >= 10 && c <= 19) return kRtPoint3d;
  if (c >= 20 && c <= 49) return kRtReal;
  if (c >= 50 && c <= 59) return kRtAngle;
  if (c >= 60 && c <= 79) return kRtShort;
  if (c >= 90 && c <= 99) return kRtLong;
  if (c >= 100 && c <= 109) return kRtString;
  if (c >= 110 && c <= 139) return kRtPoint3d;
  if (c >= 140 && c <= 159) return kRtReal;
  if (c >= 160 && c <= 179) return kRtShort;
  if (c >= 210 && c <= 239) return kRtPoint3d;
  if (c >= 270 && c <= 299) return kRtShort;
  if (c >= 300 && c <= 309) return kRtString;
  if (c >= 310 && c <= 319) return kRtBinary;
  if (c >= 320 && c <= 369) return kRtEntName;
  if (c >= 370 && c <= 389) return kRtShort;
  if (c >= 390 && c <= 399) return kRtEntName;
  if (c >= 400 && c <= 409) return kRtShort;
  if (c >= 410 && c <= 419) return kRtString;
  if (c >= 420 && c <= 427) return kRtLong;
  if (c >= 430 && c <= 437) return kRtString;
  if (c >= 440 && c <= 447) return kRtLong;
  if (c >= 450 && c <= 459) return kRtLong;
  if (c >= 460 && c <= 469) return kRtReal;
  if (c >= 470 && c <= 479) return kRtString;
  if (c >= 900 && c <= 909) return kRtString;
  if (c >= 910 && c <= 919) return kRtPoint3d;
  if (c >= 920 && c <= 949) return kRtReal;
  if (c >= 960 && c <= 979) return kRtShort;
  if (c >= 999 && c <= 1000) return kRtString;
  if (c == -1 || c == -2) return kRtEntName;
  if (c == -4 || c == -5 || c == -10) return kRtString;
  return c;
}

// --- builder items

namespace {
// Appends one builder item of either width to the chain, sharing the group
// record of the chain's first item (krti_resbuf_add); elevation() gives the
// z of a 2D point. 0, or -1 when something could not be allocated.
template <class Item, class Elevation>
int appendItem(CJxAPIImpl& api, Item** chain, int code, const void* value, int length, Elevation elevation)
{
  using Form = ItemForm<Item>;
  api.ResetVUDUZEZ();
  if (!chain)
    return -1;
  JxResBufGroup* group;
  if (*chain) {
    group = Form::group(*chain);
    ++group->count;
  } else {
    group = static_cast<JxResBufGroup*>(odrxAlloc(sizeof(JxResBufGroup)));
    if (!group)
      return -1;
    group->count = 1;
    group->first = group->last = nullptr;
  }
  Item* item = static_cast<Item*>(odrxAlloc(sizeof(Item)));
  if (!item) {
    if (--group->count == 0)
      odrxFree(group);
    return -1;
  }
  std::memset(item, 0, sizeof(*item));
  Form::setGroup(item, group);
  if (group->first)
    static_cast<Item*>(group->last)->item.rbnext = &item->item;
  else
    group->first = item;
  group->last = item;
  item->item.restype = short(code);
  if (!*chain)
    *chain = item;

  const int t = api.krt_norm_dxfcode(code);
  auto& v = item->item.resval;
  if (isStringType(t) || t == 0 || t == -4 || t == -5) {
    if (const auto* s = static_cast<const typename Form::Char*>(value)) {
      auto* copy = JxResBufText<decltype(item->item)>(api, s);
      if (!copy)
        return -1;
      v.rstring = copy;
    }
  } else if (t == kRtBinary) {
    // The length is a 16-bit count; a negative one holds nothing.
    const short n = short(length);
    const short size = n > 0 ? n : 0;
    char* bytes = static_cast<char*>(api.krt_malloc(unsigned(size) + 1));
    if (!bytes)
      return -1;
    if (size > 0 && value)
      std::memcpy(bytes, value, size_t(size));
    bytes[size] = 0;
    v.rbinary.clen = size;
    v.rbinary.buf = bytes;
  } else if (value || t == kRtPoint2d) {
    // Filled as a wide value: both widths lay it out alike, and the packed
    // narrow value takes it byte-wise.
    krt_u_valW plain;
    std::memset(&plain, 0, sizeof(plain));
    fillPlain(plain, t, value ? value : kZeroValue, elevation());
    std::memcpy(&v, &plain, sizeof(v));
  }
  return 0;
}

// Frees builder items of either width in chain order with their strings
// and byte blocks. A held item stays, and is cut off from an item freed
// behind it so that it never points into freed memory.
template <class Item> void freeItems(Item* p)
{
  while (p) {
    Item* next = reinterpret_cast<Item*>(p->item.rbnext);
    if constexpr (ItemForm<Item>::kHeld) {
      if (p->holds != 0) {
        if (next && next->holds == 0)
          p->item.rbnext = nullptr;
        p = next;
        continue;
      }
    }
    if (JxResBufGroup* g = ItemForm<Item>::group(p))
      if (--g->count <= 0)
        odrxFree(g);
    const int t = CJxAPIImpl::NormDxfCode(p->item.restype);
    auto* s = p->item.resval.rstring;
    char* bytes = p->item.resval.rbinary.buf;
    if (isStringType(t) && s)
      odrxFree(s);
    else if (t == kRtBinary && bytes)
      odrxFree(bytes);
    odrxFree(p);
    p = next;
  }
}

// One item alone, value zeroed, with a group record of its own (krt_newrb).
template <class Item> decltype(Item::item)* newItem(CJxAPIImpl& api, int code)
{
  Item* chain = nullptr;
  const short zero = 0;
  if (appendItem(api, &chain, kRtShort, &zero, 0, [] { return 0.0; }) != 0) {
    freeItems(chain);
    return nullptr;
  }
  std::memset(&chain->item, 0, sizeof(chain->item));
  chain->item.restype = short(code);
  return &chain->item;
}

// krt_copyresbuf of either width.
template <class Buf> int copyChain(CJxAPIImpl& api, const Buf* source, Buf** out)
{
  api.ResetVUDUZEZ();
  if (!out)
    return kRtError;
  *out = nullptr;
  if (!source)
    return kRtError;
  return JxResBufCopyChain(api, source, 0, out);
}
} // namespace

int CJxAPIImpl::krti_resbuf_addW(resbuf_iW** chain, int code, const void* value, int length)
{
  return appendItem(*this, chain, code, value, length, [] { return activeElevation(); });
}

// The narrow form takes the elevation of the interface's own drawing.
int CJxAPIImpl::krti_resbuf_addA(resbuf_iA** chain, int code, const void* value, int length)
{
  return appendItem(*this, chain, code, value, length, [this] { return elevationOf(GetJxDatabase()); });
}

// Freeing leaves ERRNO alone: a caller frees the list of a call that failed
// before it reads why.
int CJxAPIImpl::krti_resbuf_freeW(resbuf_iW* chain)
{
  freeItems(chain);
  return 0;
}

int CJxAPIImpl::krti_resbuf_freeA(resbuf_iA* chain)
{
  freeItems(chain);
  return 0;
}

void CJxAPIImpl::ReleaseChain(krt_resbufW* list) { freeItems(reinterpret_cast<resbuf_iW*>(list)); }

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

krt_resbufW* CJxAPIImpl::krt_newrbW(int code) { return newItem<resbuf_iW>(*this, code); }

krt_resbufA* CJxAPIImpl::krt_newrbA(int code) { return newItem<resbuf_iA>(*this, code); }

int CJxAPIImpl::krt_relrbW(krt_resbufW* chain)
{
  krti_resbuf_freeW(reinterpret_cast<resbuf_iW*>(chain));
  return kRtNormal;
}

int CJxAPIImpl::krt_relrbA(krt_resbufA* chain)
{
  krti_resbuf_freeA(reinterpret_cast<resbuf_iA*>(chain));
  return kRtNormal;
}

int CJxAPIImpl::krt_copyresbufW(const krt_resbufW* source, krt_resbufW** out)
{
  return copyChain(*this, source, out);
}

int CJxAPIImpl::krt_copyresbufA(const krt_resbufA* source, krt_resbufA** out)
{
  return copyChain(*this, source, out);
}

// --- lists built from arguments

namespace {
// What krt_buildlist does with a type: reads a value of this kind, reads
// nothing, or refuses it.
enum class BuildArg { Real, Point, Int, Long, Text, Name, Chunk, None, Refused };

BuildArg buildArgOf(int t, int code)
{
  if (jxResBufValueless(t))
    return BuildArg::None;
  switch (t) {
  case kRtReal:
  case kRtAngle:
    return BuildArg::Real;
  case kRtPoint2d:
  case kRtOrientation:
  case kRtPoint3d:
    return BuildArg::Point;
  case kRtShort:
    return BuildArg::Int;
  case kRtLong:
    return BuildArg::Long;
  case kRtString:
  case kRtDxf0:
    return BuildArg::Text;
  case kRtEntName:
  case kRtPickSet:
    return BuildArg::Name;
  case kRtBinary:
    return BuildArg::Chunk;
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
    freeItems(chain);
    return nullptr;
  };
  ResetVUDUZEZ();
  try {
    while (code != 0) {
      const int t = krt_norm_dxfcode(code);
      if (t == kRtNone)
        break;
      const BuildArg kind = buildArgOf(t, code);
      if (kind == BuildArg::Refused) {
        fail();
        if (CJxDatabaseImpl* impl = dynamic_cast<CJxDatabaseImpl*>(GetJxDatabase()))
          impl->setERRNO(13);
        return nullptr;
      }
      const int appendCode = t == kRtDxf0 ? 0 : t;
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
        // A 16-bit count, as the item keeps it; a negative one holds nothing.
        const short count = short(length);
        const short n = count > 0 ? count : 0;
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
      static_cast<Item*>(ItemForm<Item>::group(chain)->last)->item.restype = short(t == kRtDxf0 ? 0 : code);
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

namespace {
// string_duplicate into an out slot, for either width: null stays null.
template <class Buf, class Char> int duplicateInto(CJxAPIImpl& api, const Char* s, Char** out)
{
  if (!out)
    return kRtError;
  *out = nullptr;
  if (!s)
    return kRtNormal;
  *out = JxResBufText<Buf>(api, s);
  return *out ? kRtNormal : kRtError;
}
} // namespace

// A null string is copied as an empty one.
wchar_t* CJxAPIImpl::string_duplicateW(const wchar_t* s) { return JxResBufText<krt_resbufW>(*this, s ? s : L""); }

int CJxAPIImpl::string_duplicateW(const wchar_t* s, wchar_t** out)
{
  return duplicateInto<krt_resbufW>(*this, s, out);
}

char* CJxAPIImpl::string_duplicateA(const char* s) { return JxResBufText<krt_resbufA>(*this, s ? s : ""); }

int CJxAPIImpl::string_duplicateA(const char* s, char** out) { return duplicateInto<krt_resbufA>(*this, s, out); }

wchar_t* CJxAPIImpl::create_char_arrayW(int n) { return krt_strmallocW(n); }
char* CJxAPIImpl::create_char_arrayA(int n) { return krt_strmallocA(n); }

// --- chain edits

int CJxAPIImpl::AddResBuf(krt_resbufW* chain, int code, krt_u_valW& value)
{
  if (!chain)
    return kRtError;
  krt_resbufW* item = krt_newrbW(code);
  if (!item)
    return kRtError;
  std::memcpy(&item->resval, &value, sizeof(value));
  item->rbnext = chain->rbnext;
  chain->rbnext = item;
  return kRtNormal;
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
  return kRtNormal;
}

int CJxAPIImpl::ReplaceDXFName(krt_resbufW* chain, const krt_name name)
{
  krt_resbufW* item = nullptr;
  const int rc = CJxAPI::GetResBuf(chain, 0, &item);
  if (rc != kRtNormal)
    return rc;
  krt_strfreeW(item->resval.rstring);
  item->restype = -1;
  item->resval.rlname[0] = name ? name[0] : 0;
  item->resval.rlname[1] = name ? name[1] : 0;
  return kRtNormal;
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
  if (krti_resbuf_addW(out, kRtString, text ? text : L"", 0) != 0 || !*out)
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
    return krti_resbuf_addW(out, kRtString, L"", 0) == 0 ? 0 : -1;
  const std::wstring s(text);
  const size_t kPiece = 250;
  for (size_t at = 0; at < s.size();) {
    const size_t n = std::min(kPiece, s.size() - at);
    const std::wstring piece = s.substr(at, n);
    if (krti_resbuf_addW(out, kRtString, piece.c_str(), 0) != 0)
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
  const int rc = bytes ? krti_resbuf_addW(out, kRtBinary, bytes, length) : krti_resbuf_addW(out, kRtBinary, &zero, 1);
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
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, kRtShort, &v, 0); });
}

int CJxAPIImpl::WriteLongW(int code, int value, resbuf_iW** out)
{
  const std::int32_t v = value;
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, kRtLong, &v, 0); });
}

int CJxAPIImpl::WriteDoubleW(int code, double value, resbuf_iW** out)
{
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, kRtReal, &value, 0); });
}

int CJxAPIImpl::WritePointW(int code, double x, double y, double z, resbuf_iW** out)
{
  const double p[3] = {x, y, z};
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, kRtPoint3d, p, 0); });
}

int CJxAPIImpl::WriteEnameW(int code, const krt_name name, resbuf_iW** out)
{
  const krt_name zero = {0, 0};
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, kRtEntName, name ? name : zero, 0); });
}

int CJxAPIImpl::WriteRestype(int code, resbuf_iW** out)
{
  return writeOne(out, code, [&] { return krti_resbuf_addW(out, kRtNone, nullptr, 0); });
}
