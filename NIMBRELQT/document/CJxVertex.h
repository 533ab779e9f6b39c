#pragma once
// The application's polyline and mesh vertex classes, in the place of the
// kit's four: once registered, every vertex the kit makes (read from a
// file, copied, drawn by a command) is one of these. They keep the kit's
// behaviour and data; their filing hands every call to the kit class.
#include <OdDb2dVertex.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdRxClass.h>

template <class T>
class CJxVertex : public T
{
public:
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override { return T::dwgInFields(pFiler); }
  void dwgOutFields(OdDbDwgFiler* pFiler) const override { T::dwgOutFields(pFiler); }
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override { return T::dxfInFields_R12(pFiler); }
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override { T::dxfOutFields_R12(pFiler); }
};

// The run-time class members of one vertex class C over the kit class Base.
// rxInit enters C under the kit class's key and its vertex kind's key and makes the kit's class
// create C; rxUninit gives the kit its own class and creator back.
#define JX_DECLARE_VERTEX_CLASS(C, Base)                                      \
  class C : public CJxVertex<Base>                                           \
  {                                                                          \
  public:                                                                    \
    static OdRxClass* desc();                                                \
    OdRxClass* isA() const override;                                         \
    OdRxObject* queryX(const OdRxClass* pClass) const override;              \
    static OdRxObjectPtr pseudoConstructor();                                \
    static void rxInit();                                                    \
    static void rxUninit();                                                  \
  };

JX_DECLARE_VERTEX_CLASS(CJx3dPolylineVertex, OdDb3dPolylineVertex)
JX_DECLARE_VERTEX_CLASS(CJx2dPolylineVertex, OdDb2dVertex)
JX_DECLARE_VERTEX_CLASS(CJxPolyFaceMeshVertex, OdDbPolyFaceMeshVertex)
JX_DECLARE_VERTEX_CLASS(CJxPolygonMeshVertex, OdDbPolygonMeshVertex)

#undef JX_DECLARE_VERTEX_CLASS
