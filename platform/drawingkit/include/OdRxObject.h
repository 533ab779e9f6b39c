#pragma once
// Root of the kit's object model: reference counting, run-time classes and
// protocol extensions.
#include "OdTypes.h"
#include "OdSmartPtr.h"
#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>

class OdRxClass;
class OdRxObject;
typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;

class ODKIT_API OdRxObject {
public:
  OdRxObject() = default;
  virtual ~OdRxObject();
  OdRxObject(const OdRxObject&) = delete;
  OdRxObject& operator=(const OdRxObject&) = delete;

  // Answers this object or its protocol extension of the class, with a
  // reference added, or null.
  virtual OdRxObject* queryX(const OdRxClass* pClass) const;
  // As queryX, but raises eNotThatKindOfClass instead of answering null.
  virtual OdRxObject* x(const OdRxClass* pClass) const;
  virtual OdRxClass* isA() const;
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual long numRefs() const { return 1; }
  virtual OdRxObjectPtr clone() const;
  virtual void copyFrom(const OdRxObject* pSource);
  virtual bool isEqualTo(const OdRxObject* pOther) const { return pOther == this; }

  bool isKindOf(const OdRxClass* pClass) const;

  static OdRxClass* desc();
  static OdRxClass* descOrParent();
  static OdRxObjectPtr cast(const OdRxObject* p) { return OdRxObjectPtr(p); }
  static void rxInit();
  static void rxUninit();
};

// The kit's allocator: malloc's contract (null when there is no memory).
ODKIT_API void* odrxAlloc(size_t n);
ODKIT_API void odrxFree(void* p);

// Storage of a reference-counted object from the kit's allocator: a null
// answer throws std::bad_alloc, and the last release gives it back through
// odrxFree. Over-aligned classes are aligned inside a larger block whose
// start is kept just before the object.
struct OdRxHeapStorage {
  static void* operator new(size_t n)
  {
    void* p = odrxAlloc(n);
    if (!p)
      throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) noexcept { odrxFree(p); }
  static void* operator new(size_t n, std::align_val_t alignment)
  {
    const size_t a = size_t(alignment);
    if (n > size_t(-1) - a - sizeof(void*))
      throw std::bad_alloc();
    char* block = static_cast<char*>(odrxAlloc(n + a + sizeof(void*)));
    if (!block)
      throw std::bad_alloc();
    const uintptr_t at = (reinterpret_cast<uintptr_t>(block) + sizeof(void*) + a - 1) & ~uintptr_t(a - 1);
    reinterpret_cast<void**>(at)[-1] = block;
    return reinterpret_cast<void*>(at);
  }
  static void operator delete(void* p, std::align_val_t) noexcept
  {
    if (p)
      odrxFree(static_cast<void**>(p)[-1]);
  }
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};
// A class that manages its own storage (the drawing objects' pool) keeps it.
struct OdRxOwnStorage {};
template <class T, class = void> struct OdRxHasOwnStorage : std::false_type {};
template <class T>
struct OdRxHasOwnStorage<T, std::void_t<decltype(T::operator new(size_t(1)))>> : std::true_type {};

// Reference counting for heap objects of class T (32 bits, atomic); the last
// release destroys the object and frees its storage.
template <class T, class TInterface = T>
class OdRxObjectImpl : public T,
                       public std::conditional_t<OdRxHasOwnStorage<T>::value, OdRxOwnStorage, OdRxHeapStorage> {
public:
  template <class... A> explicit OdRxObjectImpl(A&&... a) : T(std::forward<A>(a)...) {}
  void addRef() override { ++m_nRefs; }
  void release() override { if (--m_nRefs == 0) delete this; }
  long numRefs() const override { return m_nRefs; }
  static OdSmartPtr<TInterface> createObject()
  {
    return OdSmartPtr<TInterface>(static_cast<TInterface*>(new OdRxObjectImpl<T, TInterface>), kOdRxObjAttach);
  }
private:
  std::atomic<OdInt32> m_nRefs{1};
};

// An object whose life is not governed by references (statics, members).
template <class T>
class OdStaticRxObject : public T {
public:
  template <class... A> explicit OdStaticRxObject(A&&... a) : T(std::forward<A>(a)...) {}
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};

// Declares the run-time class members of a kit class.
#define KIT_RX_DECLARE(ClassName)                                        \
public:                                                                  \
  [[maybe_unused]] static OdRxClass* desc();                             \
  [[maybe_unused]] static OdRxClass* descOrParent();                     \
  OdRxClass* isA() const override;                                       \
  [[maybe_unused]] static OdSmartPtr<ClassName> cast(const OdRxObject* p); \
  [[maybe_unused]] static OdSmartPtr<ClassName> createObject();          \
  static void rxInit();                                                  \
  static void rxUninit();                                                \
private:                                                                 \
  static OdRxClass* s_pDesc;                                             \
public:

// Defines them: the class registers under its name with its parent; the
// creator makes a new instance (null for abstract classes).
#define KIT_RX_DEFINE_IMPL(ClassName, ParentName, NameText, Creator, Extra)             \
  OdRxClass* ClassName::s_pDesc = nullptr;                                             \
  OdRxClass* ClassName::desc() { return s_pDesc; }                                      \
  OdRxClass* ClassName::descOrParent() { return s_pDesc ? s_pDesc : ParentName::descOrParent(); } \
  OdRxClass* ClassName::isA() const { return descOrParent(); }                          \
  OdSmartPtr<ClassName> ClassName::cast(const OdRxObject* p)                           \
  {                                                                                    \
    if (!p || !s_pDesc) return OdSmartPtr<ClassName>();                                \
    return OdSmartPtr<ClassName>(static_cast<ClassName*>(p->queryX(s_pDesc)), kOdRxObjAttach); \
  }                                                                                    \
  OdSmartPtr<ClassName> ClassName::createObject()                                      \
  {                                                                                    \
    if (!s_pDesc) throw OdError(eNotInitializedYet);                                   \
    OdRxObjectPtr p = s_pDesc->create();                                               \
    if (p.isNull()) throw OdError(eNotApplicable);                                     \
    return cast(p.get());                                                              \
  }                                                                                    \
  void ClassName::rxInit()                                                             \
  {                                                                                    \
    s_pDesc = odrxRegisterClass(NameText, ParentName::descOrParent(), Creator, Extra); \
  }                                                                                    \
  void ClassName::rxUninit()                                                           \
  {                                                                                    \
    odrxUnregisterClass(NameText);                                                     \
    s_pDesc = nullptr;                                                                 \
  }

#define KIT_RX_NO_CREATOR nullptr
#define KIT_RX_CREATOR(Impl) []() -> OdRxObjectPtr { return OdRxObjectPtr(static_cast<OdRxObject*>(new Impl), kOdRxObjAttach); }

#define KIT_RX_DEFINE(ClassName, ParentName, Creator) \
  KIT_RX_DEFINE_IMPL(ClassName, ParentName, L## #ClassName, Creator, (OdRxClassInfo()))
#define KIT_RX_DEFINE_DXF(ClassName, ParentName, Creator, DxfName, AppName) \
  KIT_RX_DEFINE_IMPL(ClassName, ParentName, L## #ClassName, Creator, (OdRxClassInfo{DxfName, AppName}))
