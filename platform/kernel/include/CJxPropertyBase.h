#pragma once
// The properties of drawing objects as the property editing and the action
// recorder see them: for each class a list of descriptions (category and
// name) that read a property's value and set it. This kit describes the
// common properties of every entity (colour, layer, line type, line weight)
// and the geometry of lines, circles, arcs, light-weight and 3D polylines
// ("Vertex"), splines ("Fit point"), texts and block references.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxVariant.h"
#include <OdDbObjectId.h>
#include <functional>
#include <vector>

class OdDbObject;

class JXKERNEL_API CJxPropertyDescription {
public:
  using Getter = std::function<CJxVariant(const OdDbObject*)>;
  // Sets the value (a tag where the property has parts, a vertex number);
  // 5100 when set, -5001 for a value of the wrong kind.
  using Setter = std::function<int(OdDbObject*, const CJxVariant& value, const CJxVariant& tag)>;

  CJxPropertyDescription(const CJxString& category, const CJxString& name, Getter get, Setter set)
    : m_category(category), m_name(name), m_get(std::move(get)), m_set(std::move(set)) {}
  const CJxString& GetName() const { return m_name; }
  const CJxString& GetCategory() const { return m_category; }
  // The property's value for the object ("Vertex": the numbers of the
  // vertices, from 1, as a collection of integers).
  CJxVariant GetValue(const OdDbObject* object, const CJxVariant& = CJxVariant()) const { return m_get(object); }
  int SetValue(OdDbObject* object, const CJxVariant& value, const CJxVariant& tag) const
  {
    return m_set ? m_set(object, value, tag) : -5001;
  }

private:
  CJxString m_category;
  CJxString m_name;
  Getter m_get;
  Setter m_set;
};

class JXKERNEL_API CJxPropertyBase {
public:
  // The properties of the object's class; null for an object that has
  // none (not an entity).
  static const CJxPropertyBase* GetPropertyPE(const OdDbObject* object);

  const std::vector<CJxPropertyDescription>& GetDescriptions() const { return m_descriptions; }
  // Sets the property of that category and name: 5100 when set, -5001 for
  // a value it refuses, -5005 for no such property.
  int SetPropertyValue(const CJxVariant& value, OdDbObject* object, const CJxString& name, const CJxString& category,
                       const CJxVariant& tag, const OdDbObjectId& unused) const;

  explicit CJxPropertyBase(std::vector<CJxPropertyDescription> descriptions) : m_descriptions(std::move(descriptions)) {}

private:
  std::vector<CJxPropertyDescription> m_descriptions;
};
