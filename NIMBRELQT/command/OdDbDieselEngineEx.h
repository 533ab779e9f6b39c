#pragma once
// The DIESEL interpreter: copies text and replaces each "$(name,arg,...)"
// call with its value. Errors never throw: they show as marks in the text
// ("$?" a malformed call, " $(NAME)?? " an unknown function,
// " $(NAME,??) " wrong arguments, " $(++)" an overflow), and nothing after
// a mark is evaluated. Every buffer is bounded: the top-level output holds
// 1,024 characters, each inner text 256, a call at most 10 fields, and no
// evaluation writes more than 236 characters before its overflow mark.
#include <CJxString.h>
#include <OdDbDatabase.h>
#include <cstddef>

class CJxDatabase;

class OdDbDieselEngineEx {
public:
  // A bounded text over storage of its owner: what does not fit is refused.
  class Text {
  public:
    Text(wchar_t* storage, size_t capacity) : m_data(storage), m_capacity(capacity) { m_data[0] = 0; }
    bool Append(wchar_t c);
    bool Append(const wchar_t* text, size_t length);
    bool Append(const wchar_t* text);
    void Clear() { m_length = 0; m_data[0] = 0; }
    const wchar_t* Data() const { return m_data; }
    size_t Length() const { return m_length; }
  private:
    wchar_t* m_data;
    size_t m_capacity;  // characters, the terminator not counted
    size_t m_length = 0;
  };
  // Storage for a text of N characters.
  template <size_t N> struct Buffer {
    wchar_t storage[N + 1];
    Text text{storage, N};
  };
  // A stretch of the input: a call's field, unevaluated.
  struct Span {
    const wchar_t* text = L"";
    size_t length = 0;
  };
  typedef int (OdDbDieselEngineEx::*Function)(int count, const Span* args, Text& out);
  struct Entry {
    Function function;
    const wchar_t* name;
  };

  static const size_t kOutputLength = 1024;
  static const size_t kInnerLength = 256;
  static const int kMaxFields = 10;
  static const size_t kMaxWritten = 236;
  static const int kMaxEvalDepth = 32;

  // database: whose variables GETVAR reads; may be null (one is made on
  // first need and lives as long as the engine).
  explicit OdDbDieselEngineEx(CJxDatabase* database);
  ~OdDbDieselEngineEx();
  OdDbDieselEngineEx(const OdDbDieselEngineEx&) = delete;
  OdDbDieselEngineEx& operator=(const OdDbDieselEngineEx&) = delete;

  // Evaluates the input into out (emptied first); 0 when the whole input
  // was evaluated, else the number of input characters taken before the
  // evaluation stopped.
  int diesel(const wchar_t* input, size_t length, Text& out);

  // The function table, in its search order.
  static const Entry mftab[27];

  // A real as DIESEL writes it: "%.12f" without its trailing zeros.
  static void mledreal(double value, Text& out);

private:
  // Copies text up to the next call; position moves on. 1 at a call
  // (position at its parenthesis), 0 at the end, -1 when the input ended
  // inside quotes, 2 after an overflow mark.
  int copymode(const wchar_t* input, size_t length, size_t& position, Text& out);
  // Collects the call whose parenthesis is at position into fields; false
  // when it is malformed.
  bool macromode(const wchar_t* input, size_t length, size_t& position, Text& fields, Span* spans, int& count);
  // Evaluates one collected call; true when its value was appended, false
  // when the evaluation stops (its mark appended).
  bool macrovalue(const Span* spans, int count, Text& out);
  bool evaluate(const Span& span, Text& out) { return diesel(span.text, span.length, out) == 0; }
  CJxDatabase* GetJxDatabase();

  bool readReal(const Span& span, double& value);
  bool readInt(const Span& span, long& value);
  int arithmetic(int count, const Span* args, Text& out, wchar_t op);
  int compare(int count, const Span* args, Text& out, int kind);
  int bitwise(int count, const Span* args, Text& out, int kind);
  // A looked-up value as the result: an overflow mark when it is too long.
  int guardedText(const CJxString& value, Text& out);

  int f_plus(int count, const Span* args, Text& out);
  int f_minus(int count, const Span* args, Text& out);
  int f_times(int count, const Span* args, Text& out);
  int f_divide(int count, const Span* args, Text& out);
  int f_numeq(int count, const Span* args, Text& out);
  int f_numlt(int count, const Span* args, Text& out);
  int f_numgt(int count, const Span* args, Text& out);
  int f_numne(int count, const Span* args, Text& out);
  int f_numle(int count, const Span* args, Text& out);
  int f_numge(int count, const Span* args, Text& out);
  int f_and(int count, const Span* args, Text& out);
  int f_equal(int count, const Span* args, Text& out);
  int f_eval(int count, const Span* args, Text& out);
  int f_fix(int count, const Span* args, Text& out);
  int f_if(int count, const Span* args, Text& out);
  int f_index(int count, const Span* args, Text& out);
  int f_nth(int count, const Span* args, Text& out);
  int f_or(int count, const Span* args, Text& out);
  int f_strfill(int count, const Span* args, Text& out);
  int f_strlen(int count, const Span* args, Text& out);
  int f_substr(int count, const Span* args, Text& out);
  int f_upper(int count, const Span* args, Text& out);
  int f_xor(int count, const Span* args, Text& out);
  int f_edtime(int count, const Span* args, Text& out);
  int f_getenv(int count, const Span* args, Text& out);
  int f_time(int count, const Span* args, Text& out);
  int f_getvar(int count, const Span* args, Text& out);

  CJxDatabase* m_database;
  bool m_triedDatabase = false;
  OdDbDatabasePtr m_createdDatabase;

  // Nesting of EVAL's second evaluations, shared by every evaluation.
  static int depth;
};
