#pragma once
// The selection filter of the host interface: a chain of tests on the
// DXF groups of an entity, relational operators (-4 "<", -4 ">,<,*") and
// nested groups (-4 "<AND" ... "AND>", "<OR", "<XOR", "<NOT"). One
// evaluation reads the entity's values into a working copy of its own, so
// masking tests ("&=", "^=") never write the entity data that others hold.
#include <krt_resbuf.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

class OdDbObject;

class CKRTFilter {
public:
  // One value of a group of the entity.
  struct Value {
    std::wstring text;
    double point[3] = {0, 0, 0};
    double real = 0;
    short integer = 0;
  };
  // Where an evaluation reads the entity from: the values of one group
  // code in list order into out (which comes empty or holding values of
  // an earlier read, to be replaced; left empty: the entity has none), and
  // the names of the applications of its extended data.
  class Source {
  public:
    virtual ~Source() = default;
    virtual void Values(short code, std::vector<Value>& out) = 0;
    virtual std::vector<std::wstring> Applications() = 0;
  };
  // The values of an entity data list.
  class ListSource : public Source {
  public:
    explicit ListSource(const krt_resbufW* list) : m_list(list) {}
    void Values(short code, std::vector<Value>& out) override;
    std::vector<std::wstring> Applications() override;

  private:
    const krt_resbufW* m_list;
  };

  // Evaluates the filter against the entity: true when it passes. error
  // is the error number of a malformed filter (0 when none), which then
  // fails.
  static bool Evaluate(const krt_resbufW* filter, Source& source, int& error);
  // One group of the evaluation from *item (advanced past the items it
  // consumed): at the top (mode 0, depth 1) 0 for pass and 1 for fail,
  // inside a group its value; -1 after an error.
  short Check_Filter(const krt_resbufW** item, short mode, int depth);
  // Whether the text is an operator of three parts, one per coordinate.
  static bool Check_Tripple_Code(const std::wstring& text, const std::wstring& operators);
  // The combining step of the group modes (1 OR, 2 XOR, 3 NOT, else AND).
  static short Solve_Mode(short mode, short result, short value, short operands);

  // The relational operators and the grouping tags, framed by blanks.
  static const wchar_t* RelationalOperators();
  static const wchar_t* GroupingTags();

private:
  typedef std::vector<std::pair<short, std::vector<Value>>> Working;
  CKRTFilter(Source& source, Working& working) : m_source(source), m_working(working) {}
  bool test(short code, const krt_resbufW* item, const std::wstring& op, const krt_resbufW** next);
  std::vector<Value>& working(short code);

  Source& m_source;
  // The values read so far, by code: the first m_used entries of a list
  // whose storage later evaluations reuse.
  Working& m_working;
  size_t m_used = 0;
  int m_error = 0;
};

// The value kinds of the groups as filters compare them.
enum class JxFilterKind { Text, Point, Real, Integer, Other };
JxFilterKind jxFilterKind(int code);
