/*
 * Turns LISP values into result-buffer chains and chains back into values. Reading moves a cursor
 * along the chain, and ParseValue leaves it after whatever it consumed. Writing appends to a
 * Builder, which owns the items until take() hands the chain to the caller, so a LISP error thrown
 * halfway frees the partial chain. ItemValue and SetItem serve both entity lists and plain values:
 * they choose the union member from the type code, asking the host to reduce a DXF code to one
 * first. ToKit stands apart and builds kit buffers instead of host items.
 */
#include "CJxLispChains.h"
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include <CJxAPI.h>
#include <OdDbObjectId.h>
#include <cstring>
#include <cwchar>

namespace {
// Range alone separates the two kinds of code: whatever falls outside it is treated as a DXF group
// code and goes through krt_norm_dxfcode.
bool isTypeCode(int code) { return code >= kRtNone && code <= kRtString2; }

std::wstring hexOf(const char* bytes, int length)
{
  static const wchar_t digits[] = L"0123456789ABCDEF";
  std::wstring s;
  for (int i = 0; i < length; ++i) {
    // The unsigned cast matters where char is signed: byte 0xF0 would otherwise be -16, and
    // shifting it would index before the digits. Byte 0x3C gives digits[3] and digits[12], "3C".
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

bool bytesOf(const std::wstring& hex, std::string& out)
{
  // Two digits make one byte, so an odd length is refused, while an empty string succeeds with no
  // bytes.
  if (hex.size() % 2)
    return false;
  auto nibble = [](wchar_t c) {
    return c >= L'0' && c <= L'9' ? int(c - L'0') : c >= L'A' && c <= L'F' ? int(c - L'A' + 10)
         : c >= L'a' && c <= L'f' ? int(c - L'a' + 10) : -1;
  };
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0)
      return false;
    // "3C" gives 3 * 16 + 12 = 60. Either letter case is accepted, though hexOf writes upper case
    // only.
    out += char(hi * 16 + lo);
  }
  return true;
}

LVal nameValue(LType type, const krt_name words)
{
  const std::int64_t w[2] = {words[0], words[1]};
  return type == LType::Ename ? LVal::ename(w) : LVal::pickset(w);
}
} // namespace

// Appends host items; frees what it made unless the chain is taken. An
// item the host cannot make is a LISP error.
class CJxLispChains::Builder {
public:
  Builder(CJxLispInterpreter& lisp, CJxAPI& api) : m_lisp(lisp), m_chain(&api) {}
  krt_resbufW* add(int code)
  {
    krt_resbufW* item = m_chain.add(code);
    // Error throws, so callers may use the returned item without testing it for null.
    if (!item)
      m_lisp.Error(L"the host interface gave no result buffer");
    return item;
  }
  krt_resbufW* take() { return m_chain.release(); }

private:
  CJxLispInterpreter& m_lisp;
  JxResBufChain<krt_resbufW> m_chain;
};

// RequireHost throws when no drawing is attached, so constructing this object is itself the check
// and the other methods can use m_api freely.
CJxLispChains::CJxLispChains(CJxLispInterpreter& lisp) : m_lisp(lisp), m_api(lisp.RequireHost()) {}

LVal CJxLispChains::ItemValue(const krt_resbufW* item)
{
  const int type = isTypeCode(item->restype) ? item->restype : m_api.krt_norm_dxfcode(item->restype);
  const krt_u_valW& v = item->resval;
  switch (type) {
  case kRtString:
  case kRtDxf0:
  case kRtString2:
    return LVal::string(v.rstring ? std::wstring(v.rstring) : std::wstring());
  case kRtReal:
  case kRtAngle:
  case kRtOrientation:
    return LVal::real(v.rreal);
  case kRtShort:
    return LVal::integer(v.rint);
  case kRtLong:
    return LVal::integer(v.rlong);
  case kRtPoint2d:
    return jxLispPointValue(v.rpoint, 2);
  case kRtPoint3d:
    return jxLispPointValue(v.rpoint, 3);
  case kRtEntName:
    return nameValue(LType::Ename, v.rlname);
  case kRtPickSet:
    return nameValue(LType::Pickset, v.rlname);
  case kRtBinary:
    // A missing buffer or a length that is not positive reads as an empty string.
    return LVal::string(v.rbinary.buf && v.rbinary.clen > 0 ? hexOf(v.rbinary.buf, v.rbinary.clen) : std::wstring());
  case kRtTrue:
    return m_lisp.T();
  // An item of an unhandled type reads as nil instead of raising an error, so the rest of the
  // chain can still be read.
  default:
    return LVal();
  }
}

// (code . value), or (code x y z) for a point.
LVal CJxLispChains::Pair(const krt_resbufW* item)
{
  // The code kept is the item's own, not the normalised type that ItemValue works from.
  return LVal::cons(LVal::integer(item->restype), ItemValue(item));
}

LVal CJxLispChains::FromEntityList(const krt_resbufW* chain)
{
  LListBuilder list;
  const krt_resbufW* p = chain;
  // Ordinary groups run up to the first -3 item; everything after it is taken as extended data.
  for (; p && p->restype != -3; p = p->rbnext)
    list.add(Pair(p));
  if (p) {
    // Extended data: one list per application, headed by its name.
    LListBuilder groups;
    LListBuilder group;
    bool open = false;
    for (p = p->rbnext; p; p = p->rbnext) {
      // Each 1001 item closes the group before it and opens the next. Items 1001 "A", 1000 "x",
      // 1001 "B" become ("A" (1000 . "x")) and ("B").
      if (p->restype == 1001) {
        if (open)
          groups.add(group.take());
        group.add(LVal::string(p->resval.rstring ? p->resval.rstring : L""));
        open = true;
      } else if (open) {
        group.add(Pair(p));
      } else {
        // Before the first 1001 there is no application list to join, so the pair goes directly
        // under -3.
        groups.add(Pair(p));
      }
    }
    // No later 1001 closes the last group, so it is added here.
    if (open)
      groups.add(group.take());
    list.add(LVal::cons(LVal::integer(-3), groups.take()));
  }
  return list.take();
}

// Reads one value, nested lists included, and leaves p at the first item after it. p must not be
// null on entry, and at least one item is always consumed.
LVal CJxLispChains::ParseValue(const krt_resbufW*& p)
{
  m_lisp.CheckStack();
  const krt_resbufW* item = p;
  p = p->rbnext;
  switch (item->restype) {
  case kRtListBegin: {
    LListBuilder list;
    // The end of the chain also ends the list, so a chain without its closing item yields the
    // elements read so far.
    while (p) {
      if (p->restype == kRtListEnd) {
        p = p->rbnext;
        break;
      }
      // The items begin, 1, dot, 2, end give (1 . 2). A dot directly before the end item adds no
      // tail, and the end item is skipped only if it comes next.
      if (p->restype == kRtDotEnd) {
        p = p->rbnext;
        if (p && p->restype != kRtListEnd)
          list.setTail(ParseValue(p));
        if (p && p->restype == kRtListEnd)
          p = p->rbnext;
        break;
      }
      list.add(ParseValue(p));
    }
    return list.take();
  }
  case kRtNone:
  // An end or dot item met where a value is expected counts as nil, which keeps the cursor moving.
  case kRtListEnd:
  case kRtDotEnd:
  case kRtNil:
    return LVal();
  case kRtVoid:
    return m_lisp.Void();
  default:
    // A group code inside a plain value keeps its code, as a (code . value) pair.
    if (!isTypeCode(item->restype))
      return Pair(item);
    return ItemValue(item);
  }
}

std::vector<LVal> CJxLispChains::ValuesOf(const krt_resbufW* chain)
{
  std::vector<LVal> values;
  // The loop has no step of its own: ParseValue advances p, and that is what ends it.
  for (const krt_resbufW* p = chain; p;)
    values.push_back(ParseValue(p));
  return values;
}

LVal CJxLispChains::FromValues(const krt_resbufW* chain)
{
  if (!chain)
    return LVal();
  // The first item alone decides how the whole chain is read.
  if (!isTypeCode(chain->restype))
    return FromEntityList(chain);
  std::vector<LVal> values = ValuesOf(chain);
  // A single value is returned bare: the items begin, 1, 2, end give (1 2), not ((1 2)).
  if (values.size() == 1)
    return values[0];
  LListBuilder list;
  for (LVal& v : values)
    list.add(std::move(v));
  return list.take();
}

// Fills only the value, never restype, and goes by the code passed in, which may differ from the
// item's. On false nothing has been stored; ToEntityList turns that into a LISP error.
bool CJxLispChains::SetItem(krt_resbufW* item, int code, const LVal& value)
{
  const int type = isTypeCode(code) ? code : m_api.krt_norm_dxfcode(code);
  krt_u_valW& v = item->resval;
  switch (type) {
  case kRtString:
  case kRtString2: {
    if (!value.isString())
      return false;
    const std::wstring& s = value.asString();
    // The text is copied into the host's memory because whoever receives the chain frees it
    // through the host.
    wchar_t* copy = m_api.krt_strmallocW(int(s.size()));
    if (!copy)
      m_lisp.Error(L"insufficient memory");
    std::wmemcpy(copy, s.c_str(), s.size() + 1);
    v.rstring = copy;
    return true;
  }
  case kRtReal:
  case kRtAngle:
  case kRtOrientation:
    if (!value.isNumber())
      return false;
    v.rreal = value.asNumber();
    return true;
  case kRtShort:
    if (!value.isInt())
      return false;
    v.rint = short(value.asInt());
    return true;
  case kRtLong:
    if (!value.isInt())
      return false;
    v.rlong = value.asInt();
    return true;
  case kRtPoint2d:
  case kRtPoint3d: {
    double p[3];
    if (!jxLispIsPoint(value, p))
      return false;
    v.rpoint[0] = p[0];
    v.rpoint[1] = p[1];
    v.rpoint[2] = p[2];
    return true;
  }
  case kRtEntName:
  case kRtPickSet: {
    if (!value.is(type == kRtEntName ? LType::Ename : LType::Pickset))
      return false;
    const LName* n = static_cast<const LName*>(value.obj());
    v.rlname[0] = n->words[0];
    v.rlname[1] = n->words[1];
    return true;
  }
  case kRtBinary: {
    std::string bytes;
    // The length is stored in a short, so 32767 bytes, or 65534 hexadecimal digits, is the most
    // one item can take.
    if (!value.isString() || !bytesOf(value.asString(), bytes) || bytes.size() > 32767)
      return false;
    char* block = static_cast<char*>(m_api.krt_malloc(unsigned(bytes.size() + 1)));
    if (!block)
      m_lisp.Error(L"insufficient memory");
    std::memcpy(block, bytes.data(), bytes.size());
    // The closing zero is extra room that clen does not count.
    block[bytes.size()] = 0;
    v.rbinary.clen = short(bytes.size());
    v.rbinary.buf = block;
    return true;
  }
  default:
    return false;
  }
}

krt_resbufW* CJxLispChains::ToEntityList(const LVal& list)
{
  Builder b(m_lisp, m_api);
  auto badGroup = [this](const LVal& e) { m_lisp.Error(L"bad DXF group: " + CJxLispPrinter::prin1(e)); };
  auto emitPair = [&](const LVal& e) {
    // The code has to fit 16 bits. isInt is tested before asInt because the head of the pair may
    // be any value.
    if (!e.isCons() || !e.car().isInt() || e.car().asInt() < -32768 || e.car().asInt() > 32767)
      badGroup(e);
    const int code = e.car().asInt();
    if (!SetItem(b.add(code), code, e.cdr()))
      badGroup(e);
  };
  jxLispListArg(m_lisp, list);
  for (const LVal* p = &list; p->isCons(); p = &p->cdr()) {
    const LVal& e = p->car();
    if (e.isCons() && e.car().isInt() && e.car().asInt() == -3) {
      b.add(-3);
      // (-3 ("APP" (1000 . "x"))) becomes three items in a row: -3, 1001 "APP" and 1000 "x". The
      // nesting is not marked, and FromEntityList rebuilds it from the 1001 items.
      for (const LVal* g = &e.cdr(); g->isCons(); g = &g->cdr()) {
        const LVal& group = g->car();
        if (!group.isCons() || !group.car().isString())
          badGroup(e);
        SetItem(b.add(1001), 1001, group.car());
        for (const LVal* q = &group.cdr(); q->isCons(); q = &q->cdr())
          emitPair(q->car());
      }
      continue;
    }
    emitPair(e);
  }
  return b.take();
}

void CJxLispChains::EmitValue(Builder& b, const LVal& v)
{
  m_lisp.CheckStack();
  if (v.isNil()) {
    b.add(kRtNil);
    return;
  }
  if (v.isInt()) {
    const std::int32_t i = v.asInt();
    krt_resbufW* item = b.add(i >= -32768 && i <= 32767 ? kRtShort : kRtLong);
    if (item->restype == kRtShort)
      item->resval.rint = short(i);
    else
      item->resval.rlong = i;
    return;
  }
  // Nil and integers were dealt with above because they have no object to take a type from.
  const LType type = v.obj()->type;
  double p[3];
  int dims = 0;
  switch (type) {
  case LType::Real:
    b.add(kRtReal)->resval.rreal = v.asReal();
    return;
  case LType::Str:
    SetItem(b.add(kRtString), kRtString, v);
    return;
  case LType::Ename:
  case LType::Pickset:
    SetItem(b.add(type == LType::Ename ? kRtEntName : kRtPickSet), type == LType::Ename ? kRtEntName : kRtPickSet, v);
    return;
  // Only T and the void symbol have items of their own. Another symbol travels as its name, so it
  // reads back as a string.
  case LType::Sym:
    if (v.asSym() == m_lisp.Symbols().t)
      b.add(kRtTrue);
    else if (v.asSym() == m_lisp.Symbols().voidSym)
      b.add(kRtVoid);
    else
      SetItem(b.add(kRtString), kRtString, LVal::string(v.asSym()->name));
    return;
  case LType::Cons:
    // (1.0 2.0) goes out as a 2D point. So does (1 2), unless integer lists are kept, when it
    // becomes begin, 1, 2, end; (1 2.5) is a point either way.
    if (jxLispIsPoint(v, p, &dims) && !(m_keepIntegerLists && integersOnly(v))) {
      SetItem(b.add(dims == 2 ? kRtPoint2d : kRtPoint3d), kRtPoint3d, v);
      return;
    }
    b.add(kRtListBegin);
    {
      const LVal* q = &v;
      for (; q->isCons(); q = &q->cdr())
        EmitValue(b, q->car());
      // q has stopped at something other than a cons, so the tail takes exactly one item, as
      // ParseValue expects after the dot.
      if (!q->isNil()) {
        b.add(kRtDotEnd);
        EmitValue(b, *q);
      }
    }
    b.add(kRtListEnd);
    return;
  default:
    // The receiver gets only the printed text and cannot recover the object from it.
    SetItem(b.add(kRtString), kRtString, LVal::string(CJxLispPrinter::prin1(v)));
    return;
  }
}

krt_resbufW* CJxLispChains::ToValue(const LVal& value) { return ToValues(&value, 1); }

bool CJxLispChains::integersOnly(const LVal& list)
{
  for (const LVal* q = &list; q->isCons(); q = &q->cdr())
    if (!q->car().isInt())
      return false;
  return true;
}

krt_resbufW* CJxLispChains::ToValues(const LVal* values, int n)
{
  // One builder serves all the values, so an error in a later one also frees the items of those
  // before it.
  Builder b(m_lisp, m_api);
  for (int i = 0; i < n; ++i)
    EmitValue(b, values[i]);
  return b.take();
}

krt_resbufW* CJxLispChains::ToString(int code, const std::wstring& text)
{
  Builder b(m_lisp, m_api);
  // The item carries the caller's code, but its value is always stored as a string.
  SetItem(b.add(code), kRtString, LVal::string(text));
  return b.take();
}

// Static, so it needs no instance and therefore no attached host interface. It follows EmitValue,
// but the void symbol becomes kRtNone here, and integer lists are not kept: (1 2) is a point.
OdResBufPtr CJxLispChains::ToKit(CJxLispInterpreter& lisp, const LVal& v)
{
  lisp.CheckStack();
  if (v.isNil())
    return OdResBuf::newRb(kRtNil);
  if (v.isInt()) {
    OdResBufPtr rb;
    const std::int32_t i = v.asInt();
    if (i >= -32768 && i <= 32767) {
      rb = OdResBuf::newRb(kRtShort);
      rb->setInt16(OdInt16(i));
    } else {
      rb = OdResBuf::newRb(kRtLong);
      rb->setInt32(i);
    }
    return rb;
  }
  double p[3];
  int dims = 0;
  switch (v.obj()->type) {
  case LType::Real:
    return OdResBuf::newRb(kRtReal, v.asReal());
  case LType::Str:
    return OdResBuf::newRb(kRtString, OdString(v.asString()));
  case LType::Sym:
    if (v.asSym() == lisp.Symbols().t)
      return OdResBuf::newRb(kRtTrue);
    if (v.asSym() == lisp.Symbols().voidSym)
      return OdResBuf::newRb(kRtNone);
    return OdResBuf::newRb(kRtString, OdString(v.asSym()->name));
  case LType::Ename: {
    // The entity itself, as the host hands entity names on: a caller that
    // asked for the value gets the object, not its printed name.
    const LName* n = static_cast<const LName*>(v.obj());
    const krt_name words = {n->words[0], n->words[1]};
    OdDbObjectId id;
    CJxAPI::GetObjectId(words, id);
    OdResBufPtr rb = OdResBuf::newRb(kRtEntName);
    rb->setObjectId(id);
    return rb;
  }
  case LType::Cons: {
    if (jxLispIsPoint(v, p, &dims))
      return OdResBuf::newRb(dims == 2 ? kRtPoint2d : kRtPoint3d, OdGePoint3d(p[0], p[1], p[2]));
    JxResBufChain<OdResBuf> list;
    list.add(kRtListBegin);
    const LVal* q = &v;
    // Each recursive call returns a complete chain, which is appended whole, so nested lists keep
    // their order.
    for (; q->isCons(); q = &q->cdr())
      list.append(ToKit(lisp, q->car()));
    if (!q->isNil()) {
      list.add(kRtDotEnd);
      list.append(ToKit(lisp, *q));
    }
    list.add(kRtListEnd);
    return list.release();
  }
  default:
    // Names and functions go as their printed text.
    return OdResBuf::newRb(kRtString, OdString(CJxLispPrinter::prin1(v)));
  }
}
