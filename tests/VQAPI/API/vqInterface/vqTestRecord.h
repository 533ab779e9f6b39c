// The recorder behind the generated test implementation objects and test
// sinks: every operation records its name and what it received, writes the
// results the log prepares and answers the log's status, or throws after
// writing them when the log asks for it.
#ifndef VQTESTRECORD_H
#define VQTESTRECORD_H

#include <vqObject.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

// Texts in test failures as text.
inline void PrintTo(QString const& s, std::ostream* os)
{
  *os << '"' << s.toStdString() << '"';
}

// The type id of an interface class (specialised for the 121 classes).
template <class T>
struct vqTestTypeOf;

// One argument as the implementation object or sink received it.
struct vqTestArg
{
  const void* address = nullptr; // a reference or pointer received
  long long integer = 0;         // a flag, number or enumeration by value
  double real = 0;
  vqObject* object = nullptr;    // an object argument
  QList<vqObject*> objects;      // a list of objects
  QString text;                  // a text received
  QStringList texts;             // a list of texts received
  std::vector<double> numbers;   // a list of numbers or bytes received
};

struct vqTestCall
{
  const void* self = nullptr;
  std::string name;
  std::vector<vqTestArg> args;
};

// The status every recorded operation answers unless a test says otherwise:
// not 0, 1 or 2, so that a status made up on the way shows.
const int kTestStatus = 7;
// What a test implementation object throws when the log says so.
const char* const kTestFailure = "the implementation object failed";

class vqTestLog
{
public:
  static vqTestLog& get();

  // A new case: no calls, the default status, nothing thrown, no action; the
  // results the operations hand out are made under owner.
  void reset(vqObject* owner);

  std::vector<vqTestCall> calls;
  int status = kTestStatus;
  bool throwAfterResults = false;
  // Operations also write their text, text-list and number-list results
  // (see vqTestRecord::out); off, such out-pointers are only recorded.
  bool writeValues = false;
  // Runs after the results are written, before the status is answered.
  std::function<void(vqTestCall const&)> action;

  // The implementation object that results of the class are set to, made on
  // the first ask of a case.
  vqObject* resultOf(vqObjectType_e type);
  // What results of any class (vqObject**) are set to: a line.
  vqObject* mixedResult() { return resultOf(kMixedType); }
  // An object of type id 1 (no I entry) and one of type id 0, for mixed lists.
  vqObject* applicationTyped();
  vqObject* untyped();

  // The calls recorded on self with that name.
  int count(const void* self, const char* name) const;
  const vqTestCall* last(const void* self, const char* name) const;

  static constexpr vqObjectType_e kMixedType = vqLineType;
  // What the implementations write to a vqObjectType_e out-pointer: not the
  // type of what they hand out.
  static constexpr vqObjectType_e kReportedType = vqCircleType;

private:
  vqObject* m_owner = nullptr;
  std::map<int, vqObject*> m_results;
  vqObject* m_applicationTyped = nullptr;
  vqObject* m_untyped = nullptr;
};

class vqTestRecord
{
public:
  vqTestRecord(const void* self, const char* name);

  void in(QString const& v)
  {
    vqTestArg& a = add();
    a.address = &v;
    a.text = v;
  }
  void in(bool v) { add().integer = v; }
  void in(long v) { add().integer = v; }
  void in(long long v) { add().integer = v; }
  void in(double v) { add().real = v; }
  template <class E, std::enable_if_t<std::is_enum<E>::value, int> = 0>
  void in(E v)
  {
    add().integer = static_cast<long long>(v);
  }
  template <class T, std::enable_if_t<std::is_base_of<vqObject, T>::value, int> = 0>
  void in(T* v)
  {
    add().object = v;
  }
  template <class T>
  void in(QList<T> const& v)
  {
    add().address = &v;
  }
  void in(QList<vqObject*> const& v);
  void in(QList<QString*> const& v);
  void in(QList<double> const& v);
  void in(QList<long> const& v);
  void in(QList<unsigned char> const& v);

  // Plain out-pointers: recorded, never written.
  template <class T>
  void out(T* p)
  {
    add().address = p;
  }
  void out(vqObjectType_e* p);
  // With writeValues, results of argument n: a text "out n 😀", texts
  // ("out n a 😀", "out n b") and numbers (n + 1, n + 2); a null out-pointer
  // is recorded and not written, as an implementation does.
  void out(QString* p);
  void out(QList<QString*>* p);
  void out(QList<double>* p);
  void out(QList<long>* p);
  void out(QList<unsigned char>* p);
  template <class T, std::enable_if_t<std::is_base_of<vqObject, T>::value, int> = 0>
  void out(T** p)
  {
    add().address = p;
    m_writes.push_back([p] { *p = static_cast<T*>(vqTestLog::get().resultOf(vqTestTypeOf<T>::value)); });
  }
  void out(vqObject** p);
  // A typed list: (result, null, the same result).
  template <class T, std::enable_if_t<std::is_base_of<vqObject, T>::value, int> = 0>
  void out(QList<T*>* p)
  {
    add().address = p;
    if (!p)
      return;
    m_writes.push_back([p] {
      T* r = static_cast<T*>(vqTestLog::get().resultOf(vqTestTypeOf<T>::value));
      p->append(r);
      p->append(nullptr);
      p->append(r);
    });
  }
  // A mixed list: (a line, null, an object of type 1, an object of type 0).
  void out(QList<vqObject*>* p);

  // Records the call, writes the results, runs the action; throws when the
  // log says so, else answers its status.
  int end();

private:
  vqTestArg& add();

  vqTestCall m_call;
  std::vector<std::function<void()>> m_writes;
};

// What the recording objects write with writeValues, for argument n.
QString vqTestOutText(int n);
QStringList vqTestOutTexts(int n);

// The objects of a typed list, as vqObject pointers.
template <class T>
QList<vqObject*> vqTestObjects(QList<T*> const& list)
{
  QList<vqObject*> out;
  for (T* e : list)
    out.append(e);
  return out;
}

#endif
