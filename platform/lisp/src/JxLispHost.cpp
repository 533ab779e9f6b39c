// The drawing functions of the language. Each reaches the drawing, the
// command line and the user only through the host C interface (CJxAPI), the
// way an add-in does, and frees every chain the host hands out.
#include "CJxLispChains.h"
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include "JxLispFiles.h"
#include <CJxAPI.h>
#include <CJxUnitsFormatter.h>
#include <cmath>

namespace {
// Room, in wide characters, of the stack buffers that take text from the host. The same constant
// goes along with the buffer in those calls, so the declared size and the promised size stay
// equal.
const int kBufferSize = 2048;

// Holds an entity name as a local that starts out as two zero words. The zeros carry meaning:
// entnextFn sends them when it has no starting entity, and entmakexFn reads them as "nothing
// made".
struct Name {
  krt_name words = {0, 0};
};

// Copies the two words into a std::int64_t array, the form LVal::ename takes.
LVal enameOf(const krt_name words)
{
  const std::int64_t w[2] = {words[0], words[1]};
  return LVal::ename(w);
}

bool isNullName(const krt_name n) { return n[0] == 0 && n[1] == 0; }

// The entity list of a chain the host handed out, which is freed.
LVal takeEntityList(CJxLispInterpreter& lisp, krt_resbufW* chain)
{
  // A null chain becomes nil here, so the callers hand in the host's result without testing it.
  if (!chain)
    return LVal();
  // The owner is set up before the conversion, so the chain outlives the reading of it and is
  // released whichever way the function is left.
  JxResBufChain<krt_resbufW> owned(lisp.Host(), chain);
  return CJxLispChains(lisp).FromEntityList(chain);
}

// (entget ename [applications]): the plain data of the entity, or, with a list of application
// names, the data krt_entgetxW gives for those names. A nil second argument counts as absent.
LVal entgetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  Name n;
  jxLispEname(lisp, a[0], n.words);
  CJxAPI& api = lisp.RequireHost();
  if (a.n < 2 || a[1].isNil())
    return takeEntityList(lisp, api.krt_entgetW(n.words, false));
  jxLispListArg(lisp, a[1]);
  std::vector<LVal> names;
  // Walks the cells through a pointer, so no list value is copied on the way; the walk stops at
  // the first thing that is not a cons.
  for (const LVal* p = &a[1]; p->isCons(); p = &p->cdr()) {
    // Called for its type check alone, the result is dropped: a name that is not a text is turned
    // down before a chain is built.
    jxLispString(lisp, p->car());
    names.push_back(p->car());
  }
  // Two chains are in play: this one is the input and belongs to this function until the return
  // expression has been evaluated, the answer belongs to takeEntityList.
  JxResBufChain<krt_resbufW> applications(&api, CJxLispChains(lisp).ToValues(names.data(), int(names.size())));
  return takeEntityList(lisp, api.krt_entgetxW(n.words, applications.head(), false));
}

// (zoomext): the active document zoomed to its extents; nil.
LVal zoomextFn(CJxLispInterpreter& lisp, LArgs&)
{
  CJxAPI& api = lisp.RequireHost();
  // Both start at -1, and the result of krt_getactvport is not looked at, so -1 is what
  // krt_zoomext receives if the host leaves the document unset.
  short document = -1, viewport = -1;
  api.krt_getactvport(&document, &viewport);
  api.krt_zoomext(document, 0);
  return LVal();
}

// (setview viewlist [vport]): the view record applied; the list, or nil.
LVal setviewFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  JxResBufChain<krt_resbufW> list(&api, CJxLispChains(lisp).ToEntityList(a[0]));
  // -1 stands for "no viewport given". The chain already has its owner at this point, so an
  // argument of the wrong type does not leave it behind.
  const int viewport = a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : -1;
  return api.krt_setviewW(list.head(), viewport) == kRtNormal ? a[0] : LVal();
}

// (entmod list): the argument itself comes back on success, not data read again from the drawing;
// nil when the host turns the change down.
LVal entmodFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  JxResBufChain<krt_resbufW> list(&api, CJxLispChains(lisp).ToEntityList(a[0]));
  return api.krt_entmodW(list.head()) == kRtNormal ? a[0] : LVal();
}

// The name of the block an ENDBLK has just defined (the host answers its
// name as the input of a keyword).
LVal definedBlock(CJxLispInterpreter& lisp)
{
  // Zeroed first, so the text is terminated even if the host writes nothing into it.
  wchar_t text[kBufferSize] = {0};
  if (lisp.RequireHost().krt_getinputW(text, kBufferSize) == kRtNormal)
    return LVal::string(text);
  return LVal();
}

// (entmake [list]): has three outcomes. A keyword code means a block definition was completed and
// its name is waiting to be fetched, a normal code gives back the list, and other codes give nil.
LVal entmakeFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  const LVal& listArg = a.opt(0);
  // An absent or nil argument is sent as a null chain, without going through the conversion.
  JxResBufChain<krt_resbufW> list(&api, listArg.isNil() ? nullptr : CJxLispChains(lisp).ToEntityList(listArg));
  const int rc = api.krt_entmakeW(list.head());
  if (rc == kRtKeyword)
    return definedBlock(lisp);
  // With no list to give back, success has to be T: returning the nil argument would look like a
  // failure to the caller.
  return rc == kRtNormal ? (listArg.isNil() ? lisp.T() : listArg) : LVal();
}

// The name of the object made; the list when the step made none (members of
// a sequence before its end).
LVal entmakexFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  const LVal& listArg = a.opt(0);
  JxResBufChain<krt_resbufW> list(&api, listArg.isNil() ? nullptr : CJxLispChains(lisp).ToEntityList(listArg));
  // Must start as zeros, since the test below tells a made object from a mere step of a sequence
  // by whether the host filled the name in.
  Name made;
  const int rc = api.krt_entmakexW(list.head(), made.words);
  if (rc == kRtKeyword)
    return definedBlock(lisp);
  if (rc != kRtNormal)
    return LVal();
  // Success with a name still zero is the case of a step that made no object; it falls through to
  // the same answer entmake gives.
  if (!isNullName(made.words))
    return enameOf(made.words);
  return listArg.isNil() ? lisp.T() : listArg;
}

// (entnext [ename]): the name that follows the given one. Without an argument, or with nil, the
// zero name goes to the host as the starting point.
LVal entnextFn(CJxLispInterpreter& lisp, LArgs& a)
{
  Name from, next;
  if (a.n > 0 && !a[0].isNil())
    jxLispEname(lisp, a[0], from.words);
  return lisp.RequireHost().krt_entnext(from.words, next.words) == kRtNormal ? enameOf(next.words) : LVal();
}

LVal entlastFn(CJxLispInterpreter& lisp, LArgs&)
{
  Name last;
  return lisp.RequireHost().krt_entlast(last.words) == kRtNormal ? enameOf(last.words) : LVal();
}

LVal entdelFn(CJxLispInterpreter& lisp, LArgs& a)
{
  Name n;
  jxLispEname(lisp, a[0], n.words);
  return lisp.RequireHost().krt_entdel(n.words) == kRtNormal ? a[0] : LVal();
}

LVal regappFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  return lisp.RequireHost().krt_regappW(name.c_str()) == kRtNormal ? a[0] : LVal();
}

// (tblnext table [rewind]): the position in the table is not kept here, the host is just told
// whether to rewind.
LVal tblnextFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& table = jxLispString(lisp, a[0]);
  // The test is for nil, not for zero: (tblnext "LAYER" 0) rewinds as well, because 0 is not nil.
  // The setnext and rewind flags of the functions below follow the same rule.
  const int rewind = a.opt(1).isNil() ? 0 : 1;
  return takeEntityList(lisp, lisp.RequireHost().krt_tblnextW(table.c_str(), rewind));
}

LVal tblsearchFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& table = jxLispString(lisp, a[0]);
  const std::wstring& name = jxLispString(lisp, a[1]);
  const int setnext = a.opt(2).isNil() ? 0 : 1;
  return takeEntityList(lisp, lisp.RequireHost().krt_tblsearchW(table.c_str(), name.c_str(), setnext));
}

LVal tblobjnameFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& table = jxLispString(lisp, a[0]);
  const std::wstring& name = jxLispString(lisp, a[1]);
  Name out;
  return lisp.RequireHost().krt_tblobjnameW(table.c_str(), name.c_str(), out.words) == kRtNormal ? enameOf(out.words)
                                                                                                : LVal();
}

LVal namedobjdictFn(CJxLispInterpreter& lisp, LArgs&)
{
  Name out;
  return lisp.RequireHost().krt_namedobjdict(out.words) == kRtNormal ? enameOf(out.words) : LVal();
}

LVal dictsearchFn(CJxLispInterpreter& lisp, LArgs& a)
{
  Name dict;
  jxLispEname(lisp, a[0], dict.words);
  const std::wstring& key = jxLispString(lisp, a[1]);
  const int setnext = a.opt(2).isNil() ? 0 : 1;
  return takeEntityList(lisp, lisp.RequireHost().krt_dictionary_searchW(dict.words, key.c_str(), setnext));
}

LVal dictnextFn(CJxLispInterpreter& lisp, LArgs& a)
{
  Name dict;
  jxLispEname(lisp, a[0], dict.words);
  const int rewind = a.opt(1).isNil() ? 0 : 1;
  return takeEntityList(lisp, lisp.RequireHost().krt_dictionary_nextW(dict.words, rewind));
}

// The value of a system variable, nil for a name the host does not know.
LVal getvarValue(CJxLispInterpreter& lisp, const std::wstring& name)
{
  CJxAPI& api = lisp.RequireHost();
  // Cleared so that the type and string tests below never read leftovers of the stack.
  krt_resbufW item{};
  if (api.krt_getvarW(name.c_str(), &item) != kRtNormal)
    return LVal();
  // The value is built before the string is released, because the conversion reads the string out
  // of item.
  LVal v = CJxLispChains(lisp).ItemValue(&item);
  // The item lives on the stack, so it is not released as a chain; just the string the host put
  // into it is given back.
  if (item.restype == kRtString && item.resval.rstring)
    api.krt_strfreeW(item.resval.rstring);
  return v;
}

LVal getvarFn(CJxLispInterpreter& lisp, LArgs& a) { return getvarValue(lisp, jxLispString(lisp, a[0])); }

// An integer variable with a stand-by value: the fallback is used both when the host does not know
// the name and when the value is not an integer.
int intVariable(CJxLispInterpreter& lisp, const wchar_t* name, int fallback)
{
  const LVal v = getvarValue(lisp, name);
  return v.isInt() ? v.asInt() : fallback;
}

// (setvar name value): the value as passed comes back on success. The two ways to fail differ:
// kRtNil gives nil quietly, other codes raise an error that quotes both arguments.
LVal setvarFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  CJxAPI& api = lisp.RequireHost();
  JxResBufChain<krt_resbufW> value(&api, CJxLispChains(lisp).ToValue(a[1]));
  const int rc = api.krt_setvarW(name.c_str(), value.head());
  if (rc == kRtNormal)
    return a[1];
  if (rc == kRtNil)
    return LVal();   // read-only: the host has said so on the command line
  lisp.Error(L"variable setting rejected: " + CJxLispPrinter::prin1(a[0]) + L" " + CJxLispPrinter::prin1(a[1]));
}

// (command arg...): the arguments as typed input; (command) alone cancels
// the running command and the LISP goes on.
LVal commandFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  std::vector<LVal> inputs;
  for (int i = 0; i < a.n; ++i) {
    // A nil argument is dropped, so (command nil) ends up with no inputs and acts just like
    // (command).
    if (a[i].isNil())
      continue;
    const LVal& v = a[i];
    double p[3];
    // A point is a list, which none of the type tests covers, so jxLispIsPoint is asked last; the
    // coordinates it writes to p are not used here.
    if (!(v.isNumber() || v.isString() || v.is(LType::Ename) || v.is(LType::Pickset) || v.isSym() ||
          jxLispIsPoint(v, p)))
      lisp.BadType(L"command input", v);
    inputs.push_back(v);
  }
  // No inputs are sent as a null chain, which is the cancel request.
  JxResBufChain<krt_resbufW> chain(&api, inputs.empty() ? nullptr
                                                       : CJxLispChains(lisp).ToValues(inputs.data(), int(inputs.size())));
  // A loop of commands takes far longer per step than one of evaluation:
  // a break is looked for before each command.
  if (!inputs.empty())
    lisp.CheckBreak();
  const int rc = api.krt_cmdW(chain.head());
  // A cancel code ends the evaluation when inputs were sent. After an empty call the cancel was
  // what the program asked for, so the code is ignored and the LISP carries on.
  if (rc == kRtCancel && !inputs.empty())
    lisp.Cancelled();
  return LVal();
}

// (initget [flags] [keywords]): the arguments are told apart by type, not by position. Both values
// go to the host in one call, so (initget "Yes No") also sends flags 0, and (initget 1) also sends
// an empty keyword text.
LVal initgetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int flags = 0;
  std::wstring keywords;
  for (int i = 0; i < a.n; ++i) {
    if (a[i].isInt())
      flags = a[i].asInt();
    else if (a[i].isString())
      keywords = a[i].asString();
    else if (!a[i].isNil())
      lisp.BadType(L"stringp", a[i]);
  }
  lisp.RequireHost().krt_initgetW(flags, keywords.c_str());
  return LVal();
}

// The optional base point and prompt of an input function, in any order.
struct InputArgs {
  // While this is false the zeros in base mean nothing; the input functions then pass a null
  // pointer to the host instead of the origin.
  bool hasBase = false;
  double base[3] = {0, 0, 0};
  std::wstring prompt;
};

// Sorts the arguments by type: a text is the prompt, a list has to be a point, nil is skipped, and
// the rest is a type error. If two arguments are of the same kind, the later one wins.
InputArgs inputArgs(CJxLispInterpreter& lisp, LArgs& a, int first = 0)
{
  InputArgs in;
  for (int i = first; i < a.n; ++i) {
    if (a[i].isString())
      in.prompt = a[i].asString();
    else if (a[i].isCons()) {
      jxLispPoint(lisp, a[i], in.base);
      in.hasBase = true;
    } else if (!a[i].isNil())
      lisp.BadType(L"stringp", a[i]);
  }
  return in;
}

// The answer of an input request: the value on kRtNormal, nil for Enter
// alone, the text entered for a keyword; a cancel ends the evaluation.
template <class F> LVal answer(CJxLispInterpreter& lisp, int rc, F value)
{
  switch (rc) {
  case kRtNormal:
    // The result is built by a callable, so the output variable of the caller is read just when
    // the host reported that it filled it.
    return value();
  case kRtKeyword: {
    // The request itself has no place for a text, so the keyword is fetched with a second call; it
    // has to come before another input request.
    wchar_t text[kBufferSize] = {0};
    if (lisp.RequireHost().krt_getinputW(text, kBufferSize) == kRtNormal)
      return LVal::string(text);
    return LVal();
  }
  case kRtCancel:
    lisp.Cancelled();
  // Enter alone shares its nil with the codes not named above, so a program cannot tell the two
  // apart from the value.
  case kRtNone:
  default:
    return LVal();
  }
}

// The shape shared by the point, distance and angle requests. The type does not say how much is
// written through the last pointer: pointInput provides three doubles, realInput one. A point
// request handed to realInput would compile and write past its variable.
typedef int (CJxAPI::*PointRequest)(const double*, const wchar_t*, double*);

LVal pointInput(CJxLispInterpreter& lisp, LArgs& a, PointRequest request, bool baseRequired)
{
  const InputArgs in = inputArgs(lisp, a);
  // The argument count cannot ensure a base point: (getcorner "Corner: ") satisfies the minimum of
  // one argument with the prompt alone, and is stopped here.
  if (baseRequired && !in.hasBase)
    lisp.BadType(L"2D/3D point:", LVal());
  double out[3] = {0, 0, 0};
  const int rc = (lisp.RequireHost().*request)(in.hasBase ? in.base : nullptr, in.prompt.c_str(), out);
  // The lambda refers to the local out, which is sound because answer calls it before returning
  // and does not keep it.
  return answer(lisp, rc, [&] { return jxLispPointValue(out); });
}

LVal getpointFn(CJxLispInterpreter& lisp, LArgs& a) { return pointInput(lisp, a, &CJxAPI::krt_getpointW, false); }
LVal getcornerFn(CJxLispInterpreter& lisp, LArgs& a) { return pointInput(lisp, a, &CJxAPI::krt_getcornerW, true); }

// The counterpart of pointInput for requests that yield one number; the base point is optional for
// the three functions that use it.
LVal realInput(CJxLispInterpreter& lisp, LArgs& a, PointRequest request)
{
  const InputArgs in = inputArgs(lisp, a);
  double out = 0;
  const int rc = (lisp.RequireHost().*request)(in.hasBase ? in.base : nullptr, in.prompt.c_str(), &out);
  return answer(lisp, rc, [&] { return LVal::real(out); });
}

LVal getdistFn(CJxLispInterpreter& lisp, LArgs& a) { return realInput(lisp, a, &CJxAPI::krt_getdistW); }
LVal getangleFn(CJxLispInterpreter& lisp, LArgs& a) { return realInput(lisp, a, &CJxAPI::krt_getangleW); }
LVal getorientFn(CJxLispInterpreter& lisp, LArgs& a) { return realInput(lisp, a, &CJxAPI::krt_getorientW); }

// The prompt of an input function that takes no base point: a text, or
// nothing when absent or nil.
std::wstring promptArg(CJxLispInterpreter& lisp, LArgs& a)
{
  return a.n > 0 && !a[0].isNil() ? jxLispString(lisp, a[0]) : std::wstring();
}

LVal getintFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring prompt = promptArg(lisp, a);
  int out = 0;
  const int rc = lisp.RequireHost().krt_getintW(prompt.c_str(), &out);
  return answer(lisp, rc, [&] { return LVal::integer(out); });
}

LVal getrealFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring prompt = promptArg(lisp, a);
  double out = 0;
  const int rc = lisp.RequireHost().krt_getrealW(prompt.c_str(), &out);
  return answer(lisp, rc, [&] { return LVal::real(out); });
}

// (getstring [spaces] [prompt]): the text as entered.
LVal getstringFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int spaces = 0;
  std::wstring prompt;
  // With one argument it is the prompt, with two the first is the spaces flag: (getstring "Name:
  // ") sends 0, (getstring T "Name: ") sends 1.
  if (a.n == 1) {
    prompt = jxLispString(lisp, a[0]);
  } else if (a.n == 2) {
    spaces = a[0].isNil() ? 0 : 1;
    prompt = jxLispString(lisp, a[1]);
  }
  wchar_t text[kBufferSize] = {0};
  const int rc = lisp.RequireHost().krt_getstringW(spaces, prompt.c_str(), text, kBufferSize);
  if (rc == kRtCancel)
    lisp.Cancelled();
  // A keyword code is handled like a normal one, since the text is taken from this function's own
  // buffer; answer, by contrast, has to ask the host for it.
  return rc == kRtNormal || rc == kRtKeyword ? LVal::string(text) : LVal();
}

// (getkword [prompt]): does not go through answer, because the request writes the keyword straight
// into the buffer. Codes other than normal and cancel give nil.
LVal getkwordFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring prompt = a.n ? jxLispString(lisp, a[0]) : std::wstring();
  wchar_t text[kBufferSize] = {0};
  const int rc = lisp.RequireHost().krt_getkwordW(prompt.c_str(), text, kBufferSize);
  if (rc == kRtCancel)
    lisp.Cancelled();
  return rc == kRtNormal ? LVal::string(text) : LVal();
}

LVal alertFn(CJxLispInterpreter& lisp, LArgs& a)
{
  lisp.RequireHost().krt_alertW(jxLispString(lisp, a[0]).c_str());
  return LVal();
}

LVal wcmatchFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& s = jxLispString(lisp, a[0]);
  const std::wstring& pattern = jxLispString(lisp, a[1]);
  return lisp.Bool(lisp.RequireHost().krt_wcmatchW(s.c_str(), pattern.c_str()) == kRtNormal);
}

// The request goes to the host's menu command function: T when it served
// it, nil otherwise.
LVal menucmdFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& request = jxLispString(lisp, a[0]);
  return lisp.Bool(lisp.RequireHost().krt_menucmdW(request.c_str()) == kRtNormal);
}

// Number to text: value, mode, precision, then the buffer and its length.
typedef int (CJxAPI::*Format)(double, int, int, wchar_t*, int);

// Shared by rtos and angtos. Mode and precision are settled one by one: the argument first, then
// the drawing's variable, then the default. (rtos 1.5 nil 2) therefore takes its mode from LUNITS
// and its precision from the call.
LVal formatNumber(CJxLispInterpreter& lisp, LArgs& a, Format format, const wchar_t* unitsVar, const wchar_t* precVar,
                  int unitsDefault, int precDefault)
{
  const double value = jxLispNumber(lisp, a[0]);
  const int mode = a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : intVariable(lisp, unitsVar, unitsDefault);
  const int prec = a.n > 2 && !a[2].isNil() ? jxLispFixnum(lisp, a[2]) : intVariable(lisp, precVar, precDefault);
  // The length passed in the call below has to stay equal to this size.
  wchar_t text[512] = {0};
  if ((lisp.RequireHost().*format)(value, mode, prec, text, 512) != kRtNormal)
    return LVal();
  return LVal::string(text);
}

// The defaults 2 and 4 count just when LUNITS or LUPREC yields no integer.
LVal rtosFn(CJxLispInterpreter& lisp, LArgs& a) { return formatNumber(lisp, a, &CJxAPI::krt_rtosW, L"LUNITS", L"LUPREC", 2, 4); }
LVal angtosFn(CJxLispInterpreter& lisp, LArgs& a) { return formatNumber(lisp, a, &CJxAPI::krt_angtosW, L"AUNITS", L"AUPREC", 0, 0); }

typedef int (CJxAPI::*Parse)(const wchar_t*, int, double*);

// The mode a conversion reads its text in: the one given, else the
// drawing's units variable.
int readingMode(CJxLispInterpreter& lisp, LArgs& a, const wchar_t* unitsVar, int unitsDefault)
{
  return a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : intVariable(lisp, unitsVar, unitsDefault);
}

// Text to number through the host; a text the host cannot convert gives nil, not an error.
LVal parseNumber(CJxLispInterpreter& lisp, LArgs& a, Parse parse, int mode)
{
  const std::wstring& text = jxLispString(lisp, a[0]);
  double out = 0;
  if ((lisp.RequireHost().*parse)(text.c_str(), mode, &out) != kRtNormal)
    return LVal();
  return LVal::real(out);
}

// Engineering (3) and architectural (4) texts, as rtos writes them, carry
// feet and inch marks; the host's conversion reads marks only where the
// drawing's own units are those, so these modes are read here.
LVal distofFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const int mode = readingMode(lisp, a, L"LUNITS", 2);
  // The mode may come from the drawing as well as from the call: (distof text) with LUNITS at 4
  // takes the path below, just as (distof text 4) does, while (distof text 2) goes to the host.
  if (mode != 3 && mode != 4)
    return parseNumber(lisp, a, &CJxAPI::krt_distofW, mode);
  double out = 0;
  if (!CJxUnitsFormatter::ParseDistance(jxLispString(lisp, a[0]), out, true))
    return LVal();
  return LVal::real(out);
}
LVal angtofFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return parseNumber(lisp, a, &CJxAPI::krt_angtofW, readingMode(lisp, a, L"AUNITS", 0));
}

// (xload name [onfailure]): loads through the interpreter's hooks, not through the host interface
// as arxload does. Without hooks the load counts as failed.
LVal xloadFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& path = jxLispString(lisp, a[0]);
  if (lisp.Hooks() && lisp.Hooks()->LoadApp(path) == kRtNormal)
    return a[0];
  // The number of arguments is tested, not the value: (xload "app" nil) answers nil on failure,
  // whereas (xload "app") raises an error.
  if (a.n > 1)
    return a[1];
  // Worked out after the load has failed, to explain it in the message; it does not decide whether
  // a load is tried. An empty refusal leaves the general text.
  const std::wstring refusal = jxLispLibraryRefusal(path);
  lisp.Error(!refusal.empty() ? refusal : L"xload failed: " + CJxLispPrinter::prin1(a[0]));
}

// (xunload name [onfailure]): the counterpart of xload, with the same rule for the second
// argument.
LVal xunloadFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& path = jxLispString(lisp, a[0]);
  if (lisp.Hooks() && lisp.Hooks()->UnloadApp(path) == kRtNormal)
    return a[0];
  if (a.n > 1)
    return a[1];
  lisp.Error(L"xunload failed: " + CJxLispPrinter::prin1(a[0]));
}
// (arxload "name" [onfailure]) and (arxunload ...): through the host's
// applications manager, which lists the application for the document.
LVal arxloadFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& path = jxLispString(lisp, a[0]);
  // The name goes to the host as written, and a code other than normal is treated as failure, with
  // the same rule for the second argument as in xload.
  if (lisp.RequireHost().krt_drxloadW(path.c_str()) == kRtNormal)
    return a[0];
  if (a.n > 1)
    return a[1];
  lisp.Error(L"arxload failed: " + CJxLispPrinter::prin1(a[0]));
}

LVal arxunloadFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& path = jxLispString(lisp, a[0]);
  if (lisp.RequireHost().krt_drxunloadW(path.c_str()) == kRtNormal)
    return a[0];
  if (a.n > 1)
    return a[1];
  lisp.Error(L"arxunload failed: " + CJxLispPrinter::prin1(a[0]));
}
} // namespace

// Binds the names to the functions above. The two numbers are the least and the most arguments
// accepted. The functions lean on them: those with a minimum of one read a[0] without looking at
// a.n, so lowering a minimum calls for a check in the function too.
void jxLispAddHost(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"ENTGET", entgetFn, 1, 2);
  lisp.DefSubr(L"ENTMOD", entmodFn, 1, 1);
  lisp.DefSubr(L"ENTMAKE", entmakeFn, 0, 1);
  lisp.DefSubr(L"ENTMAKEX", entmakexFn, 0, 1);
  lisp.DefSubr(L"ENTNEXT", entnextFn, 0, 1);
  lisp.DefSubr(L"ENTLAST", entlastFn, 0, 0);
  lisp.DefSubr(L"ENTDEL", entdelFn, 1, 1);
  lisp.DefSubr(L"ZOOMEXT", zoomextFn, 0, 0);
  lisp.DefSubr(L"SETVIEW", setviewFn, 1, 2);
  lisp.DefSubr(L"REGAPP", regappFn, 1, 1);
  lisp.DefSubr(L"TBLNEXT", tblnextFn, 1, 2);
  lisp.DefSubr(L"TBLSEARCH", tblsearchFn, 2, 3);
  lisp.DefSubr(L"TBLOBJNAME", tblobjnameFn, 2, 2);
  lisp.DefSubr(L"NAMEDOBJDICT", namedobjdictFn, 0, 0);
  lisp.DefSubr(L"DICTSEARCH", dictsearchFn, 2, 3);
  lisp.DefSubr(L"DICTNEXT", dictnextFn, 1, 2);
  lisp.DefSubr(L"GETVAR", getvarFn, 1, 1);
  lisp.DefSubr(L"SETVAR", setvarFn, 2, 2);
  // -1 sets no upper limit, as a command takes as many inputs as it needs.
  lisp.DefSubr(L"COMMAND", commandFn, 0, -1);
  lisp.DefSubr(L"INITGET", initgetFn, 0, 2);
  lisp.DefSubr(L"GETPOINT", getpointFn, 0, 2);
  lisp.DefSubr(L"GETCORNER", getcornerFn, 1, 2);
  lisp.DefSubr(L"GETDIST", getdistFn, 0, 2);
  lisp.DefSubr(L"GETANGLE", getangleFn, 0, 2);
  lisp.DefSubr(L"GETORIENT", getorientFn, 0, 2);
  lisp.DefSubr(L"GETINT", getintFn, 0, 1);
  lisp.DefSubr(L"GETREAL", getrealFn, 0, 1);
  lisp.DefSubr(L"GETSTRING", getstringFn, 0, 2);
  lisp.DefSubr(L"GETKWORD", getkwordFn, 0, 1);
  lisp.DefSubr(L"ALERT", alertFn, 1, 1);
  lisp.DefSubr(L"WCMATCH", wcmatchFn, 2, 2);
  lisp.DefSubr(L"MENUCMD", menucmdFn, 1, 1);
  lisp.DefSubr(L"RTOS", rtosFn, 1, 3);
  lisp.DefSubr(L"ANGTOS", angtosFn, 1, 3);
  lisp.DefSubr(L"DISTOF", distofFn, 1, 2);
  lisp.DefSubr(L"ANGTOF", angtofFn, 1, 2);
  lisp.DefSubr(L"XLOAD", xloadFn, 1, 2);
  lisp.DefSubr(L"XUNLOAD", xunloadFn, 1, 2);
  lisp.DefSubr(L"ARXLOAD", arxloadFn, 1, 2);
  lisp.DefSubr(L"ARXUNLOAD", arxunloadFn, 1, 2);
  // PAUSE is a variable, not a function: it holds a text of one backslash, so it passes the string
  // test of commandFn and reaches the host as ordinary input.
  lisp.Intern(L"PAUSE")->value = LVal::string(L"\\");
}
