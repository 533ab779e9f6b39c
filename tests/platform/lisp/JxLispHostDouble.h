#pragma once
// A recording stand-in for the host C interface and the LISP kernel glue,
// and the engine opened from its library the way the application opens it.
//
// The host keeps a small drawing of its own (entities as lists of groups, a
// layer table, a few variables), answers input requests from a script of
// answers, counts the items it hands out so that a test sees a leak, and
// writes down every call that reaches it.
#include <CJxAPI.h>
#include <CJxLISP.h>
#include <CJxLISPRadozu.h>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One group of an entity as the double stores it.
struct JxTestGroup {
  short code = 0;
  int type = 0;           // the type code of the value
  std::wstring text;      // 5005
  double point[3] = {0, 0, 0};
  int integer = 0;        // 5003, 5010
  std::int64_t name[2] = {0, 0};
  std::string bytes;      // 5022
};
typedef std::vector<JxTestGroup> JxTestEntity;

// One scripted answer to an input request.
struct JxTestAnswer {
  int rc = 5100;
  double point[3] = {0, 0, 0};
  double real = 0;
  int integer = 0;
  std::wstring text;      // keyword, string, or the free text of -5005
};
inline JxTestAnswer jxAnswer(int rc)
{
  JxTestAnswer a;
  a.rc = rc;
  return a;
}

class JxLispHostDouble : public CJxAPI {
public:
  JxLispHostDouble();
  ~JxLispHostDouble() override;

  // Everything written to the command line, as the rich-text line shows
  // it: the engine's encoded markup characters read back as themselves.
  std::wstring output;
  // Every call, as "name argument..." (chains as their groups).
  std::vector<std::wstring> calls;
  // Items and strings handed out and not yet freed.
  long liveItems = 0;
  long liveStrings = 0;

  // The drawing: entities by handle in drawing order.
  std::map<std::int64_t, JxTestEntity> entities;
  std::int64_t nextHandle = 0x10;
  std::int64_t AddEntity(JxTestEntity groups);
  std::map<std::wstring, JxTestEntity> layers;
  std::map<std::wstring, JxTestGroup> variables;
  std::vector<std::wstring> regapps;

  std::deque<JxTestAnswer> answers;
  int commandResult = 5100;
  // krt_usrbrk answers 1 from this call on (0 never).
  int breakAtPoll = 0;
  int polls = 0;

  // Texts of chains and groups, for comparisons.
  static std::wstring Dump(const krt_resbufW* chain);
  static std::wstring DumpGroup(const JxTestGroup& g);

  // CJxAPI
  int krt_regappW(const wchar_t* name) override;
  int krt_alertW(const wchar_t* text) override;
  krt_resbufW* krt_newrbW(int code) override;
  int krt_relrbW(krt_resbufW* chain) override;
  int krt_cmdW(const krt_resbufW* chain) override;
  wchar_t* krt_strmallocW(int n) override;
  void krt_strfreeW(wchar_t* s) override;
  void* krt_malloc(unsigned n) override;
  int krti_notify(int code, const wchar_t* text) override;
  int krti_notify_short(int code, int value) override;
  int krt_setvarW(const wchar_t* name, const krt_resbufW* value) override;
  int krt_getvarW(const wchar_t* name, krt_resbufW* out) override;
  int krt_rtosW(double value, int mode, int precision, wchar_t* out, int size) override;
  int krt_distofW(const wchar_t* text, int mode, double* out) override;
  int krt_wcmatchW(const wchar_t* string, const wchar_t* pattern) override;
  int krt_menucmdW(const wchar_t* command) override;
  int krt_promptW(const wchar_t* text) override;
  int krt_norm_dxfcode(int code) override;
  int krt_entnext(const krt_name name, krt_name out) override;
  int krt_entlast(krt_name out) override;
  int krt_entdel(const krt_name name) override;
  krt_resbufW* krt_entgetW(const krt_name name, bool includeErased) override;
  krt_resbufW* krt_entgetxW(const krt_name name, const krt_resbufW* applications, bool includeErased) override;
  int krt_entmodW(const krt_resbufW* list) override;
  int krt_entmakeW(const krt_resbufW* list) override;
  int krt_entmakexW(const krt_resbufW* list, krt_name out) override;
  krt_resbufW* krt_tblnextW(const wchar_t* table, int rewind) override;
  krt_resbufW* krt_tblsearchW(const wchar_t* table, const wchar_t* name, int setnext) override;
  int krt_tblobjnameW(const wchar_t* table, const wchar_t* name, krt_name out) override;
  int krt_initgetW(int flags, const wchar_t* keywords) override;
  int krt_getangleW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getcornerW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getdistW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getpointW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getintW(const wchar_t* prompt, int* out) override;
  int krt_getkwordW(const wchar_t* prompt, wchar_t* out, int size) override;
  int krt_getrealW(const wchar_t* prompt, double* out) override;
  int krt_getinputW(wchar_t* out, int size) override;
  int krt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* out, int size) override;
  int krt_usrbrk() override;
  int krt_namedobjdict(krt_name out) override;
  krt_resbufW* krt_dictionary_searchW(const krt_name dictionary, const wchar_t* key, int setnext) override;

  // Chains and groups.
  krt_resbufW* MakeChain(const JxTestEntity& groups);
  static JxTestEntity GroupsOf(const krt_resbufW* chain);

private:
  JxTestAnswer NextAnswer(const std::wstring& call);
  std::wstring m_lastInput;
  std::map<std::wstring, std::size_t> m_cursors;
};

class JxLispGlueDouble : public CJxLISPRadozu {
public:
  explicit JxLispGlueDouble(CJxAPI* api) : m_api(api) {}
  std::vector<std::wstring> calls;
  CJxLISP* engine = nullptr;

  int JCCO_SetCommandState(const wchar_t* name, short state) override;
  int JCCO_RegisterCmd(const wchar_t* name, short type) override;
  int JCCO_UnregisterCmd(const wchar_t* name) override;
  int JCCO_SetExtCmdHelp(const wchar_t*, const wchar_t*, const wchar_t*) override { return -1; }
  void* LoadLib(const wchar_t* name) const override;
  short GetJCERRNO() const override { return 0; }
  void SetJCERRNO(short) override {}
  CJxLISP* GetJxLisp() override { return engine; }
  CJxAPI* GetJxAPI() override { return m_api; }

private:
  CJxAPI* m_api;
};

// The engine library opened from beside the programs, one engine made with
// its "CreateJxLISP" and attached to the glue double; released with
// "DeleteJxLISP".
class JxLispEngine {
public:
  JxLispEngine();
  ~JxLispEngine();
  JxLispHostDouble host;
  JxLispGlueDouble glue{&host};
  CJxLISP* lisp = nullptr;

  // Evaluates one line as the command line does and answers what it wrote
  // (each evaluation's output starts after the echo's line end).
  std::wstring Run(const std::wstring& expression);
  // The value handed back when a prompt wants it.
  OdResBufPtr Value(const std::wstring& expression);
  int lastResult = 0;

private:
  void* m_library = nullptr;
};

std::string jxNarrow(const std::wstring& s);
