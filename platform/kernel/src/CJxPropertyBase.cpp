/*
 * Describes the editable properties of drawing entities as lists of getter and setter pairs, found
 * by category and name. GetPropertyPE() picks the list that fits an object's class, and
 * SetPropertyValue() finds the property in it and runs its setter. Each list starts with the
 * general entity properties, and class-specific ones follow. The setters check the kind of the
 * variant and then cast the object without a check, so an object must be used with the list chosen
 * for its own class.
 */
#include "CJxPropertyBase.h"
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbEntity.h>
#include <OdDbLeader.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdError.h>
#include <type_traits>

namespace {
// Result codes of the setters: kDone when the value was handed on, kRefused when its kind, range
// or target did not fit.
const int kDone = 5100;
const int kRefused = -5001;

CJxString text(const wchar_t* s) { return CJxString(s); }

// A property of one class read and set through its own member functions.
template <class T, class V, class S>
CJxPropertyDescription member(const wchar_t* category, const wchar_t* name, V (T::*get)() const,
                              void (T::*set)(S))
{
  // The getter wraps the result in V(...), so a member function returning a reference or a value
  // ends up as the same kind of variant.
  return CJxPropertyDescription(
    text(category), text(name), [get](const OdDbObject* o) { return CJxVariant(V((static_cast<const T*>(o)->*get)())); },
    [set](OdDbObject* o, const CJxVariant& v, const CJxVariant&) {
      // The expected kind follows from the getter's type V: a double needs kDouble, and anything
      // else is taken as a 3D point. Nothing is converted, so an integer variant 5 is refused for
      // a radius where 5.0 is accepted.
      const bool fits = std::is_same<V, double>::value ? v.GetKind() == CJxVariant::kDouble
                                                        : v.GetKind() == CJxVariant::kPoint3d;
      if (!fits)
        return kRefused;
      // Must be decided at compile time: a setter that takes a point would not compile with
      // GetDouble(), nor one that takes a double with GetPoint3d().
      if constexpr (std::is_same<V, double>::value)
        (static_cast<T*>(o)->*set)(v.GetDouble());
      else
        (static_cast<T*>(o)->*set)(v.GetPoint3d());
      return kDone;
    });
}

// The numbers of n vertices, from 1, as a collection of integers.
CJxVariant numbers(int n)
{
  // For n = 3 the values are 1, 2 and 3, each with an empty tag; n = 0 gives an empty collection.
  CJxVariantCollection c;
  for (int i = 1; i <= n; ++i)
    c.Append(CJxVariantCollectionElement(CJxVariant(OdInt32(i)), CJxVariant()));
  return CJxVariant(c);
}

// Applies a collection of (point, index) to the parts the setter names;
// a single point with an index tag sets that part.
int setParts(const CJxVariant& value, const CJxVariant& tag, const std::function<bool(int, const OdGePoint3d&)>& set)
{
  // The short form for one part: the value is the point and the tag its index, so no collection is
  // needed.
  if (value.GetKind() == CJxVariant::kPoint3d && tag.GetKind() == CJxVariant::kInt32)
    return set(tag.GetInt32(), value.GetPoint3d()) ? kDone : kRefused;
  if (value.GetKind() != CJxVariant::kCollection)
    return kRefused;
  // The parts are set in order and the first unfit element ends the loop. Elements before it have
  // been applied by then, so kRefused does not mean that the object is unchanged. An empty
  // collection counts as done.
  for (const CJxVariantCollectionElement& e : value.GetCollection().GetElements())
    if (e.GetValue().GetKind() != CJxVariant::kPoint3d || e.GetTag().GetKind() != CJxVariant::kInt32 ||
        !set(e.GetTag().GetInt32(), e.GetValue().GetPoint3d()))
      return kRefused;
  return kDone;
}

std::vector<CJxPropertyDescription> general()
{
  std::vector<CJxPropertyDescription> d;
  d.emplace_back(text(L"General"), text(L"Color"),
                 [](const OdDbObject* o) { return CJxVariant(OdInt32(static_cast<const OdDbEntity*>(o)->colorIndex())); },
                 [](OdDbObject* o, const CJxVariant& v, const CJxVariant&) {
                   // Colour indices run from 0 (by block) to 256 (by layer). The check also comes
                   // before the narrowing to OdInt16, so 256 passes and 257 is refused instead of
                   // being cut down.
                   if (v.GetKind() != CJxVariant::kInt32 || v.GetInt32() < 0 || v.GetInt32() > 256)
                     return kRefused;
                   static_cast<OdDbEntity*>(o)->setColorIndex(OdInt16(v.GetInt32()));
                   return kDone;
                 });
  d.emplace_back(text(L"General"), text(L"Layer"),
                 [](const OdDbObject* o) { return CJxVariant(CJxString(static_cast<const OdDbEntity*>(o)->layer())); },
                 [](OdDbObject* o, const CJxVariant& v, const CJxVariant&) {
                   // The kind is checked first, because GetString() is meant for a string variant.
                   // If setLayer() throws an OdError over the name, SetPropertyValue() turns it
                   // into kRefused.
                   if (v.GetKind() != CJxVariant::kString)
                     return kRefused;
                   static_cast<OdDbEntity*>(o)->setLayer(v.GetString().toOdString());
                   return kDone;
                 });
  d.emplace_back(text(L"General"), text(L"Linetype"),
                 [](const OdDbObject* o) { return CJxVariant(CJxString(static_cast<const OdDbEntity*>(o)->linetype())); },
                 [](OdDbObject* o, const CJxVariant& v, const CJxVariant&) {
                   if (v.GetKind() != CJxVariant::kString)
                     return kRefused;
                   static_cast<OdDbEntity*>(o)->setLinetype(v.GetString().toOdString());
                   return kDone;
                 });
  d.emplace_back(text(L"General"), text(L"Lineweight"),
                 [](const OdDbObject* o) { return CJxVariant(OdInt32(static_cast<const OdDbEntity*>(o)->lineWeight())); },
                 [](OdDbObject* o, const CJxVariant& v, const CJxVariant&) {
                   // The getter returns the enum value as an integer and the setter casts it back,
                   // so a value read from one entity can be written to another.
                   if (v.GetKind() != CJxVariant::kInt32)
                     return kRefused;
                   static_cast<OdDbEntity*>(o)->setLineWeight(OdDb::LineWeight(v.GetInt32()));
                   return kDone;
                 });
  return d;
}

std::vector<CJxPropertyDescription> with(std::vector<CJxPropertyDescription> more)
{
  // The general properties come first, so a search by name and category meets them before those of
  // the class.
  std::vector<CJxPropertyDescription> d = general();
  for (auto& m : more)
    d.push_back(std::move(m));
  return d;
}

const CJxPropertyBase& lines()
{
  // Built on the first call and kept until the program ends, so GetPropertyPE() can hand out its
  // address without passing on ownership. The other lists below work the same way.
  static const CJxPropertyBase pe(with({member(L"Geometry", L"Start point", &OdDbLine::startPoint,
                                                                       &OdDbLine::setStartPoint),
                                        member(L"Geometry", L"End point", &OdDbLine::endPoint,
                                                                       &OdDbLine::setEndPoint)}));
  return pe;
}
const CJxPropertyBase& circles()
{
  // The template works out the value type from the getter: the center takes a 3D point, the radius
  // a double.
  static const CJxPropertyBase pe(with({member(L"Geometry", L"Center", &OdDbCircle::center,
                                                                         &OdDbCircle::setCenter),
                                        member(L"Geometry", L"Radius", &OdDbCircle::radius,
                                                                    &OdDbCircle::setRadius)}));
  return pe;
}
const CJxPropertyBase& arcs()
{
  // Angles pass through unconverted, in radians as OdDbArc holds them: a quarter turn is about
  // 1.5708, not 90.
  static const CJxPropertyBase pe(
    with({member(L"Geometry", L"Center", &OdDbArc::center, &OdDbArc::setCenter),
          member(L"Geometry", L"Radius", &OdDbArc::radius, &OdDbArc::setRadius),
          member(L"Geometry", L"Start angle", &OdDbArc::startAngle, &OdDbArc::setStartAngle),
          member(L"Geometry", L"End angle", &OdDbArc::endAngle, &OdDbArc::setEndAngle)}));
  return pe;
}
const CJxPropertyBase& polylines()
{
  static const CJxPropertyBase pe(with({CJxPropertyDescription(
    text(L"Geometry"), text(L"Vertex"),
    [](const OdDbObject* o) { return numbers(int(static_cast<const OdDbPolyline*>(o)->numVerts())); },
    [](OdDbObject* o, const CJxVariant& v, const CJxVariant& tag) {
      // Valid because GetPropertyPE() gives this list to objects derived from OdDbPolyline.
      auto* p = static_cast<OdDbPolyline*>(o);
      return setParts(v, tag, [p](int i, const OdGePoint3d& at) {
        if (i < 0 || unsigned(i) >= p->numVerts())
          return false;
        // The vertices of this polyline are 2D, so the height is dropped: the point (3, 4, 5) is
        // stored as (3, 4).
        p->setPointAt(unsigned(i), OdGePoint2d(at.x, at.y));
        return true;
      });
    })}));
  return pe;
}
const CJxPropertyBase& polylines3d()
{
  static const CJxPropertyBase pe(with({CJxPropertyDescription(
    text(L"Geometry"), text(L"Vertex"),
    [](const OdDbObject* o) {
      int n = 0;
      // The vertices of a 3D polyline are objects of their own, so they are counted by walking the
      // iterator.
      for (OdDbObjectIteratorPtr it = static_cast<const OdDb3dPolyline*>(o)->vertexIterator(); !it->done(); it->step())
        ++n;
      return numbers(n);
    },
    [](OdDbObject* o, const CJxVariant& v, const CJxVariant& tag) {
      auto* p = static_cast<OdDb3dPolyline*>(o);
      return setParts(v, tag, [p](int i, const OdGePoint3d& at) {
        // The walk starts again for each point, so setting many vertices of a long polyline takes
        // time in proportion to both numbers.
        int n = 0;
        for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step(), ++n)
          if (n == i) {
            // The vertex itself is opened for writing, since the position belongs to it and not to
            // the polyline. If safeOpenObject() cannot open it, it throws, and SetPropertyValue()
            // answers with kRefused.
            OdDb3dPolylineVertexPtr vertex =
              OdDb3dPolylineVertex::cast(it->objectId().safeOpenObject(OdDb::kForWrite).get());
            // cast() gives null for an object of another class; the point is then refused.
            if (vertex.isNull())
              return false;
            vertex->setPosition(at);
            return true;
          }
        // The vertices ran out before the index was reached; a negative index ends here too.
        return false;
      });
    })}));
  return pe;
}
const CJxPropertyBase& leaders()
{
  static const CJxPropertyBase pe(with({CJxPropertyDescription(
    text(L"Geometry"), text(L"Vertex"),
    [](const OdDbObject* o) { return numbers(static_cast<const OdDbLeader*>(o)->numVertices()); },
    [](OdDbObject* o, const CJxVariant& v, const CJxVariant& tag) {
      auto* l = static_cast<OdDbLeader*>(o);
      // The leader judges the index itself, and its false becomes kRefused in setParts().
      return setParts(v, tag, [l](int i, const OdGePoint3d& at) { return l->setVertexAt(i, at); });
    })}));
  return pe;
}
const CJxPropertyBase& splines()
{
  static const CJxPropertyBase pe(with({CJxPropertyDescription(
    text(L"Geometry"), text(L"Fit point"),
    [](const OdDbObject* o) { return numbers(static_cast<const OdDbSpline*>(o)->numFitPoints()); },
    [](OdDbObject* o, const CJxVariant& v, const CJxVariant& tag) {
      auto* s = static_cast<OdDbSpline*>(o);
      // setFitPointAt() reports a status code, so it is reduced to the yes or no that setParts()
      // expects.
      return setParts(v, tag, [s](int i, const OdGePoint3d& at) { return s->setFitPointAt(i, at) == eOk; });
    })}));
  return pe;
}
const CJxPropertyBase& texts()
{
  static const CJxPropertyBase pe(with(
    {CJxPropertyDescription(text(L"Text"), text(L"Contents"),
                            [](const OdDbObject* o) { return CJxVariant(CJxString(static_cast<const OdDbText*>(o)->textString())); },
                            [](OdDbObject* o, const CJxVariant& v, const CJxVariant&) {
                              // The contents need their own pair of functions because member()
                              // handles doubles and points, not strings.
                              if (v.GetKind() != CJxVariant::kString)
                                return kRefused;
                              static_cast<OdDbText*>(o)->setTextString(v.GetString().toOdString());
                              return kDone;
                            }),
     member(L"Geometry", L"Position", &OdDbText::position, &OdDbText::setPosition),
     member(L"Text", L"Height", &OdDbText::height, &OdDbText::setHeight)}));
  return pe;
}
const CJxPropertyBase& references()
{
  // Position takes a point and rotation a double in radians; moving the reference leaves its block
  // definition alone.
  static const CJxPropertyBase pe(
    with({member(L"Geometry", L"Position", &OdDbBlockReference::position,
                                                  &OdDbBlockReference::setPosition),
          member(L"Geometry", L"Rotation", &OdDbBlockReference::rotation,
                                             &OdDbBlockReference::setRotation)}));
  return pe;
}
const CJxPropertyBase& entities()
{
  // The fallback for entities without a list of their own: colour, layer, linetype and lineweight.
  static const CJxPropertyBase pe(general());
  return pe;
}
}

// Derived classes are accepted as well, so an attribute, which derives from OdDbText, gets the
// text list. The result is shared and must not be deleted.
const CJxPropertyBase* CJxPropertyBase::GetPropertyPE(const OdDbObject* object)
{
  if (!object)
    return nullptr;
  const OdRxClass* c = object->isA();
  if (c->isDerivedFrom(OdDbLine::desc()))
    return &lines();
  if (c->isDerivedFrom(OdDbArc::desc()))
    return &arcs();
  if (c->isDerivedFrom(OdDbCircle::desc()))
    return &circles();
  if (c->isDerivedFrom(OdDbPolyline::desc()))
    return &polylines();
  if (c->isDerivedFrom(OdDb3dPolyline::desc()))
    return &polylines3d();
  if (c->isDerivedFrom(OdDbSpline::desc()))
    return &splines();
  if (c->isDerivedFrom(OdDbLeader::desc()))
    return &leaders();
  if (c->isDerivedFrom(OdDbText::desc()))
    return &texts();
  if (c->isDerivedFrom(OdDbBlockReference::desc()))
    return &references();
  // Has to stay last: the classes above all derive from OdDbEntity, and an earlier test would give
  // each of them the general list.
  if (c->isDerivedFrom(OdDbEntity::desc()))
    return &entities();
  // Objects that are not entities, such as layer records, have no list, so callers must be ready
  // for null.
  return nullptr;
}

int CJxPropertyBase::SetPropertyValue(const CJxVariant& value, OdDbObject* object, const CJxString& name,
                                      const CJxString& category, const CJxVariant& tag, const OdDbObjectId&) const
{
  if (!object)
    return kRefused;
  // Both name and category must match, and the first match decides the result. The object has to
  // be open for writing, as the setters change it directly.
  for (const CJxPropertyDescription& d : m_descriptions)
    if (d.GetName() == name && d.GetCategory() == category) {
      // Library setters report some failures by throwing OdError; callers of this method get a
      // code instead.
      try {
        return d.SetValue(object, value, tag);
      } catch (const OdError&) {
        return kRefused;
      }
    }
  // A code of its own for an unknown property, so callers can tell it from a refused value.
  return -5005;
}
