// Drawing files, colours, file search and dialog, extended-data size,
// loaded applications, support paths, preferences, plot devices and the
// host's command switches: each function one host call.
#include "CJxLispChains.h"
#include "JxLispArgs.h"
#include <CJxAPI.h>
#include <JxResBufChain.h>
#include <JxResBufCodes.h>
#include <OdEdCommand.h>
#include <cwchar>

namespace {

// Takes over a chain from the host; the functions below contain no release call of their own for
// chains and leave that to it.
typedef JxResBufChain<krt_resbufW> Chain;

// An optional text argument: empty when absent or nil.
std::wstring optText(CJxLispInterpreter& lisp, LArgs& a, int i)
{
  // Returned by value, so the caller has its own text. Anything other than nil or a string raises
  // the type error.
  return a.n > i && !a[i].isNil() ? jxLispString(lisp, a[i]) : std::wstring();
}

// The caller chooses the number that stands for an absent or nil argument.
int optInt(CJxLispInterpreter& lisp, LArgs& a, int i, int otherwise)
{
  return a.n > i && !a[i].isNil() ? jxLispFixnum(lisp, a[i]) : otherwise;
}

// The texts of a chain as a list (nil for none).
LVal strings(const krt_resbufW* chain)
{
  LListBuilder b;
  for (const krt_resbufW* p = chain; p; p = p->rbnext)
    if (p->restype == kRtString && p->resval.rstring)
      b.add(LVal::string(p->resval.rstring));
  return b.take();
}

// --- drawing files

LVal qvznewFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // LISP gives the template first and the name second, while the host call takes the name first.
  // Both may be absent and are then sent as empty texts.
  const std::wstring templ = optText(lisp, a, 0), name = optText(lisp, a, 1);
  return lisp.Bool(lisp.RequireHost().krt_qvznewW(name.c_str(), templ.c_str()) == kRtNormal);
}

LVal qvzrnewFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring templ = optText(lisp, a, 0), name = optText(lisp, a, 1);
  return lisp.Bool(lisp.RequireHost().krt_qvzrnewW(name.c_str(), templ.c_str()) == kRtNormal);
}

// The second argument goes to the host as 0 when it is missing.
LVal qvzopenFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_qvzopenW(jxLispString(lisp, a[0]).c_str(), optInt(lisp, a, 1, 0)) ==
                   kRtNormal);
}

LVal qvzropenFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_qvzropenW(jxLispString(lisp, a[0]).c_str(), optInt(lisp, a, 1, 0)) ==
                   kRtNormal);
}

LVal qvzsaveFn(CJxLispInterpreter& lisp, LArgs&) { return lisp.Bool(lisp.RequireHost().krt_qvzsave() == kRtNormal); }

LVal qvzsaveasFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_qvzsaveasW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal qvzcloseFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_qvzclose(optInt(lisp, a, 0, 0)) == kRtNormal);
}

LVal qvznamesFn(CJxLispInterpreter& lisp, LArgs&)
{
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW* out = nullptr;
  // A failure and an empty list of drawings both come out as nil.
  if (api.krt_qvznamesW(&out) != kRtNormal)
    return LVal();
  Chain names(&api, out);
  return strings(names.head());
}

// --- colours

LVal getrgbFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return LVal::integer(lisp.RequireHost().krt_getrgb(jxLispFixnum(lisp, a[0])));
}

// Absent arguments are sent as 256 and 0.
LVal getcolorindexFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int out = 0;
  if (lisp.RequireHost().krt_getcolorindex(0, optInt(lisp, a, 0, 256), optInt(lisp, a, 1, 0), &out) != kRtNormal)
    return LVal();
  return LVal::integer(out);
}

LVal getcolorrefFn(CJxLispInterpreter& lisp, LArgs& a)
{
  unsigned out = 0;
  if (lisp.RequireHost().krt_getcolorref(jxLispFixnum(lisp, a[0]), &out) != kRtNormal)
    return LVal();
  // LISP integers are signed 32-bit here, so a value with the top bit set comes back negative:
  // 4294967295 becomes -1. getcolorref's callers have to compare the bits, not the size.
  return LVal::integer(std::int32_t(out));
}

LVal getdesktopcolorFn(CJxLispInterpreter& lisp, LArgs& a)
{
  short out = 0;
  // The host takes a short, so only numbers from -32768 to 32767 arrive unchanged.
  if (lisp.RequireHost().krt_getdesktopcolor(short(jxLispFixnum(lisp, a[0])), &out) != kRtNormal)
    return LVal();
  return LVal::integer(out);
}

LVal setdesktopcolorFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_setdesktopcolor(short(jxLispFixnum(lisp, a[0])),
                                                          short(jxLispFixnum(lisp, a[1]))) == kRtNormal);
}

// --- file dialog, extended-data size, applications, translation, help

LVal getfiledFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& title = jxLispString(lisp, a[0]);
  const std::wstring& name = jxLispString(lisp, a[1]);
  const std::wstring& extension = jxLispString(lisp, a[2]);
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW result{};
  if (api.krt_getfiledW(title.c_str(), name.c_str(), extension.c_str(), jxLispFixnum(lisp, a[3]), &result) !=
        kRtNormal ||
      result.restype != kRtString || !result.resval.rstring)
    return LVal();
  // The LISP string has to be made before the host's text is freed on the next line.
  LVal path = LVal::string(result.resval.rstring);
  api.krt_strfreeW(result.resval.rstring);
  return path;
}

LVal xdsizeFn(CJxLispInterpreter& lisp, LArgs& a)
{
  jxLispListArg(lisp, a[0]);
  CJxAPI& api = lisp.RequireHost();
  // The applications' lists as the extended data of an entity list.
  const LVal data = LVal::cons(LVal::cons(LVal::integer(-3), a[0]), LVal());
  Chain list(&api, CJxLispChains(lisp).ToEntityList(data));
  int size = 0;
  // An empty chain is not sent to the host; the answer is nil.
  if (list.empty() || api.krt_xdsizeW(list.head(), &size) != kRtNormal)
    return LVal();
  return LVal::integer(size);
}

// The optional number is passed on as the kind of listing wanted, 0 when absent.
LVal loadedAppsFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW* out = nullptr;
  if (api.krt_loaded_appsW(optInt(lisp, a, 0, 0), &out) != kRtNormal)
    return LVal();
  Chain names(&api, out);
  return strings(names.head());
}

LVal translateFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::wstring out(4096, L'\0');
  if (lisp.RequireHost().krt_translateW(jxLispString(lisp, a[0]).c_str(), jxLispString(lisp, a[1]).c_str(), &out[0],
                                        4096) != kRtNormal)
    return LVal();
  // The host fills a fixed buffer; the string is cut at the terminator so that the padding does
  // not become part of the result.
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

// Help file and topic are optional and go out as empty texts. The function name comes back on
// success.
LVal setfunhelpFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  const std::wstring file = optText(lisp, a, 1), topic = optText(lisp, a, 2);
  if (lisp.RequireHost().krt_setfunhelpW(name.c_str(), file.c_str(), topic.c_str()) != kRtNormal)
    return LVal();
  return a[0];
}

// --- support paths, preferences, plot devices

LVal addSupportPathFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_add_support_pathW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal removeSupportPathFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_remove_support_pathW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal getpreferenceFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW* out = nullptr;
  if (api.krt_getpreferenceW(jxLispString(lisp, a[0]).c_str(), jxLispString(lisp, a[1]).c_str(), &out) !=
      kRtNormal)
    return LVal();
  Chain value(&api, out);
  // The value keeps the type of the first item in the chain; an empty chain gives nil.
  return value.empty() ? LVal() : CJxLispChains(lisp).ItemValue(value.head());
}

// Builds a chain of one item whose type follows the LISP value: 5 is sent as a long, 5.0 as a
// real, "5" as text. Other values, nil included, raise the type error.
LVal setpreferenceFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  const LVal& v = a[2];
  Chain value(&api);
  krt_resbufW* item = nullptr;
  if (v.isInt()) {
    if ((item = value.add(kRtLong)))
      item->resval.rlong = v.asInt();
  } else if (v.isReal()) {
    if ((item = value.add(kRtReal)))
      item->resval.rreal = v.asReal();
  } else if (v.isString()) {
    // ToString delivers a chain, not a single item, so it is appended and its head taken as the
    // item.
    value.append(CJxLispChains(lisp).ToString(kRtString, v.asString()));
    item = value.head();
  } else {
    lisp.BadType(L"stringp", v);
  }
  // Still null when no item could be made; nothing is sent then.
  if (!item)
    return LVal();
  return lisp.Bool(api.krt_setpreferenceW(jxLispString(lisp, a[0]).c_str(), jxLispString(lisp, a[1]).c_str(),
                                          value.head()) == kRtNormal);
}

LVal getprinterlistFn(CJxLispInterpreter& lisp, LArgs&)
{
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW* out = nullptr;
  const int rc = api.krt_getprinterlistW(&out);
  // Wrapped before the return code is looked at, so a chain handed out together with a failure is
  // taken over as well. The paper sizes below follow the same order.
  Chain names(&api, out);
  return rc == kRtNormal ? strings(names.head()) : LVal();
}

LVal getprinterpapersizesFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW* out = nullptr;
  const int rc = api.krt_getprinterpapersizesW(jxLispString(lisp, a[0]).c_str(), &out);
  Chain names(&api, out);
  return rc == kRtNormal ? strings(names.head()) : LVal();
}

// --- the host's commands

LVal actcmdFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_actcmdW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal delcmdFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_delcmdW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

// As a name is typed on the command line: "_NAME", a global name, gives the
// command's local name; a local name gives the global one with its "_"; a
// global name typed without "_" gives the local one.
LVal getcnameFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // The result is not used; the lookups below go through the command stack instead.
  lisp.RequireHost();
  const std::wstring name = jxLispString(lisp, a[0]);
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack || name.empty())
    return LVal();
  const OdString text(name.c_str());
  OdString found;
  // The underscore decides the direction: "_LINE" is looked up among the global names alone and
  // answers the local name, such as "LINIE".
  if (name[0] == L'_') {
    OdEdCommandPtr command = stack->lookupCmd(text, OdEdCommandStack::kGlobal);
    if (command.isNull())
      return LVal();
    found = command->localName();
  } else if (OdEdCommandPtr command = stack->lookupCmd(text, OdEdCommandStack::kLocal)) {
    const OdString global = command->globalName();
    // Adds the underscore unless the global name already starts with one, so it is not doubled.
    found = !global.isEmpty() && global[0] == L'_' ? global : OdString(L"_") + global;
  } else {
    // command was declared in the condition above and is still in scope here, null after the
    // failed local lookup; it is used again for the global one.
    command = stack->lookupCmd(text, OdEdCommandStack::kGlobal);
    if (command.isNull())
      return LVal();
    found = command->localName();
  }
  return LVal::string(found.c_str());
}

// Sends 1 when no argument is given. The host's answer is dropped and the result is nil.
LVal initdialogFn(CJxLispInterpreter& lisp, LArgs& a)
{
  lisp.RequireHost().krt_initdialog(optInt(lisp, a, 0, 1));
  return LVal();
}

} // namespace

// Optional arguments show as a gap between the two counts. The functions reach those through
// optText and optInt, which test the count, and read the required ones directly.
void jxLispAddDocuments(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"QVZNEW", qvznewFn, 0, 2);
  lisp.DefSubr(L"QVZRNEW", qvzrnewFn, 0, 2);
  lisp.DefSubr(L"QVZOPEN", qvzopenFn, 1, 2);
  lisp.DefSubr(L"QVZROPEN", qvzropenFn, 1, 2);
  lisp.DefSubr(L"QVZSAVE", qvzsaveFn, 0, 0);
  lisp.DefSubr(L"QVZSAVEAS", qvzsaveasFn, 1, 1);
  lisp.DefSubr(L"QVZCLOSE", qvzcloseFn, 0, 1);
  lisp.DefSubr(L"QVZNAMES", qvznamesFn, 0, 0);
  lisp.DefSubr(L"GETRGB", getrgbFn, 1, 1);
  lisp.DefSubr(L"GETCOLORINDEX", getcolorindexFn, 0, 2);
  lisp.DefSubr(L"GETCOLORREF", getcolorrefFn, 1, 1);
  lisp.DefSubr(L"GETDESKTOPCOLOR", getdesktopcolorFn, 1, 1);
  lisp.DefSubr(L"SETDESKTOPCOLOR", setdesktopcolorFn, 2, 2);
  lisp.DefSubr(L"GETFILED", getfiledFn, 4, 4);
  lisp.DefSubr(L"XDSIZE", xdsizeFn, 1, 1);
  lisp.DefSubr(L"LOADED_APPS", loadedAppsFn, 0, 1);
  lisp.DefSubr(L"TRANSLATE", translateFn, 2, 2);
  lisp.DefSubr(L"SETFUNHELP", setfunhelpFn, 1, 3);
  lisp.DefSubr(L"ADD_SUPPORT_PATH", addSupportPathFn, 1, 1);
  lisp.DefSubr(L"REMOVE_SUPPORT_PATH", removeSupportPathFn, 1, 1);
  lisp.DefSubr(L"GETPREFERENCE", getpreferenceFn, 2, 2);
  lisp.DefSubr(L"SETPREFERENCE", setpreferenceFn, 3, 3);
  lisp.DefSubr(L"GETPRINTERLIST", getprinterlistFn, 0, 0);
  lisp.DefSubr(L"GETPRINTERPAPERSIZES", getprinterpapersizesFn, 1, 1);
  lisp.DefSubr(L"ACTCMD", actcmdFn, 1, 1);
  lisp.DefSubr(L"DELCMD", delcmdFn, 1, 1);
  lisp.DefSubr(L"GETCNAME", getcnameFn, 1, 1);
  lisp.DefSubr(L"INITDIALOG", initdialogFn, 0, 1);
}
