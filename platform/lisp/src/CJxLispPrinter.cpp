/*
 * Turns values into text by appending to one output string that the recursion shares. The public
 * entry starts the writer at depth 0; it picks the form by type and hands reals, host names and
 * quoted strings to helpers. The readable flag passes down unchanged and affects only strings.
 */
#include "CJxLispPrinter.h"
#include <cmath>
#include <cstdio>
#include <cwchar>

std::wstring CJxLispPrinter::text(const LVal& v, bool readable)
{
  std::wstring out;
  write(out, v, readable, 0);
  return out;
}

std::wstring CJxLispPrinter::real(double v)
{
  if (std::isnan(v))
    return L"1.#QNAN";
  if (std::isinf(v))
    return v < 0 ? L"-1.#INF" : L"1.#INF";
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.6g", v);
  std::wstring s(buf);
  // Whole values come out of %.6g without a point and would read back as integers: 3 becomes
  // "3.0", and "1e+06" gets its ".0" before the exponent.
  if (s.find(L'.') == std::wstring::npos) {
    const std::size_t e = s.find(L'e');
    if (e == std::wstring::npos)
      s += L".0";
    else
      s.insert(e, L".0");
  }
  return s;
}

std::wstring CJxLispPrinter::name(const LVal& v)
{
  const LName* n = static_cast<const LName*>(v.obj());
  wchar_t buf[64];
  // A host's entity name may keep its identity in the second word.
  const std::int64_t shown = n->words[0] ? n->words[0] : n->words[1];
  if (n->type == LType::Ename)
    std::swprintf(buf, 64, L"<Entity name: %llx>", static_cast<unsigned long long>(shown));
  else
    std::swprintf(buf, 64, L"<Selection set: %llx>", static_cast<unsigned long long>(shown));
  return buf;
}

void CJxLispPrinter::writeString(std::wstring& out, const std::wstring& s)
{
  out += L'"';
  for (wchar_t c : s) {
    switch (c) {
    case L'"': out += L"\\\""; break;
    case L'\\': out += L"\\\\"; break;
    case L'\n': out += L"\\n"; break;
    case L'\r': out += L"\\r"; break;
    case L'\t': out += L"\\t"; break;
    case 27: out += L"\\e"; break;
    default:
      // Always three digits, because the reader takes up to three: code 1 before the character 7
      // gives \0017, while \17 would read as code 15.
      if (c < 32) {
        wchar_t buf[8];
        std::swprintf(buf, 8, L"\\%03o", unsigned(c));
        out += buf;
      } else {
        out += c;
      }
    }
  }
  out += L'"';
}

void CJxLispPrinter::write(std::wstring& out, const LVal& v, bool readable, int depth)
{
  // nil and integers have no object behind the handle, so both must be settled before the type is
  // read through obj().
  if (v.isNil()) {
    out += L"nil";
    return;
  }
  if (v.isInt()) {
    out += std::to_wstring(v.asInt());
    return;
  }
  LObj* o = v.obj();
  switch (o->type) {
  case LType::Real:
    out += real(v.asReal());
    return;
  case LType::Str:
    if (readable)
      writeString(out, v.asString());
    else
      out += v.asString();
    return;
  case LType::Sym:
    out += v.asSym()->name;
    return;
  case LType::Ename:
  case LType::Pickset:
    out += name(v);
    return;
  case LType::Subr:
    out += L"#<SUBR " + static_cast<LSubr*>(o)->name->name + L">";
    return;
  case LType::Usubr: {
    const LUsubr* u = static_cast<LUsubr*>(o);
    out += u->name ? L"#<USUBR " + u->name->name + L">" : std::wstring(L"#<USUBR LAMBDA>");
    return;
  }
  case LType::ExtSubr:
    out += L"#<EXRXSUBR " + static_cast<LExtSubr*>(o)->name + L">";
    return;
  case LType::File:
    out += L"#<FILE \"" + static_cast<LFile*>(o)->name + L"\">";
    return;
  case LType::Cons: {
    if (depth >= kMaxDepth) {
      out += L"(...)";
      return;
    }
    out += L'(';
    const LVal* p = &v;
    bool first = true;
    // Loops along the cdr chain and recurses only for elements, so a long list costs no stack.
    // Cells 1 and 2 with the tail 3 print as (1 2 . 3).
    while (p->isCons()) {
      if (!first)
        out += L' ';
      first = false;
      write(out, p->car(), readable, depth + 1);
      p = &p->cdr();
    }
    if (!p->isNil()) {
      out += L" . ";
      write(out, *p, readable, depth + 1);
    }
    out += L')';
    return;
  }
  case LType::Int:
    break;
  }
}
