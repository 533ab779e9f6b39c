// The harness of the table-driven client tests: one row per forwarded
// operation of every client wrapper, with a case function generated from the
// catalogue that builds the wrapper's arguments in value types, calls the
// wrapper and checks what reached the recording implementation object and
// what came back into the caller's values; and one row per event, whose case
// registers two hooks of the event's own form and raises it.
//
// A row runs in several ways: normally; on a wrapper whose object is gone;
// with each object argument or refusable pointer null; with each object
// argument's own object gone; with each list of objects empty. For each, the
// harness knows how far the call must get (refused by the wrapper, answered
// 2, refused by the private part or the interface object, or reached) and
// what each out-value must then hold.
#ifndef VQCLIENTCASE_H
#define VQCLIENTCASE_H

#include "vqForwardCase.h"
#include "vqTestImplementations.h"

#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <vector>

class vqClientCase;
class vqClientEventCase;

enum class vqClientArgKind
{
  Object,     // an object argument, of a known class or of any
  OutObject,  // an object out-pointer
  Plain,      // a pointer to a plain value the wrapper refuses when null
  ObjectList, // a list of objects of any classes, in
};

struct vqClientArgRule
{
  int arg;
  vqClientArgKind kind;
  bool wrapperRefusesNull;
  vqNullGives bridgeNull;  // what the interface object does with no object
  bool emptyAnswers0;      // lists: the private part refuses an empty one
  bool noneAnswers0 = false; // lists: it also refuses one holding an entry that is none
};

struct vqClientRow
{
  vqObjectType_e type;
  const char* cls;
  unsigned slot;
  const char* method;
  void (*run)(vqClientCase&);
  std::vector<vqClientArgRule> rules;
};

struct vqClientEventRow
{
  vqObjectType_e raisedBy;
  const char* events;
  const char* name;
  int id;
  void (*run)(vqClientEventCase&);
};

std::vector<vqClientRow> vqClientRows();
std::vector<vqClientEventRow> vqClientEventRows();

enum class vqClientRunKind
{
  Normal,
  Gone,         // the wrapper's object is gone
  NullArgument, // the rule's argument is null
  GoneArgument, // the rule's object argument's own object is gone
  EmptyList,    // the rule's list is empty
  NoneInList,   // the rule's list holds a null entry and a wrapper whose object is gone
};

// Text as a QString (for messages and comparisons).
QString vqTestText(vqString const& s);
// What a case passes: "text n 😀", ("list n a 😀", "list n b").
QString vqTestInText(int n);
QStringList vqTestInTexts(int n);

class vqClientCase
{
public:
  vqClientCase(vqClientRow const& row, vqApplication* application, vqClientRunKind kind, int arg = -1);
  ~vqClientCase();
  vqClientCase(vqClientCase const&) = delete;
  vqClientCase& operator=(vqClientCase const&) = delete;

  // The wrapper the operation is called on.
  template <class C>
  C* wrapper()
  {
    return static_cast<C*>(makeWrapper([] { return static_cast<vqObject*>(new C(static_cast<vqObject*>(nullptr))); }));
  }
  vqString text(int n) const;
  vqString staleText() const { return vqString(L"stale"); }
  // An object argument: a new wrapper of the class over a new object, null,
  // or one whose object is gone, as the run asks.
  template <class C>
  C* argument(int n, vqObjectType_e type)
  {
    return static_cast<C*>(makeArgument(n, type));
  }
  // An argument of any class: a line's wrapper.
  vqObject* anyArgument(int n) { return makeArgument(n, vqTestLog::kMixedType); }
  template <class T>
  T* stale(int n) const
  {
    return reinterpret_cast<T*>(staleAddress(n));
  }
  template <class T>
  T** out(int n, T** p) const
  {
    return isNullArgument(n) ? nullptr : p;
  }
  template <class T>
  T* plainOut(int n, T* p) const
  {
    return isNullArgument(n) ? nullptr : p;
  }
  vqStringArray texts(int n) const;
  vqStringArray staleTexts() const;
  template <class A>
  A numbers(int n) const
  {
    A a;
    for (double v : inNumbers(n, static_cast<A*>(nullptr)))
      a.add(static_cast<typename std::remove_reference<decltype(a[0])>::type>(v));
    return a;
  }
  template <class A>
  A staleNumbers() const
  {
    A a;
    a.add(99);
    return a;
  }
  // (a line, null, a circle, a line whose object is gone), or empty.
  vqObjectPtrArray wrappers(int n);
  vqObjectPtrArray staleWrappers() const;

  void call(int status);

  void sameText(int n);
  void sameInteger(int n, long long v);
  void sameReal(int n, double v);
  void samePointer(int n, const void* p);
  void implementationOf(int n);
  void sameTexts(int n, vqStringArray const& given);
  template <class A>
  void sameNumbers(int n, A const& given)
  {
    std::vector<double> values;
    for (unsigned int i = 0; i < given.getSize(); ++i)
      values.push_back(static_cast<double>(given[i]));
    checkNumbers(n, values, inNumbers(n, static_cast<A*>(nullptr)));
  }
  void sameObjects(int n, vqObjectPtrArray const& given);

  void textResult(int n, vqString const& got);
  void textsResult(int n, vqStringArray const& got);
  template <class A>
  void numbersResult(int n, A const& got)
  {
    std::vector<double> values;
    for (unsigned int i = 0; i < got.getSize(); ++i)
      values.push_back(static_cast<double>(got[i]));
    checkNumbersResult(n, values);
  }
  void wrapperResult(int n, vqObject* got, vqObjectType_e type);
  // nulledWhenGone: a wrapper whose object is gone writes null, not nothing.
  void anyWrapperResult(int n, vqObject* got, bool nulledWhenGone = false);
  void wrappersResult(int n, vqObjectPtrArray const& got, vqObjectType_e type);
  void anyWrappersResult(int n, vqObjectPtrArray const& got);

private:
  enum class Outcome
  {
    Refused,        // by the wrapper: nothing made, nothing written
    Gone,           // 2 from the private part
    PrivateRefused, // 0 from the private part after its conversions
    NotReached,     // refused by the interface object
    Reached,
  };

  template <class Make>
  vqObject* makeWrapper(Make overNone)
  {
    return adoptRowWrapper(m_row.type == vqApplicationType && m_kind == vqClientRunKind::Gone ? overNone() : nullptr);
  }
  vqObject* adoptRowWrapper(vqObject* overNone);
  vqObject* makeArgument(int n, vqObjectType_e type);
  bool isNullArgument(int n) const { return m_kind == vqClientRunKind::NullArgument && n == m_arg; }
  static void* staleAddress(int n) { return reinterpret_cast<void*>(0x100000 + 0x40 * n); }
  static std::vector<double> inNumbers(int n, vqDoubleArray*);
  static std::vector<double> inNumbers(int n, vqLongArray*);
  static std::vector<double> inNumbers(int n, vqByteArray*);
  void checkNumbers(int n, std::vector<double> const& given, std::vector<double> const& passed);
  void checkNumbersResult(int n, std::vector<double> const& got);
  const vqTestArg* received(int n) const;
  void adopt(vqObject* wrapper);

  const vqClientRow& m_row;
  vqApplication* m_application;
  vqClientRunKind m_kind;
  int m_arg;
  Outcome m_outcome = Outcome::Reached;
  int m_status = kTestStatus;
  vqObject* m_root;
  vqObject* m_implementation = nullptr;
  std::map<int, vqObject*> m_argImplementations;
  std::map<int, QList<vqObject*>> m_listImplementations;
  std::map<int, unsigned int> m_listSizes; // the lists as they were given
  std::vector<vqObject*> m_wrappers;
  bool m_reached = false;
};

// What each hook of an event case received.
struct vqClientHookArg
{
  QString text;
  int textLength = -1; // code points of the value type's text
  vqObject* object = nullptr;
  long long integer = 0;
};

struct vqClientHookCall
{
  void* data = nullptr;
  std::vector<vqClientHookArg> args;

  void text(vqString const& s);
  void object(vqObject* o);
  void integer(long long v);
};

class vqClientHookLog
{
public:
  static std::deque<vqClientHookCall>& calls();
  static vqClientHookCall& add(void* data);
};

class vqClientEventCase
{
public:
  vqClientEventCase(vqClientEventRow const& row, vqApplication* application);
  ~vqClientEventCase();
  vqClientEventCase(vqClientEventCase const&) = delete;
  vqClientEventCase& operator=(vqClientEventCase const&) = delete;

  template <class C>
  C* wrapper()
  {
    return static_cast<C*>(makeWrapper());
  }
  void* data(int i) { return &m_data[i]; }
  void registered(int status);
  // The event manager the implementation object reports to.
  void* listener();
  QString text(int n) const;
  template <class T>
  T* implementation(int n)
  {
    (void)n;
    if constexpr (std::is_same<T, vqObject>::value)
      return makeImplementation(vqTestLog::kMixedType);
    else
      return static_cast<T*>(makeImplementation(vqTestTypeOf<T>::value));
  }

  void raised(int answer);
  void sameText(int n);
  void sameInteger(int n, long long v);
  void wrapperOf(int n, vqObject* implementation, vqObjectType_e type);

private:
  vqObject* makeWrapper();
  vqObject* makeImplementation(vqObjectType_e type);

  const vqClientEventRow& m_row;
  vqApplication* m_application;
  vqObject* m_root;
  vqObject* m_implementation = nullptr;
  vqObject* m_wrapper = nullptr;
  int m_data[2] = {0, 0};
};

#endif
