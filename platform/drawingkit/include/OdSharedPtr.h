#pragma once
// The kit's shared pointer to an object that counts no references of its
// own (a colour, say): the pointer keeps the count beside the object, and
// the last pointer to let go deletes the object.
#include <cstddef>
#include <utility>

template <class T>
class OdSharedPtr {
public:
  OdSharedPtr() = default;
  OdSharedPtr(std::nullptr_t) {}
  // Takes over an object made with new; the count starts at 1.
  explicit OdSharedPtr(T* object) : m_p(object), m_refs(object ? new int(1) : nullptr) {}
  OdSharedPtr(const OdSharedPtr& o) : m_p(o.m_p), m_refs(o.m_refs) { if (m_refs) ++*m_refs; }
  OdSharedPtr(OdSharedPtr&& o) noexcept : m_p(o.m_p), m_refs(o.m_refs) { o.m_p = nullptr; o.m_refs = nullptr; }
  ~OdSharedPtr() { drop(); }
  OdSharedPtr& operator=(const OdSharedPtr& o)
  {
    OdSharedPtr copy(o);
    swap(copy);
    return *this;
  }
  OdSharedPtr& operator=(OdSharedPtr&& o) noexcept
  {
    OdSharedPtr taken(std::move(o));
    swap(taken);
    return *this;
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  bool isNull() const { return m_p == nullptr; }
  explicit operator bool() const { return m_p != nullptr; }
  // How many pointers share the object; 0 for a null pointer.
  int refCount() const { return m_refs ? *m_refs : 0; }
  void swap(OdSharedPtr& o) noexcept
  {
    std::swap(m_p, o.m_p);
    std::swap(m_refs, o.m_refs);
  }

private:
  void drop()
  {
    if (m_refs && --*m_refs == 0) {
      delete m_p;
      delete m_refs;
    }
    m_p = nullptr;
    m_refs = nullptr;
  }
  T* m_p = nullptr;
  int* m_refs = nullptr;
};
