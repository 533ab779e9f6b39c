// The harness of the table-driven tests over the catalogue: one row per
// forwarded operation, per IsSame and per notification, each with a case
// function generated from the catalogue that builds the arguments, makes the
// call and checks what reached the test implementation object or sink.
#ifndef VQFORWARDCASE_H
#define VQFORWARDCASE_H

#include "vqTestRecord.h"

#include <vqObject.h>

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class vqApplication;
class vqForwardCase;
class vqEventCase;

// What a null object argument gives.
enum class vqNullGives
{
  Zero,     // 0, the implementation object is not called
  PassedOn, // handed on as null, the call goes ahead
  One,      // 1, the implementation object is not called
};

struct vqNullRule
{
  int arg;
  vqNullGives gives;
};

struct vqForwardRow
{
  vqObjectType_e type;
  const char* cls;
  unsigned slot;
  const char* method;
  void (*run)(vqForwardCase&);
  std::vector<vqNullRule> nulls; // one per object argument
};

struct vqIsSameRow
{
  vqObjectType_e type;
  const char* cls;
  unsigned slot;
  int (*run)(vqObject* face, vqObject* other);
};

struct vqEventRow
{
  vqObjectType_e raisedBy;
  const char* events;
  const char* name;
  void (*run)(vqEventCase&);
  std::vector<int> objectArgs;
  int (*registerSink)(vqObject* face, void* sink, bool add);
  void* (*makeSink)();
  void (*dropSink)(void* sink);
};

std::vector<vqForwardRow> vqForwardRows();
std::vector<vqIsSameRow> vqIsSameRows();
std::vector<vqEventRow> vqEventRows();

enum class vqRunKind
{
  Normal,       // the implementation object answers kTestStatus
  Throwing,     // it writes its results, then throws
  NullArgument, // one object argument is null
};

// A new test implementation object of the type under owner, and its
// interface object through the I registry.
vqObject* vqTestFace(vqObjectType_e type, vqObject* owner);

class vqForwardCase
{
public:
  // application: the connected application interface object, the face of
  // the application's rows.
  vqForwardCase(vqForwardRow const& row, vqApplication* application, vqRunKind kind, int nullArg = -1);
  ~vqForwardCase();
  vqForwardCase(vqForwardCase const&) = delete;
  vqForwardCase& operator=(vqForwardCase const&) = delete;

  // The interface object the operation is called on.
  template <class T>
  T* face()
  {
    return static_cast<T*>(makeFace());
  }
  QString text(int n) const { return QString("text %1").arg(n); }
  // An object argument: the interface object of a new implementation object
  // of the class (a line for vqObject), or null for the run's null argument.
  template <class T>
  T* object(int n)
  {
    if (n == m_nullArg)
      return nullptr;
    if constexpr (std::is_same<T, vqObject>::value)
      return vqTestFace(vqTestLog::kMixedType, m_root);
    else
      return static_cast<T*>(vqTestFace(vqTestTypeOf<T>::value, m_root));
  }
  // A list of objects of any classes: (a line, null, a circle).
  QList<vqObject*> objects(int n);
  template <class T>
  QList<T> list() const
  {
    return QList<T>();
  }
  // An object result's variable before the call: an address nothing may read.
  template <class T>
  T* stale(int n) const
  {
    return reinterpret_cast<T*>(staleAddress(n));
  }
  template <class T>
  QList<T*> staleList() const
  {
    QList<T*> l;
    for (int i = 0; i < 3; ++i)
      l.append(stale<T>(90 + i));
    return l;
  }
  QList<vqObject*> staleMixedList() const;

  // Makes the call and checks its status, or in a throwing run that the
  // implementation object's exception reached the caller.
  void call(std::function<int()> const& operation);
  void sameAddress(int n, const void* p);
  void sameInteger(int n, long long v);
  void sameReal(int n, double v);
  void implementationOf(int n, vqObject* face);
  void implementationsOf(int n, QList<vqObject*> const& faces);
  void result(int n, const void* caller, vqObject* got, vqObjectType_e type);
  void anyResult(int n, const void* caller, vqObject* got);
  void listResult(int n, const void* caller, QList<vqObject*> const& got, vqObjectType_e type);
  void mixedListResult(int n, const void* caller, QList<vqObject*> const& got);

private:
  vqObject* makeFace();
  static void* staleAddress(int n) { return reinterpret_cast<void*>(0x100000 + 0x40 * n); }
  const vqTestArg* received(int n) const;

  const vqForwardRow& m_row;
  vqApplication* m_application;
  vqRunKind m_kind;
  int m_nullArg;
  vqNullGives m_nullGives = vqNullGives::Zero;
  vqObject* m_root;
  vqObject* m_implementation = nullptr;
  bool m_reached = false;
};

class vqEventCase
{
public:
  vqEventCase(vqEventRow const& row, vqApplication* application, int nullArg = -1);
  ~vqEventCase();
  vqEventCase(vqEventCase const&) = delete;
  vqEventCase& operator=(vqEventCase const&) = delete;

  // The event manager, with two test sinks registered.
  void* manager();
  QString text(int n) const { return QString("event text %1").arg(n); }
  // An implementation object of the class (a line for vqObject), or null.
  template <class T>
  T* implementation(int n)
  {
    if (n == m_nullArg)
      return nullptr;
    vqObjectType_e type;
    if constexpr (std::is_same<T, vqObject>::value)
      type = vqTestLog::kMixedType;
    else
      type = vqTestTypeOf<T>::value;
    return static_cast<T*>(makeImplementation(type));
  }

  void call(int answer);
  void sameAddress(int n, const void* p);
  void sameInteger(int n, long long v);
  void interfaceOf(int n, vqObject* implementation);

private:
  vqObject* makeImplementation(vqObjectType_e type);

  const vqEventRow& m_row;
  vqApplication* m_application;
  int m_nullArg;
  vqObject* m_root;
  vqObject* m_face = nullptr;
  void* m_sinks[2] = {nullptr, nullptr};
};

#endif
