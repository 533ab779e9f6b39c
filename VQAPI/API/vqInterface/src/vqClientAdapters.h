// The client layer's value adapters and result conversions. A client wrapper
// makes one adapter per text or array argument on its stack, hands its
// private part the adapter's Qt value and, for an out-value, writes it back
// into the caller's value type after the call (writeBack), whatever the
// status. The private part turns the interface objects a call hands back
// into new client wrappers (vqObjectCListPtr, vqClientHandle).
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

// ------------------------------------------------------- client adapters

// Text: the in-form holds the converted argument; the out-form the text the
// call fills, assigned to the target on writeBack (the empty string when
// nothing filled it). An out-form without a target hands the call a null
// text, so that the operation answers as it does for a null out-pointer.
class vqStringPtr
{
public:
  explicit vqStringPtr(vqString const& text)
    : m_text(vqToQString(text))
  {
  }
  explicit vqStringPtr(vqString* target)
    : m_target(target)
    , m_out(true)
  {
  }
  vqStringPtr(vqStringPtr const&) = delete;
  vqStringPtr& operator=(vqStringPtr const&) = delete;

  QString const& text() const { return m_text; }
  QString* output() { return m_out && !m_target ? nullptr : &m_text; }
  void writeBack()
  {
    if (m_target)
      vqAssignText(m_target, m_text);
  }

private:
  QString m_text;
  vqString* m_target = nullptr;
  bool m_out = false;
};

// A text list: the list owns its QString elements (made here in the
// in-form, by the implementation in the out-form) and deletes them. An
// out-form without a target hands the call a null list.
class vqStringArrayPtr
{
public:
  explicit vqStringArrayPtr(vqStringArray const& texts);
  explicit vqStringArrayPtr(vqStringArray* target)
    : m_target(target)
    , m_out(true)
  {
  }
  ~vqStringArrayPtr() { QListClear(); }
  vqStringArrayPtr(vqStringArrayPtr const&) = delete;
  vqStringArrayPtr& operator=(vqStringArrayPtr const&) = delete;

  QList<QString*> const& list() const { return m_list; }
  QList<QString*>* output() { return m_out && !m_target ? nullptr : &m_list; }
  // Out-form: the target emptied, then given a copy of each element in order.
  void writeBack();
  // Deletes every element and empties the list.
  void QListClear();

private:
  vqStringArray* m_target = nullptr;
  QList<QString*> m_list;
  bool m_out = false;
};

// Numbers and bytes, both ways; the in-form never writes the caller's array,
// an out-form without a target hands the call a null list.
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
    , m_out(true)
  {
  }
  vqInNumberArray(vqInNumberArray const&) = delete;
  vqInNumberArray& operator=(vqInNumberArray const&) = delete;

  QList<T> const& list() const { return m_list; }
  QList<T>* output() { return m_out && !m_target ? nullptr : &m_list; }
  void writeBack()
  {
    if (!m_out || !m_target)
      return;
    m_target->clear();
    for (T const& v : qAsConst(m_list))
      m_target->add(v);
  }

private:
  QList<T> m_list;
  A* m_target = nullptr;
  bool m_out = false;
};

typedef vqInNumberArray<vqDoubleArray, double> vqInDoubleArray;
typedef vqInNumberArray<vqLongArray, long> vqInLongArray;
typedef vqInNumberArray<vqByteArray, unsigned char> vqInByteArray;

// Objects. The out-form starts as a copy of the caller's array, which the
// private part's converter replaces by new wrappers once the call went out;
// writeBack puts the list into the caller's array, so that without a peer
// the array keeps what it held. Without a target the call gets a null list.
// The in-form is the caller's wrappers.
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
  vqObjectPtrArrayPtr(vqObjectPtrArrayPtr const&) = delete;
  vqObjectPtrArrayPtr& operator=(vqObjectPtrArrayPtr const&) = delete;

  QList<T*> const& list() const { return m_list; }
  QList<T*>* output() { return m_out && !m_target ? nullptr : &m_list; }
  void writeBack()
  {
    if (!m_target) {
      // Without an array to take them the wrappers made for the answer go.
      for (T* made : m_list)
        delete reinterpret_cast<vqObject*>(made);
      m_list.clear();
      return;
    }
    // Sized once, then filled: no growing step by step.
    const int n = m_list.size();
    m_target->clear();
    m_target->setSize(static_cast<unsigned int>(n));
    vqObject** out = m_target->getPImpl()->data();
    for (int i = 0; i < n; ++i)
      out[i] = reinterpret_cast<vqObject*>(m_list.at(i));
  }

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
};

// ------------------------------------------------ private part converter

// A typed out-list of the private part over the client adapter's list: the
// call fills this converter's own list with interface objects; on
// destruction, whatever the status, the adapter's list is replaced by a new
// wrapper of type N (C) for each, null for null. When no wrapper can be made
// the adapter's list is emptied and the ones made are deleted. Without an
// adapter's list the call gets a null list.
template <class C, class I, vqObjectType_e N>
class vqObjectCListPtr
{
public:
  explicit vqObjectCListPtr(QList<I*>* target)
    : m_target(target)
    , m_unwinding(std::uncaught_exceptions())
  {
  }
  ~vqObjectCListPtr()
  {
    // While an exception of the call passes no wrapper is made: the caller
    // never receives the list and could not delete them.
    if (!m_target || std::uncaught_exceptions() > m_unwinding)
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

  operator QList<I*>*() { return m_target ? &m_list : nullptr; }

private:
  QList<I*>* m_target;
  QList<I*> m_list;
  int m_unwinding;
};

#endif
