#include "CJxPropertyChangedImpl.h"
#include <CJxConverterVQAPIModule.h>
#include <OdError.h>
#include <OdRxDynamicLinker.h>
#include <CJxPropertyBase.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbFace.h>
#include <OdDbLeader.h>
#include <OdDbObject.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdDbPolyline.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <QDomElement>

CJxPropertyChangedImpl::CJxPropertyChangedImpl(const OdDbObject* object, const CJxPropertyKey* key,
                                               const CJxVariant& value, const CJxVariant& tag)
  : m_value(value.Save()), m_tag(tag.Save())
{
  if (key) {
    m_category = key->first;
    m_name = key->second;
  }
  if (object) {
    m_class = object->isA();
    m_handle = object->getDbHandle();
  }
}

OdRxObjectPtr CJxPropertyChangedImpl::clone() const
{
  auto* copy = new CJxPropertyChangedImpl();
  copy->m_name = m_name;
  copy->m_category = m_category;
  copy->m_value = m_value;
  copy->m_tag = m_tag;
  return OdRxObjectPtr(static_cast<CJxPropertyChanged*>(copy), kOdRxObjAttach);
}

CJxVariant CJxPropertyChangedImpl::GetValue(CJxDocument* document) const
{
  CJxVariant value;
  value.Load(m_value, document);
  return value;
}

CJxVariant CJxPropertyChangedImpl::GetTag(CJxDocument* document) const
{
  CJxVariant tag;
  tag.Load(m_tag, document);
  return tag;
}

bool CJxPropertyChangedImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(QStringLiteral("type"), QStringLiteral("property"));
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("category"), m_category.toQString());
  element.setAttribute(QStringLiteral("value"), QString::fromLatin1(m_value.toBase64()));
  element.setAttribute(QStringLiteral("tag"), QString::fromLatin1(m_tag.toBase64()));
  return true;
}

bool CJxPropertyChangedImpl::LoadXML(QDomElement& element)
{
  m_name = CJxString(element.attribute(QStringLiteral("name")));
  m_category = CJxString(element.attribute(QStringLiteral("category")));
  m_value = Base64Attribute(element, QStringLiteral("value"));
  m_tag = Base64Attribute(element, QStringLiteral("tag"));
  return true;
}

CJxPropertyMap CJxPropertyChangedImpl::GetProperites(const OdDbObject* object)
{
  CJxPropertyMap map;
  // The drawing reports a change as the object closes: it is read open
  // again for the snapshot.
  OdDbObjectPtr reopened;
  if (object && !object->isReadEnabled()) {
    if (object->objectId().openObject(reopened, OdDb::kForRead, false) != eOk || reopened.isNull())
      return map;
    object = reopened.get();
  }
  if (const CJxPropertyBase* properties = CJxPropertyBase::GetPropertyPE(object))
    for (const CJxPropertyDescription& description : properties->GetDescriptions())
      FillProps(object, description, map);
  // The custom properties last: one of them replaces a standard property
  // of the same key.
  if (OdSmartPtr<CJxConverterVQAPIModule> converter = GetConverterModule()) {
    std::vector<CJxConverterVQAPIModule::PropertyData> custom;
    converter->GetCustomProperties(object, custom);
    Merge(map, custom);
  }
  return map;
}

OdSmartPtr<CJxConverterVQAPIModule> CJxPropertyChangedImpl::GetConverterModule()
{
  // Asked for once: a module that is not there is not looked for again at
  // every snapshot (the kit's services would answer the same).
  static bool absent = false;
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  OdRxModulePtr module = linker && !absent ? linker->loadModule(OdString(L"JxConverterVQAPI"), true) : OdRxModulePtr();
  if (module.isNull()) {
    absent = absent || linker;
    return OdSmartPtr<CJxConverterVQAPIModule>();
  }
  auto* converter = dynamic_cast<CJxConverterVQAPIModule*>(module.get());
  if (!converter)
    throw OdError(eNotThatKindOfClass);
  return OdSmartPtr<CJxConverterVQAPIModule>(converter);
}

namespace {
// The vertex numbers a description gives, as integers.
std::vector<int> numbersOf(const CJxVariant& value)
{
  std::vector<int> out;
  if (value.GetKind() == CJxVariant::kCollection)
    for (const CJxVariantCollectionElement& e : value.GetCollection().GetElements())
      out.push_back(e.GetValue().GetInt32());
  return out;
}

void add(CJxVariantCollection& c, const OdGePoint3d& point, int tag)
{
  c.Append(CJxVariantCollectionElement(CJxVariant(point), CJxVariant(OdInt32(tag))));
}

// The positions of the vertex objects an iterator walks; with faces, each
// sub-entity counts, but only vertices give an element.
template <class Vertex> void addVertices(CJxVariantCollection& c, OdDbObjectIteratorPtr it)
{
  int index = 0;
  for (; !it.isNull() && !it->done(); it->step(), ++index) {
    OdDbObjectPtr object;
    if (it->objectId().openObject(object, OdDb::kForRead, false) != eOk)
      continue;
    if (auto* vertex = dynamic_cast<const Vertex*>(object.get()))
      add(c, vertex->position(), index);
  }
}
}

void CJxPropertyChangedImpl::FillProps(const OdDbObject* object, const CJxPropertyDescription& description,
                                       CJxPropertyMap& map)
{
  const CJxPropertyKey key(description.GetCategory(), description.GetName());
  const bool vertex = description.GetName() == CJxString(L"Vertex");
  CJxVariantCollection parts;
  bool collected = true;
  if (vertex && dynamic_cast<const OdDbPolyline*>(object)) {
    const auto* p = static_cast<const OdDbPolyline*>(object);
    for (int n : numbersOf(description.GetValue(object, CJxVariant())))
      // Numbers count from 1; 0 or one beyond the vertices names none.
      if (n >= 1 && unsigned(n) <= p->numVerts()) {
        OdGePoint3d at;
        p->getPointAt(unsigned(n - 1), at);
        add(parts, at, n - 1);
      }
  } else if (vertex && dynamic_cast<const OdDb3dPolyline*>(object)) {
    addVertices<OdDb3dPolylineVertex>(parts, static_cast<const OdDb3dPolyline*>(object)->vertexIterator());
  } else if (vertex && dynamic_cast<const OdDbSolid*>(object)) {
    for (int n : numbersOf(description.GetValue(object, CJxVariant()))) {
      OdGePoint3d at;
      if (n >= 0 && n <= 3 && static_cast<const OdDbSolid*>(object)->getPointAt(OdUInt16(n), at) == eOk)
        add(parts, at, n);
    }
  } else if (vertex && dynamic_cast<const OdDbFace*>(object)) {
    for (int n : numbersOf(description.GetValue(object, CJxVariant()))) {
      OdGePoint3d at;
      if (n >= 0 && n <= 3 && static_cast<const OdDbFace*>(object)->getVertexAt(OdUInt16(n), at) == eOk)
        add(parts, at, n);
    }
  } else if (vertex && dynamic_cast<const OdDbLeader*>(object)) {
    const auto* l = static_cast<const OdDbLeader*>(object);
    for (int n : numbersOf(description.GetValue(object, CJxVariant())))
      // Numbers count from 1, as for the polyline.
      if (n >= 1 && n <= l->numVertices())
        add(parts, l->vertexAt(n - 1), n - 1);
  } else if (vertex && dynamic_cast<const OdDbPolygonMesh*>(object)) {
    addVertices<OdDbPolygonMeshVertex>(parts, static_cast<const OdDbPolygonMesh*>(object)->vertexIterator());
  } else if (vertex && dynamic_cast<const OdDbPolyFaceMesh*>(object)) {
    addVertices<OdDbPolyFaceMeshVertex>(parts, static_cast<const OdDbPolyFaceMesh*>(object)->vertexIterator());
  } else if (description.GetName() == CJxString(L"Fit point") && dynamic_cast<const OdDbSpline*>(object)) {
    const auto* s = static_cast<const OdDbSpline*>(object);
    for (int i = 0; i < s->numFitPoints(); ++i) {
      OdGePoint3d at;
      if (s->getFitPointAt(i, at) == eOk)
        add(parts, at, i);
    }
  } else {
    collected = false;
  }
  map[key] = collected ? CJxVariant(parts) : description.GetValue(object, CJxVariant());
}

void CJxPropertyChangedImpl::Merge(CJxPropertyMap& map, const std::vector<std::pair<CJxString, CJxVariant>>& custom)
{
  for (const auto& property : custom)
    map[CJxPropertyKey(CJxString(L"CustomProperties"), property.first)] = property.second;
}

std::vector<OdSmartPtr<CJxPropertyChanged>> CJxPropertyChangedImpl::GetDifference(const OdDbObject* object,
                                                                                  const CJxPropertyMap& before,
                                                                                  const CJxPropertyMap& after)
{
  std::vector<OdSmartPtr<CJxPropertyChanged>> changes;
  for (const auto& entry : after) {
    auto it = before.find(entry.first);
    if (it != before.end() && it->second == entry.second)
      continue;
    changes.emplace_back(new CJxPropertyChangedImpl(object, &entry.first, entry.second, CJxVariant()),
                         kOdRxObjAttach);
  }
  return changes;
}
