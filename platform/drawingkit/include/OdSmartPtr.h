/*
 * Holds one counted reference to a kit object, the count being kept in the object itself through
 * addRef and release. Copying from a raw or smart pointer adds a reference, while moving,
 * attaching and detaching hand over an existing one. Destruction gives up the held reference, and
 * a null pointer holds none.
 */
#pragma once
// Reference-counting pointer of the kit.
#include <cstddef>
#include <type_traits>
#include <utility>

enum OdRxObjMod { kOdRxObjAttach };

template <class T>
class OdSmartPtr {
public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(const T* p) : m_p(const_cast<T*>(p)) { if (m_p) m_p->addRef(); }
  // Takes over a reference the caller already owns.
  OdSmartPtr(const T* p, OdRxObjMod) : m_p(const_cast<T*>(p)) {}
  OdSmartPtr(const OdSmartPtr& o) : m_p(o.m_p) { if (m_p) m_p->addRef(); }
  OdSmartPtr(OdSmartPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  OdSmartPtr(const OdSmartPtr<U>& o) : m_p(o.get()) { if (m_p) m_p->addRef(); }
  ~OdSmartPtr() { if (m_p) m_p->release(); }

  OdSmartPtr& operator=(const OdSmartPtr& o) { assign(o.m_p); return *this; }
  // Moving a pointer onto itself must be skipped, or its object would be dropped.
  OdSmartPtr& operator=(OdSmartPtr&& o) noexcept { if (this != &o) { T* old = m_p; m_p = o.m_p; o.m_p = nullptr; if (old) old->release(); } return *this; }
  OdSmartPtr& operator=(const T* p) { assign(const_cast<T*>(p)); return *this; }
  OdSmartPtr& operator=(std::nullptr_t) { release(); return *this; }
  template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  OdSmartPtr& operator=(const OdSmartPtr<U>& o) { assign(o.get()); return *this; }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  operator T*() const { return m_p; }
  bool isNull() const { return m_p == nullptr; }
  explicit operator bool() const { return m_p != nullptr; }
  void release() { if (m_p) { T* p = m_p; m_p = nullptr; p->release(); } }
  // The caller's reference must be separate from the one held here, which is released first.
  void attach(const T* p) { release(); m_p = const_cast<T*>(p); }
  // The caller now owns the reference and must release it.
  T* detach() { T* p = m_p; m_p = nullptr; return p; }

private:
  // Adding before releasing keeps the object alive when both pointers are the same, or when the
  // old object holds the last other reference to the new one.
  void assign(T* p) { if (p) p->addRef(); T* old = m_p; m_p = p; if (old) old->release(); }
  T* m_p = nullptr;
};

template <class T, class U> bool operator==(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b) { return a.get() == b.get(); }
template <class T, class U> bool operator!=(const OdSmartPtr<T>& a, const OdSmartPtr<U>& b) { return a.get() != b.get(); }
