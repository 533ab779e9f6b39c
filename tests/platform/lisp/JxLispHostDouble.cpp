/*
 * Plays the host under a LISP engine loaded from its shared library, so tests can drive the engine
 * without a real drawing. Calls from the engine work on in-memory entities, layers and variables,
 * and many of them add a line to a log that tests compare. Values cross as linked chains:
 * MakeChain builds them from test groups, GroupsOf reads them back, and the allocation functions
 * keep the counts that reveal leaks. Prompts take their replies from a queue that a test fills
 * beforehand. JxLispEngine opens the library, attaches the glue and returns the output each
 * expression adds.
 */
#include "JxLispHostDouble.h"
#include <OdKit.h>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
// Keeps the kit initialised from before the first test until after the last. The services object
// is a member so that it outlives the odUninitialize call.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override { odInitialize(&m_services); }
  void TearDown() override { odUninitialize(); }

private:
  OdStaticRxObject<OdRxSystemServices> m_services;
};
// The variable exists to make the registration run during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// The type of a group code's value, as the host interface defines it.
int normalise(int c)
{
  // This and the next test must precede the reduction below: 1071 would become 71 and give 5003,
  // and 1004 would become 4 and give 5005.
  if (c == 1071)
    return 5010;
  if (c == 1004)
    return 5022;
  // Extended-data codes share the table of the ordinary ones: 1040 becomes 40 and gives 5001, 1010
  // becomes 10 and gives 5009.
  if (c >= 1000 && c <= 2000)
    c %= 1000;
  struct Range { int lo, hi, type; };
  static const Range ranges[] = {
    {340, 340, 5006}, {0, 9, 5005}, {10, 19, 5009}, {20, 49, 5001}, {50, 59, 5004}, {60, 79, 5003},
    {90, 99, 5010}, {100, 109, 5005}, {110, 139, 5009}, {140, 159, 5001}, {160, 179, 5003},
    {210, 239, 5009}, {270, 299, 5003}, {300, 309, 5005}, {310, 319, 5022}, {320, 369, 5006},
    {370, 389, 5003}, {390, 399, 5006}, {400, 409, 5003}, {410, 419, 5005}, {420, 427, 5010},
    {430, 437, 5005}, {440, 447, 5010}, {450, 459, 5010}, {460, 469, 5001}, {470, 479, 5005},
    {900, 909, 5005}, {910, 919, 5009}, {920, 949, 5001}, {960, 979, 5003}, {999, 1000, 5005},
    {-2, -1, 5006}, {-5, -4, 5005}, {-10, -10, 5005}};
  // Both bounds are inclusive and the first matching row wins.
  for (const Range& r : ranges)
    if (c >= r.lo && c <= r.hi)
      return r.type;
  // A code outside the table stays itself. Thus -3 keeps -3 as its type, and the switches on types
  // treat it as an item without a value.
  return c;
}

// Codes from 5000 to 5023 already are types; others go through the table, so 5003 and 70 both give
// 5003.
int typeOf(int code) { return code >= 5000 && code <= 5023 ? code : normalise(code); }

std::wstring number(double v)
{
  wchar_t buf[64];
  // %g drops trailing zeros: 2.0 prints as 2, so whole reals and integers look alike in a dump.
  std::swprintf(buf, 64, L"%g", v);
  return buf;
}

std::wstring hexName(const std::int64_t n[2])
{
  wchar_t buf[64];
  // Shows the first half of the name pair in hexadecimal; 0xD0 prints as <d0>.
  std::swprintf(buf, 64, L"<%llx>", static_cast<unsigned long long>(n[0]));
  return buf;
}

void copyOut(const std::wstring& text, wchar_t* out, int size)
{
  if (!out || size < 1)
    return;
  // Keeps room for the terminator: "WALLS" into a buffer of 4 becomes "WAL".
  const std::size_t n = std::min<std::size_t>(text.size(), std::size_t(size - 1));
  std::wmemcpy(out, text.c_str(), n);
  out[n] = 0;
}

bool glob(const wchar_t* s, const wchar_t* p)
{
  // String and pattern must end together for a match.
  if (!*p)
    return !*s;
  // Tries the star as empty first, then lets it swallow one character and tries again. With W*S
  // against WALLS it takes ALL before the last S matches.
  if (*p == L'*')
    return glob(s, p + 1) || (*s && glob(s + 1, p));
  if (*s && (*p == L'?' || *p == *s))
    return glob(s + 1, p + 1);
  return false;
}

JxTestGroup text(short code, const std::wstring& s)
{
  JxTestGroup g;
  g.code = code;
  g.type = 5005;
  g.text = s;
  return g;
}

JxTestGroup integer(short code, int v)
{
  JxTestGroup g;
  g.code = code;
  // The type follows from the code, so codes 62 and 70 both give 5003.
  g.type = typeOf(code);
  g.integer = v;
  return g;
}
} // namespace

std::string jxNarrow(const std::wstring& s)
{
  std::string out;
  // One byte per character: whatever is not ASCII turns into a question mark.
  for (wchar_t c : s)
    out += c < 128 ? char(c) : '?';
  return out;
}

JxLispHostDouble::JxLispHostDouble()
{
  layers[L"0"] = {text(0, L"LAYER"), text(2, L"0"), integer(70, 0), integer(62, 7), text(6, L"CONTINUOUS")};
  layers[L"WALLS"] = {text(0, L"LAYER"), text(2, L"WALLS"), integer(70, 0), integer(62, 1), text(6, L"DASHED")};
  // The code 0 is a mere placeholder here, as krt_getvarW answers with the type instead of the
  // code.
  variables[L"CLAYER"] = text(0, L"0");
  variables[L"DWGNAME"] = text(0, L"Drawing1.dwg");
  variables[L"OSMODE"] = integer(70, 0);
  variables[L"OSMODE"].type = 5003;
  variables[L"LUPREC"] = variables[L"OSMODE"];
  variables[L"LUPREC"].integer = 4;
  variables[L"LUNITS"] = variables[L"OSMODE"];
  variables[L"LUNITS"].integer = 2;
}

JxLispHostDouble::~JxLispHostDouble() = default;

std::int64_t JxLispHostDouble::AddEntity(JxTestEntity groups)
{
  // Handles count upward, so a newer entity sorts after the older ones; krt_entlast depends on
  // that.
  const std::int64_t handle = nextHandle++;
  entities[handle] = std::move(groups);
  return handle;
}

std::wstring JxLispHostDouble::DumpGroup(const JxTestGroup& g)
{
  // A group prints as a dotted pair, such as (8 . "0"), or as a point, such as (5002 1.5 2 0).
  // Types without a value print the code alone, as in (5016).
  std::wstring s = L"(" + std::to_wstring(g.code);
  switch (g.type) {
  case 5005: s += L" . \"" + g.text + L"\""; break;
  case 5001: case 5004: case 5008: s += L" . " + number(g.point[0]); break;
  case 5003: case 5010: s += L" . " + std::to_wstring(g.integer); break;
  case 5002: case 5009: s += L" " + number(g.point[0]) + L" " + number(g.point[1]) + L" " + number(g.point[2]); break;
  case 5006: case 5007: s += L" . " + hexName(g.name); break;
  case 5022: s += L" . bytes" + std::to_wstring(g.bytes.size()); break;
  default: break;
  }
  return s + L")";
}

std::wstring JxLispHostDouble::Dump(const krt_resbufW* chain)
{
  std::wstring s;
  // A null chain has no groups and gives an empty string.
  for (const JxTestGroup& g : GroupsOf(chain))
    s += (s.empty() ? L"" : L" ") + DumpGroup(g);
  return s;
}

// Copies texts and bytes out of the chain, so the groups stay valid after it is released. The
// chain itself is left unchanged.
JxTestEntity JxLispHostDouble::GroupsOf(const krt_resbufW* chain)
{
  JxTestEntity groups;
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    JxTestGroup g;
    g.code = p->restype;
    g.type = typeOf(p->restype);
    const krt_u_valW& v = p->resval;
    switch (g.type) {
    // Both string types are folded into 5005, and a null string reads as empty text.
    case 5005: case 5023: g.type = 5005; g.text = v.rstring ? v.rstring : L""; break;
    case 5001: case 5004: case 5008: g.point[0] = v.rreal; break;
    case 5003: g.integer = v.rint; break;
    case 5010: g.integer = v.rlong; break;
    case 5002: case 5009: std::memcpy(g.point, v.rpoint, sizeof g.point); break;
    case 5006: case 5007: g.name[0] = v.rlname[0]; g.name[1] = v.rlname[1]; break;
    case 5022: g.bytes.assign(v.rbinary.buf ? v.rbinary.buf : "", std::size_t(v.rbinary.clen)); break;
    default: break;
    }
    groups.push_back(g);
  }
  return groups;
}

// The reverse of GroupsOf; the caller releases the result with krt_relrbW. The value is chosen by
// the group's type but released by its code, so the two must agree or a string would stay
// allocated.
krt_resbufW* JxLispHostDouble::MakeChain(const JxTestEntity& groups)
{
  krt_resbufW* head = nullptr;
  krt_resbufW** tail = &head;
  for (const JxTestGroup& g : groups) {
    krt_resbufW* item = krt_newrbW(g.code);
    krt_u_valW& v = item->resval;
    switch (g.type) {
    case 5005:
      v.rstring = krt_strmallocW(int(g.text.size()));
      // The extra character copied is the terminator.
      std::wmemcpy(v.rstring, g.text.c_str(), g.text.size() + 1);
      break;
    case 5001: case 5004: case 5008: v.rreal = g.point[0]; break;
    // A 5003 holds a short, so larger numbers need a group of type 5010.
    case 5003: v.rint = short(g.integer); break;
    case 5010: v.rlong = g.integer; break;
    case 5002: case 5009: std::memcpy(v.rpoint, g.point, sizeof g.point); break;
    case 5006: case 5007: v.rlname[0] = g.name[0]; v.rlname[1] = g.name[1]; break;
    case 5022:
      v.rbinary.clen = short(g.bytes.size());
      // The extra byte holds a terminator. It also keeps the size above zero, for which krt_malloc
      // would return null.
      v.rbinary.buf = static_cast<char*>(krt_malloc(unsigned(g.bytes.size() + 1)));
      std::memcpy(v.rbinary.buf, g.bytes.data(), g.bytes.size());
      v.rbinary.buf[g.bytes.size()] = 0;
      break;
    default: break;
    }
    *tail = item;
    tail = &item->rbnext;
  }
  return head;
}

krt_resbufW* JxLispHostDouble::krt_newrbW(int code)
{
  // Zeroed memory gives a null link and a null string, which krt_relrbW relies on for items whose
  // value was never set.
  krt_resbufW* item = static_cast<krt_resbufW*>(std::calloc(1, sizeof(krt_resbufW)));
  item->restype = short(code);
  ++liveItems;
  return item;
}

int JxLispHostDouble::krt_relrbW(krt_resbufW* chain)
{
  while (chain) {
    // Read before the item is freed, since the link lies inside it.
    krt_resbufW* next = chain->rbnext;
    // The type comes from the code, so a string under a group code such as 8 is freed just like
    // one under 5005.
    const int type = typeOf(chain->restype);
    if ((type == 5005 || type == 5023) && chain->resval.rstring)
      krt_strfreeW(chain->resval.rstring);
    else if (type == 5022)
      std::free(chain->resval.rbinary.buf);
    std::free(chain);
    --liveItems;
    chain = next;
  }
  return 5100;
}

wchar_t* JxLispHostDouble::krt_strmallocW(int n)
{
  ++liveStrings;
  // n counts characters without the terminator; the zeroed extra one ends the string.
  return static_cast<wchar_t*>(std::calloc(std::size_t(n) + 1, sizeof(wchar_t)));
}

void JxLispHostDouble::krt_strfreeW(wchar_t* s)
{
  // Null was never counted as allocated, so it must not lower the count.
  if (s)
    --liveStrings;
  std::free(s);
}
void* JxLispHostDouble::krt_malloc(unsigned n) { return n ? std::malloc(n) : nullptr; }

int JxLispHostDouble::krti_notify(int code, const wchar_t* text)
{
  calls.push_back(L"notify " + std::to_wstring(code) + L" " + (text ? text : L""));
  return 5100;
}

int JxLispHostDouble::krti_notify_short(int code, int value)
{
  calls.push_back(L"notify " + std::to_wstring(code) + L" " + std::to_wstring(value));
  return 5100;
}

int JxLispHostDouble::krt_regappW(const wchar_t* name)
{
  calls.push_back(std::wstring(L"regapp ") + name);
  // A name that is already registered is refused and not added twice; the attempt is in the log
  // either way.
  for (const std::wstring& r : regapps)
    if (r == name)
      return -5001;
  regapps.push_back(name);
  return 5100;
}

int JxLispHostDouble::krt_alertW(const wchar_t* text)
{
  calls.push_back(std::wstring(L"alert ") + text);
  return 5100;
}

int JxLispHostDouble::krt_cmdW(const krt_resbufW* chain)
{
  calls.push_back(L"command " + Dump(chain));
  return commandResult;
}

int JxLispHostDouble::krt_setvarW(const wchar_t* name, const krt_resbufW* value)
{
  // Logged before the checks, so a test also sees the attempts that are refused.
  calls.push_back(std::wstring(L"setvar ") + name + L" " + Dump(value));
  auto it = variables.find(name);
  // Setting does not create variables: an unknown name fails.
  if (it == variables.end() || !value)
    return -5001;
  // Stands for a read-only variable, with a message in the output and 5019 as the answer.
  if (it->first == L"DWGNAME") {
    output += std::wstring(name) + L" is read only.\n";
    return 5019;
  }
  // A non-null chain has at least one group, so front() is valid; further groups are ignored.
  JxTestGroup g = GroupsOf(value).front();
  it->second = g;
  return 5100;
}

int JxLispHostDouble::krt_getvarW(const wchar_t* name, krt_resbufW* out)
{
  auto it = variables.find(name);
  if (it == variables.end())
    return -5001;
  krt_resbufW* item = MakeChain({it->second});
  *out = *item;
  // The caller gets the value's type, not the stored code: CLAYER is stored under code 0 and comes
  // back as 5005.
  out->restype = short(it->second.type);
  out->rbnext = nullptr;
  // krt_relrbW would free the string that out now points to, so the bare item is freed and its
  // count lowered by hand.
  std::free(item);   // the value (its string) now belongs to the caller's item
  --liveItems;
  return 5100;
}

int JxLispHostDouble::krt_rtosW(double value, int mode, int precision, wchar_t* out, int size)
{
  // The mode is logged but does not change the result, which is plain decimals: 2.5 with precision
  // 2 gives 2.50.
  calls.push_back(L"rtos " + std::to_wstring(mode) + L" " + std::to_wstring(precision));
  wchar_t buf[128];
  std::swprintf(buf, 128, L"%.*f", precision, value);
  copyOut(buf, out, size);
  return 5100;
}

int JxLispHostDouble::krt_distofW(const wchar_t* text, int, double* out)
{
  wchar_t* end = nullptr;
  *out = std::wcstod(text, &end);
  // The number must fill the whole text: "12.5" passes, while "12x" and an empty text give -5001.
  return end && end != text && !*end ? 5100 : -5001;
}

int JxLispHostDouble::krt_wcmatchW(const wchar_t* string, const wchar_t* pattern)
{
  return glob(string, pattern) ? 5100 : -5001;
}

// Answers 5100 to queries ("...?") only, as a menu function does.
int JxLispHostDouble::krt_menucmdW(const wchar_t* command)
{
  calls.push_back(std::wstring(L"menucmd ") + command);
  const std::wstring request(command);
  return !request.empty() && request.back() == L'?' ? 5100 : 5000;
}

int JxLispHostDouble::krt_promptW(const wchar_t* text)
{
  static const struct {
    const wchar_t* entity;
    wchar_t shown;
  } entities[] = {{L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&amp;", L'&'}};
  // Decodes in one pass, without reading its own output again: &amp;lt; prints as &lt; and not as
  // a bare bracket. A null text prints nothing.
  for (const wchar_t* c = text; c && *c;) {
    bool decoded = false;
    for (const auto& e : entities) {
      const size_t n = std::wcslen(e.entity);
      if (std::wcsncmp(c, e.entity, n) == 0) {
        output += e.shown;
        c += n;
        decoded = true;
        break;
      }
    }
    if (!decoded)
      output += *c++;
  }
  return 5100;
}

int JxLispHostDouble::krt_norm_dxfcode(int code) { return normalise(code); }

int JxLispHostDouble::krt_entnext(const krt_name name, krt_name out)
{
  out[0] = out[1] = 0;
  // A zero name starts at the first entity. Otherwise upper_bound finds the next higher handle,
  // which works even when the given entity has been deleted.
  auto it = name[0] == 0 ? entities.begin() : entities.upper_bound(name[0]);
  if (it == entities.end())
    return -5001;
  out[0] = it->first;
  return 5100;
}

int JxLispHostDouble::krt_entlast(krt_name out)
{
  out[0] = out[1] = 0;
  if (entities.empty())
    return -5001;
  out[0] = entities.rbegin()->first;
  return 5100;
}

int JxLispHostDouble::krt_entdel(const krt_name name)
{
  calls.push_back(L"entdel " + hexName(name));
  return entities.erase(name[0]) ? 5100 : -5001;
}

krt_resbufW* JxLispHostDouble::krt_entgetW(const krt_name name, bool)
{
  calls.push_back(L"entget " + hexName(name));
  auto it = entities.find(name[0]);
  if (it == entities.end())
    return nullptr;
  // The answer opens with the entity's own name under -1, which is where krt_entmodW expects it
  // when the list comes back.
  JxTestGroup head;
  head.code = -1;
  head.type = 5006;
  head.name[0] = name[0];
  JxTestEntity groups{head};
  for (const JxTestGroup& g : it->second) {
    // Extended data starts at -3 and is left out here; krt_entgetxW is the call that returns it.
    if (g.code == -3)
      break;
    groups.push_back(g);
  }
  return MakeChain(groups);
}

krt_resbufW* JxLispHostDouble::krt_entgetxW(const krt_name name, const krt_resbufW* applications, bool)
{
  calls.push_back(L"entgetx " + hexName(name) + L" " + Dump(applications));
  auto it = entities.find(name[0]);
  if (it == entities.end())
    return nullptr;
  std::vector<std::wstring> apps;
  for (const JxTestGroup& g : GroupsOf(applications))
    apps.push_back(g.text);
  JxTestGroup head;
  head.code = -1;
  head.type = 5006;
  head.name[0] = name[0];
  JxTestEntity groups{head};
  // Groups before -3 are all kept. After it, each 1001 decides for the groups up to the next 1001:
  // with the pattern AP*, the data under APP1 stays and the data under OTHER is dropped.
  bool inXData = false, keep = false;
  for (const JxTestGroup& g : it->second) {
    if (g.code == -3) {
      inXData = true;
      // The -3 marker is kept even if no application matches.
      groups.push_back(g);
      continue;
    }
    if (inXData && g.code == 1001) {
      keep = false;
      for (const std::wstring& a : apps)
        keep = keep || glob(g.text.c_str(), a.c_str());
    }
    if (!inXData || keep)
      groups.push_back(g);
  }
  return MakeChain(groups);
}

int JxLispHostDouble::krt_entmodW(const krt_resbufW* list)
{
  calls.push_back(L"entmod " + Dump(list));
  // The list must open with the entity's name; without it there is nothing to look up.
  if (!list || list->restype != -1)
    return -5001;
  auto it = entities.find(list->resval.rlname[0]);
  if (it == entities.end())
    return -5001;
  // Replaces the stored groups as a whole, without merging, so a group missing from the list is
  // gone afterwards.
  it->second = GroupsOf(list->rbnext);
  return 5100;
}

int JxLispHostDouble::krt_entmakeW(const krt_resbufW* list)
{
  krt_name out;
  // Shares the work and the log line, so both calls appear as "entmake".
  return krt_entmakexW(list, out);
}

int JxLispHostDouble::krt_entmakexW(const krt_resbufW* list, krt_name out)
{
  calls.push_back(L"entmake " + Dump(list));
  out[0] = out[1] = 0;
  // A new entity must begin with its type under code 0, not with a name.
  if (!list || list->restype != 0)
    return -5001;
  out[0] = AddEntity(GroupsOf(list));
  return 5100;
}

krt_resbufW* JxLispHostDouble::krt_tblnextW(const wchar_t* table, int rewind)
{
  if (std::wstring(table) != L"LAYER")
    return nullptr;
  // Each table name has its own cursor, which starts at zero and lasts between calls.
  std::size_t& cursor = m_cursors[table];
  if (rewind)
    cursor = 0;
  // The cursor stays at the end, so further calls return null until one asks to rewind.
  if (cursor >= layers.size())
    return nullptr;
  auto it = layers.begin();
  std::advance(it, cursor++);
  return MakeChain(it->second);
}

krt_resbufW* JxLispHostDouble::krt_tblsearchW(const wchar_t* table, const wchar_t* name, int)
{
  calls.push_back(std::wstring(L"tblsearch ") + table + L" " + name);
  auto it = layers.find(name);
  if (std::wstring(table) != L"LAYER" || it == layers.end())
    return nullptr;
  return MakeChain(it->second);
}

int JxLispHostDouble::krt_tblobjnameW(const wchar_t* table, const wchar_t* name, krt_name out)
{
  out[0] = out[1] = 0;
  auto it = layers.find(name);
  if (std::wstring(table) != L"LAYER" || it == layers.end())
    return -5001;
  // The name is made from the layer's position: the first gets 0xA00, the next 0xA01.
  out[0] = 0xA00 + std::int64_t(std::distance(layers.begin(), it));
  return 5100;
}

JxTestAnswer JxLispHostDouble::NextAnswer(const std::wstring& call)
{
  calls.push_back(call);
  // With no answer queued the prompt reports -5002, the code for a cancelled function, so a test
  // lacking an answer does not wait for input.
  if (answers.empty())
    return jxAnswer(-5002);
  JxTestAnswer a = answers.front();
  answers.pop_front();
  // Kept for krt_getinputW, which returns the text that came with the latest answer.
  m_lastInput = a.text;
  return a;
}

int JxLispHostDouble::krt_initgetW(int flags, const wchar_t* keywords)
{
  calls.push_back(L"initget " + std::to_wstring(flags) + L" " + keywords);
  return 5100;
}

static std::wstring baseText(const double* base)
{
  // A dash marks a missing base point, so the log tells it apart from a base at the origin.
  return base ? L"(" + number(base[0]) + L" " + number(base[1]) + L" " + number(base[2]) + L")" : L"-";
}

int JxLispHostDouble::krt_getpointW(const double* base, const wchar_t* prompt, double* out)
{
  const JxTestAnswer a = NextAnswer(L"getpoint " + baseText(base) + L" " + prompt);
  // On 5000 the caller's point is left untouched; krt_getrealW treats its number the same way.
  if (a.rc != 5000)
    std::memcpy(out, a.point, 3 * sizeof(double));
  return a.rc;
}

int JxLispHostDouble::krt_getcornerW(const double* base, const wchar_t* prompt, double* out)
{
  const JxTestAnswer a = NextAnswer(L"getcorner " + baseText(base) + L" " + prompt);
  std::memcpy(out, a.point, 3 * sizeof(double));
  return a.rc;
}

int JxLispHostDouble::krt_getdistW(const double* base, const wchar_t* prompt, double* out)
{
  const JxTestAnswer a = NextAnswer(L"getdist " + baseText(base) + L" " + prompt);
  *out = a.real;
  return a.rc;
}

int JxLispHostDouble::krt_getangleW(const double* base, const wchar_t* prompt, double* out)
{
  const JxTestAnswer a = NextAnswer(L"getangle " + baseText(base) + L" " + prompt);
  *out = a.real;
  return a.rc;
}

int JxLispHostDouble::krt_getintW(const wchar_t* prompt, int* out)
{
  const JxTestAnswer a = NextAnswer(std::wstring(L"getint ") + prompt);
  *out = a.integer;
  return a.rc;
}

int JxLispHostDouble::krt_getrealW(const wchar_t* prompt, double* out)
{
  const JxTestAnswer a = NextAnswer(std::wstring(L"getreal ") + prompt);
  if (a.rc != 5000)
    *out = a.real;
  return a.rc;
}

int JxLispHostDouble::krt_getkwordW(const wchar_t* prompt, wchar_t* out, int size)
{
  const JxTestAnswer a = NextAnswer(std::wstring(L"getkword ") + prompt);
  copyOut(a.text, out, size);
  return a.rc;
}

int JxLispHostDouble::krt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* out, int size)
{
  const JxTestAnswer a = NextAnswer(L"getstring " + std::to_wstring(allowSpaces) + L" " + prompt);
  copyOut(a.text, out, size);
  return a.rc;
}

int JxLispHostDouble::krt_getinputW(wchar_t* out, int size)
{
  if (m_lastInput.empty())
    return -5001;
  copyOut(m_lastInput, out, size);
  return 5100;
}

int JxLispHostDouble::krt_usrbrk()
{
  ++polls;
  // Zero in breakAtPoll means no break. With 3, the first two polls return 0, and the third and
  // later ones return 1.
  return breakAtPoll && polls >= breakAtPoll ? 1 : 0;
}

int JxLispHostDouble::krt_namedobjdict(krt_name out)
{
  out[0] = 0xD0;
  out[1] = 0;
  return 5100;
}

krt_resbufW* JxLispHostDouble::krt_dictionary_searchW(const krt_name dictionary, const wchar_t* key, int)
{
  calls.push_back(L"dictsearch " + hexName(dictionary) + L" " + key);
  // One key in one dictionary exists: ACAD_GROUP under the name 0xD0 that krt_namedobjdict hands
  // out.
  if (dictionary[0] != 0xD0 || std::wstring(key) != L"ACAD_GROUP")
    return nullptr;
  JxTestGroup head;
  head.code = -1;
  head.type = 5006;
  head.name[0] = 0xD1;
  return MakeChain({head, text(0, L"DICTIONARY")});
}

int JxLispGlueDouble::JCCO_SetCommandState(const wchar_t* name, short state)
{
  calls.push_back(L"state " + std::wstring(name) + L" " + std::to_wstring(state));
  return 1;
}

int JxLispGlueDouble::JCCO_RegisterCmd(const wchar_t* name, short type)
{
  calls.push_back(L"register " + std::wstring(name) + L" " + std::to_wstring(type));
  return 0;
}

int JxLispGlueDouble::JCCO_UnregisterCmd(const wchar_t* name)
{
  calls.push_back(L"unregister " + std::wstring(name));
  return 0;
}

void* JxLispGlueDouble::LoadLib(const wchar_t* name) const
{
  return ::dlopen(jxNarrow(name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

JxLispEngine::JxLispEngine()
{
  m_library = ::dlopen(TS_BIN_DIR "/zodEDEROR.so", RTLD_NOW | RTLD_LOCAL);
  if (!m_library) {
    // ADD_FAILURE lets the constructor go on to its own return; the fatal ASSERT macros cannot be
    // used in a constructor.
    ADD_FAILURE() << "the engine library does not open: " << ::dlerror();
    return;
  }
  auto create = reinterpret_cast<JxCreateJxLISPFunc>(::dlsym(m_library, "CreateJxLISP"));
  if (!create) {
    ADD_FAILURE() << "no CreateJxLISP";
    return;
  }
  lisp = create();
  // Set before Attach, so the glue already knows its engine when the engine starts calling it.
  glue.engine = lisp;
  lisp->Attach(&glue);
}

JxLispEngine::~JxLispEngine()
{
  if (lisp) {
    // The order matters: the engine shuts down while host and glue still exist, the library that
    // created it deletes it, and the library is closed last because it holds that code.
    lisp->Uninitialize();
    auto release = reinterpret_cast<JxDeleteJxLISPFunc>(::dlsym(m_library, "DeleteJxLISP"));
    release(lisp);
  }
  if (m_library)
    ::dlclose(m_library);
}

std::wstring JxLispEngine::Run(const std::wstring& expression)
{
  // Remembers where the output ends now, so the result holds just the text this expression adds
  // and earlier output stays in the host.
  const std::size_t before = host.output.size();
  OdResBufPtr result = OdResBuf::newRb(5000);
  lisp->Evaluate(CJxString(expression), result, false);
  // A null result is recorded as 0.
  lastResult = result.isNull() ? 0 : result->restype();
  return host.output.substr(before);
}

// Hands back the resulting buffer itself, where Run returns printed text. It starts from a null
// buffer and passes true as the last argument of Evaluate.
OdResBufPtr JxLispEngine::Value(const std::wstring& expression)
{
  OdResBufPtr result;
  lisp->Evaluate(CJxString(expression), result, true);
  lastResult = result.isNull() ? 0 : result->restype();
  return result;
}
