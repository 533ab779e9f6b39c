/*
 * Puts vertex classes of its own in the place of the kit's, so that creation by class makes these
 * objects instead. Each class has a static Replaced record: rxInit fills it, swaps the dictionary
 * entry and the kit class's constructor, and rxUninit puts both back from it. Its desc pointer
 * doubles as the sign of being registered, and isA and queryX fall back to the base class while it
 * is null.
 */
#include "CJxVertex.h"
#include <OdError.h>
#include <OdRxDictionary.h>

namespace {

// What registration took from the kit, given back at unregistration: its
// class stays alive while the dictionary holds ours in its place.
struct Replaced
{
  OdRxClass* desc = nullptr;       // ours, null while not registered
  OdRxClassPtr kitClass;           // the kit's, held while replaced
  OdString key;                    // the key both are entered under
  OdString vertexKey;              // the vertex kind's own key, ours alone
  OdPseudoConstructorType kitCreator = nullptr;
};

template <class C>
OdRxObject* queryOwnX(const C* self, Replaced const& r, const OdRxClass* pClass,
                      OdRxObject* (*base)(const C*, const OdRxClass*))
{
  // The caller receives a counted reference, so one is added before the object is returned.
  if (pClass && pClass == r.desc) {
    const_cast<C*>(self)->addRef();
    return const_cast<C*>(self);
  }
  if (r.desc && pClass) {
    // An extension attached to our description comes before the base class's answer; detach passes
    // its reference on to the caller.
    OdRxObjectPtr x = r.desc->getX(pClass);
    if (!x.isNull())
      return x.detach();
  }
  return base(self, pClass);
}

void registerClass(Replaced& r, const wchar_t* name, const wchar_t* vertexKey, OdRxClass* kitClass,
                   OdPseudoConstructorType creator)
{
  // Both checks come before any change, so a second registration, or one made before the kit's
  // class exists, throws and leaves the dictionary as it was.
  if (r.desc)
    throw OdError(eExtendedError);
  if (!kitClass)
    throw OdError(eNotInitializedYet);
  r.kitClass = kitClass;
  r.key = kitClass->name();
  // Has to be read before setConstructor below overwrites it, or unregisterClass would have
  // nothing to put back.
  r.kitCreator = kitClass->constructor();
  r.desc = newOdRxClass(name, kitClass, creator);
  r.vertexKey = vertexKey;
  // A lookup by the kit's class name now finds our description.
  odrxClassDictionary()->putAt(r.key, r.desc);
  odrxClassDictionary()->putAt(r.vertexKey, r.desc);
  // Code that already holds the kit's description does not go through the dictionary; with this it
  // creates our objects too.
  kitClass->setConstructor(creator);
}

void unregisterClass(Replaced& r)
{
  if (!r.desc)
    throw OdError(eNotInitializedYet);
  // The kit's constructor and dictionary entry come back first, so creation no longer leads to our
  // class when its description is deleted.
  r.kitClass->setConstructor(r.kitCreator);
  odrxClassDictionary()->putAt(r.kitClass->name(), r.kitClass.get());
  // Nothing may find the description once it is deleted.
  odrxClassDictionary()->remove(r.vertexKey);
  deleteOdRxClass(r.desc);
  r.desc = nullptr;
  // Let go last: the dictionary holds the kit's class again since the putAt above.
  r.kitClass.release();
}

} // namespace

// Defines the registration members of one class C over the kit class Base. L## #C turns the class
// name into a wide string, the name our description gets. The lambda names Base::queryX
// explicitly, since a virtual call would come back to C::queryX and never end.
#define JX_DEFINE_VERTEX_CLASS(C, Base, Key)                                                      \
  namespace {                                                                                \
  Replaced s_##C;                                                                            \
  }                                                                                          \
  OdRxClass* C::desc() { return s_##C.desc; }                                                \
  OdRxClass* C::isA() const { return s_##C.desc ? s_##C.desc : Base::isA(); }                 \
  OdRxObject* C::queryX(const OdRxClass* pClass) const                                       \
  {                                                                                          \
    return queryOwnX<C>(this, s_##C, pClass,                                                 \
                        [](const C* self, const OdRxClass* cls) { return self->Base::queryX(cls); }); \
  }                                                                                          \
  OdRxObjectPtr C::pseudoConstructor()                                                       \
  {                                                                                          \
    return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<C>), kOdRxObjAttach);   \
  }                                                                                          \
  void C::rxInit() { registerClass(s_##C, L## #C, Key, Base::desc(), &C::pseudoConstructor); } \
  void C::rxUninit() { unregisterClass(s_##C); }

// Each Base has to be registered by the kit before the rxInit of its line runs, because its desc()
// is what gets replaced; a null one makes registerClass throw eNotInitializedYet.
JX_DEFINE_VERTEX_CLASS(CJx3dPolylineVertex, OdDb3dPolylineVertex, L"AcDb3dPolylineVertex")
JX_DEFINE_VERTEX_CLASS(CJx2dPolylineVertex, OdDb2dVertex, L"AcDb2dPolylineVertex")
JX_DEFINE_VERTEX_CLASS(CJxPolyFaceMeshVertex, OdDbPolyFaceMeshVertex, L"AcDbPolyFaceMeshVertex")
JX_DEFINE_VERTEX_CLASS(CJxPolygonMeshVertex, OdDbPolygonMeshVertex, L"AcDbPolygonMeshVertex")
