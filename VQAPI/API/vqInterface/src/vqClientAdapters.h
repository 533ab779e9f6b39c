// The client layer's value adapters and result conversions. A client wrapper
// makes one adapter per text, array or object-out argument on its stack,
// hands its private part the adapter's Qt value and, for an out-value, the
// adapter delivers it into the caller's value type as it is destroyed after
// the call: whatever the status, also while an exception of the call passes
// (the wrappers made for objects then reach the caller, who owns them). A
// delivery that fails while an exception passes is given up; otherwise its
// exception goes on to the caller. The private part turns the interface
// objects a call hands back into new client wrappers (vqObjectCListPtr,
// vqClientHandleOut).
//
// Text is UTF-32 in the value types and UTF-16 in Qt: one character per code
// point each way; a text read back is cut before a U+0000.
//
// Objects of one class travel from private part to wrapper as "handles": the
// new wrapper's vqObject address carried in a pointer of the element
// interface's type (the interface's own lists and out-pointers), never
// dereferenced as that interface; the wrapper turns it back with
// vqClientResult.
#ifndef VQCLIENTADAPTERS_H
#define VQCLIENTADAPTERS_H

#include "vqinterface.h"

#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObject.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>

#include <QList>
#include <QString>

#include <exception>

// ------------------------------------------------------------ conversions

// The text up to its terminator; a character above U+FFFF becomes a pair.
QString vqToQString(vqString const& text);
// The text's code points, a surrogate pair as one; a lone surrogate gives
// U+FFFD. A U+0000 ends the value type's text.
void vqAssignText(vqString* target, QString const& text);
vqString vqToVqString(QString const& text);

// The new wrapper of type over an interface object (null for null), as a
// handle in the interface's pointer type.
template <class I>
inline I* vqClientHandle(vqObjectType_e type, I* face)
{
  return reinterpret_cast<I*>(vqGetVqObjectC(type, face));
}

// The wrapper a handle carries.
template <class C, class I>
inline C* vqClientResult(I* handle)
{
  return static_cast<C*>(reinterpret_cast<vqObject*>(handle));
}

// Whether an exception began to pass since it was made: a delivery in a
// destructor may then not throw.
class vqUnwindWatch
{
public:
  bool unwinding() const { return std::uncaught_exceptions() > m_under; }

private:
  int m_under = std::uncaught_exceptions();
};

// Runs a delivery; while an exception passes, one that fails is given up.
template <class F>
inline void vqDeliver(vqUnwindWatch const& watch, F&& deliver)
{
  if (!watch.unwinding()) {
    deliver();
    return;
  }
  try {
    deliver();
  } catch (...) {
  }
}

// ------------------------------------------------------- client adapters

// Text: the in-form holds the converted argument; the out-form the text the
// call fills, assigned to the target as it is destroyed (the empty string
// when nothing filled it). An out-form without a target still hands the call
// its own text, and nothing is written.
class vqStringPtr
{
public:
  explicit vqStringPtr(vqString const& text)
    : m_text(vqToQString(text))
  {
  }
  explicit vqStringPtr(vqString* target)
    : m_target(target)
  {
  }
  ~vqStringPtr() noexcept(false)
  {
    if (m_target)
      vqDeliver(m_watch, [this] { vqAssignText(m_target, m_text); });
  }
  vqStringPtr(vqStringPtr const&) = delete;
  vqStringPtr& operator=(vqStringPtr const&) = delete;

  QString const& text() const { return m_text; }
  QString* output() { return &m_text; }

private:
  QString m_text;
  vqString* m_target = nullptr;
  vqUnwindWatch m_watch;
};

// A text list: the list owns its QString elements (made here in the
// in-form, by the implementation in the out-form) and deletes them. An
// out-form without a target still hands the call its own list.
class vqStringArrayPtr
{
public:
  explicit vqStringArrayPtr(vqStringArray const& texts);
  explicit vqStringArrayPtr(vqStringArray* target)
    : m_target(target)
  {
  }
  ~vqStringArrayPtr() noexcept(false);
  vqStringArrayPtr(vqStringArrayPtr const&) = delete;
  vqStringArrayPtr& operator=(vqStringArrayPtr const&) = delete;

  QList<QString*> const& list() const { return m_list; }
  QList<QString*>* output() { return &m_list; }
  // Deletes every element and empties the list.
  void QListClear();

private:
  // Out-form: the target emptied, then given a copy of each element in order.
  void writeBack();

  vqStringArray* m_target = nullptr;
  QList<QString*> m_list;
  vqUnwindWatch m_watch;
};

// Numbers and bytes, both ways; the in-form never writes the caller's array,
// an out-form without a target still hands the call its own list.
template <class A, class T>
class vqInNumberArray
{
public:
  explicit vqInNumberArray(A const& values)
  {
    const unsigned int n = values.getSize();
    m_list.reserve(static_cast<int>(n));
    for (unsigned int i = 0; i < n; ++i)
      m_list.append(values[i]);
  }
  explicit vqInNumberArray(A* target)
    : m_target(target)
  {
  }
  // Out-form: the target emptied, then given each element in order.
  ~vqInNumberArray() noexcept(false)
  {
    if (!m_target)
      return;
    vqDeliver(m_watch, [this] {
      m_target->clear();
      for (T const& v : qAsConst(m_list))
        m_target->add(v);
    });
  }
  vqInNumberArray(vqInNumberArray const&) = delete;
  vqInNumberArray& operator=(vqInNumberArray const&) = delete;

  QList<T> const& list() const { return m_list; }
  QList<T>* output() { return &m_list; }

private:
  QList<T> m_list;
  A* m_target = nullptr;
  vqUnwindWatch m_watch;
};

typedef vqInNumberArray<vqDoubleArray, double> vqInDoubleArray;
typedef vqInNumberArray<vqLongArray, long> vqInLongArray;
typedef vqInNumberArray<vqByteArray, unsigned char> vqInByteArray;

// Objects. The out-form starts as a copy of the caller's array, which the
// private part's converter replaces by new wrappers once the call went out
// (also while its exception passes); destroyed, the out-form puts the list
// into the caller's array, so that without a peer the array keeps what it
// held. Without a target the call still gets the adapter's list, and the
// wrappers made for it are deleted. The in-form is the caller's wrappers and
// writes nothing.
template <class T>
class vqObjectPtrArrayPtr
{
public:
  explicit vqObjectPtrArrayPtr(vqObjectPtrArray const& objects) { copy(objects); }
  explicit vqObjectPtrArrayPtr(vqObjectPtrArray* target)
    : m_target(target)
    , m_out(true)
  {
    if (target)
      copy(*target);
  }
  ~vqObjectPtrArrayPtr() noexcept(false)
  {
    if (!m_out)
      return;
    if (!m_target) {
      // Nowhere to write: the wrappers the call made are nobody's.
      for (T* made : qAsConst(m_list))
        delete reinterpret_cast<vqObject*>(made);
      return;
    }
    vqDeliver(m_watch, [this] {
      // Sized once, then filled: no growing step by step.
      const int n = m_list.size();
      m_target->clear();
      m_target->setSize(static_cast<unsigned int>(n));
      vqObject** out = m_target->getPImpl()->data();
      for (int i = 0; i < n; ++i)
        out[i] = reinterpret_cast<vqObject*>(m_list.at(i));
    });
  }
  vqObjectPtrArrayPtr(vqObjectPtrArrayPtr const&) = delete;
  vqObjectPtrArrayPtr& operator=(vqObjectPtrArrayPtr const&) = delete;

  QList<T*> const& list() const { return m_list; }
  QList<T*>* output() { return &m_list; }

private:
  // A const array is read through its buffer's array.
  void copy(vqObjectPtrArray const& objects)
  {
    vqArray<vqObject*> const& cells = *objects.getPImpl();
    const unsigned int n = cells.getSize();
    m_list.reserve(static_cast<int>(n));
    vqObject* const* in = cells.data();
    for (unsigned int i = 0; i < n; ++i)
      m_list.append(reinterpret_cast<T*>(in[i]));
  }

  QList<T*> m_list;
  vqObjectPtrArray* m_target = nullptr;
  bool m_out = false;
  vqUnwindWatch m_watch;
};

// ------------------------------------------------ private part converter

// A typed out-list of the private part over the client adapter's list: the
// call fills this converter's own list with interface objects; on
// destruction, whatever the status and also while an exception of the call
// passes, the adapter's list is replaced by a new wrapper of type N (C) for
// each, null for null, which reach the caller's array. When no wrapper can
// be made the adapter's list is emptied and the ones made are deleted.
template <class C, class I, vqObjectType_e N>
class vqObjectCListPtr
{
public:
  explicit vqObjectCListPtr(QList<I*>* target)
    : m_target(target)
  {
  }
  ~vqObjectCListPtr()
  {
    if (!m_target)
      return;
    // In place: each interface object gives way to its wrapper, so that a
    // long list costs no second buffer.
    int made = 0;
    try {
      for (; made < m_list.size(); ++made)
        m_list[made] = vqClientHandle<I>(N, m_list.at(made));
      m_target->swap(m_list);
    } catch (...) {
      for (int i = 0; i < made; ++i)
        delete reinterpret_cast<vqObject*>(m_list.at(i));
      m_target->clear();
    }
  }
  vqObjectCListPtr(vqObjectCListPtr const&) = delete;
  vqObjectCListPtr& operator=(vqObjectCListPtr const&) = delete;

  operator QList<I*>*() { return &m_list; }

private:
  QList<I*>* m_target;
  QList<I*> m_list;
};

// An object out-pointer of the private part: the call fills the handle with
// an interface object; destroyed, also while an exception of the call
// passes, it writes the new wrapper of type N over it (null for none) to
// the target. A wrapper that can't be made while an exception passes is
// null.
template <class I>
class vqClientHandleOut
{
public:
  vqClientHandleOut(I** target, vqObjectType_e type)
    : m_target(target)
    , m_type(type)
  {
  }
  ~vqClientHandleOut() noexcept(false)
  {
    if (!m_target)
      return;
    *m_target = nullptr;
    vqDeliver(m_watch, [this] { *m_target = vqClientHandle<I>(m_type, m_face); });
  }
  vqClientHandleOut(vqClientHandleOut const&) = delete;
  vqClientHandleOut& operator=(vqClientHandleOut const&) = delete;

  I** output() { return &m_face; }
  I* face() const { return m_face; }

private:
  I** m_target;
  vqObjectType_e m_type;
  I* m_face = nullptr;
  vqUnwindWatch m_watch;
};

// A generic object out-pointer of the private part: as vqClientHandleOut,
// the wrapper of the returned object's own class.
class vqClientObjectOut
{
public:
  explicit vqClientObjectOut(vqObject** target)
    : m_target(target)
  {
  }
  ~vqClientObjectOut() noexcept(false)
  {
    if (!m_target)
      return;
    *m_target = nullptr;
    vqDeliver(m_watch, [this] { *m_target = m_face ? vqGetVqObjectC(m_face->getVqType(), m_face) : nullptr; });
  }
  vqClientObjectOut(vqClientObjectOut const&) = delete;
  vqClientObjectOut& operator=(vqClientObjectOut const&) = delete;

  vqObject** output() { return &m_face; }

private:
  vqObject** m_target;
  vqObject* m_face = nullptr;
  vqUnwindWatch m_watch;
};

// The wrapper's object out-pointer: the handle the private part writes,
// turned into the wrapper and written to the caller's out-pointer as it is
// destroyed, whatever the status, also while an exception passes.
template <class C, class I>
class vqClientResultOut
{
public:
  explicit vqClientResultOut(C** target)
    : m_target(target)
  {
  }
  ~vqClientResultOut() { *m_target = vqClientResult<C>(m_handle); }
  vqClientResultOut(vqClientResultOut const&) = delete;
  vqClientResultOut& operator=(vqClientResultOut const&) = delete;

  I** output() { return &m_handle; }

private:
  C** m_target;
  I* m_handle = nullptr;
};

#endif
