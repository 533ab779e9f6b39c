#pragma once
// The record of one changed property of a drawing object: its category and
// name, the new value and a tag, held as bytes until read against a
// document. Also the property snapshots that the object records compare.
#include "CJxActionSaver.h"
#include <map>
#include <utility>

class CJxConverterVQAPIModule;
class OdDbObject;
class CJxPropertyDescription;

// The property key: (category, name).
typedef std::pair<CJxString, CJxString> CJxPropertyKey;
// A property snapshot of an object, ordered by category, then name.
typedef std::map<CJxPropertyKey, CJxVariant> CJxPropertyMap;

class CJxPropertyChangedImpl : public OdRxObjectImpl<CJxPropertyChanged, CJxPropertyChanged>, public CJxActionSaver {
public:
  // Empty, for the file reader.
  CJxPropertyChangedImpl() = default;
  CJxPropertyChangedImpl(const OdDbObject* object, const CJxPropertyKey* key, const CJxVariant& value,
                         const CJxVariant& tag);

  OdRxObjectPtr clone() const override;
  bool IsExecutable() const override { return false; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override { return OdSmartPtr<OdResBuf>(); }
  const CJxString& GetName() const override { return m_name; }
  const CJxString& GetCategory() const override { return m_category; }
  CJxVariant GetValue(CJxDocument* document) const override;
  CJxVariant GetTag(CJxDocument* document) const override;
  OdRxClass* GetClass() const override { return m_class; }
  const OdDbHandle& GetHandle() const override { return m_handle; }
  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

  const QByteArray& GetValueBytes() const { return m_value; }
  const QByteArray& GetTagBytes() const { return m_tag; }

  // The object's snapshot: its standard properties (those its class's
  // property extension lists; none without one), then the custom ones.
  static CJxPropertyMap GetProperites(const OdDbObject* object);
  // Stores one property of the object under (category, name): the parts
  // of a polyline's, solid's, face's or mesh's "Vertex" and a spline's "Fit
  // point" as a collection of (point, index); any other as the
  // description gives it. Vertex numbers outside the object are left out.
  static void FillProps(const OdDbObject* object, const CJxPropertyDescription& description, CJxPropertyMap& map);
  // The converter module that reports custom properties, loaded by name
  // through the kit; null when there is none.
  static OdSmartPtr<CJxConverterVQAPIModule> GetConverterModule();
  // Stores custom properties under ("CustomProperties", name), replacing.
  static void Merge(CJxPropertyMap& map, const std::vector<std::pair<CJxString, CJxVariant>>& custom);
  // One new record per property of after that before lacks or holds with
  // another value, in key order.
  static std::vector<OdSmartPtr<CJxPropertyChanged>> GetDifference(const OdDbObject* object,
                                                                   const CJxPropertyMap& before,
                                                                   const CJxPropertyMap& after);

private:
  CJxString m_name;
  CJxString m_category;
  QByteArray m_value;
  QByteArray m_tag = CJxVariant().Save();
  OdRxClass* m_class = nullptr;
  OdDbHandle m_handle;
};
