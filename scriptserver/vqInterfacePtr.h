// The holder of one client wrapper: itself a vqObject that keeps the wrapper
// as its only child. A wrapper without parent is adopted; one that belongs
// elsewhere is copied with T(T*), which shares its private part, and never
// taken away. Destroying the holder deletes the wrapper it holds.
#ifndef VQINTERFACEPTR_H
#define VQINTERFACEPTR_H

#include <vqObject.h>

template <class T>
class vqInterfacePtr : public vqObject
{
public:
  vqInterfacePtr() = default;
  explicit vqInterfacePtr(T* p) { connectTo(p); }
  // A holder of a new wrapper sharing the other's.
  vqInterfacePtr(vqInterfacePtr const& other) : vqObject() { connectTo(other.m_p); }
  vqInterfacePtr& operator=(vqInterfacePtr const& other)
  {
    if (this != &other)
      connectTo(other.m_p);
    return *this;
  }

  void connectTo(T* p)
  {
    if (p == m_p)
      return;
    delete m_p;
    m_p = nullptr;
    if (!p)
      return;
    if (p->getVqParent())
      p = new T(p);
    m_p = p;
    m_p->setVqParent(this);
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

private:
  T* m_p = nullptr;
};

#endif
