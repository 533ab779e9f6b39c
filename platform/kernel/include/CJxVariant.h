#pragma once
// A property value of a drawing object: empty, an integer, a real, a text,
// a point or a collection of tagged values (the vertices of a polyline, the
// fit points of a spline). Values compare by kind and content and travel as
// bytes (Save, Load), which a document reads back.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdGePoint3d.h>
#include <QByteArray>
#include <memory>
#include <vector>

class CJxDocument;
class CJxVariantCollection;
class QDataStream;

class JXKERNEL_API CJxVariant {
public:
  enum Kind { kEmpty = 0, kInt32 = 1, kDouble = 2, kString = 3, kPoint3d = 4, kCollection = 5 };

  CJxVariant() = default;
  explicit CJxVariant(OdInt32 value) : m_kind(kInt32), m_int(value) {}
  explicit CJxVariant(double value) : m_kind(kDouble), m_double(value) {}
  explicit CJxVariant(const CJxString& value) : m_kind(kString), m_string(value) {}
  explicit CJxVariant(const OdGePoint3d& value) : m_kind(kPoint3d), m_point(value) {}
  explicit CJxVariant(const CJxVariantCollection& value);

  Kind GetKind() const { return m_kind; }
  bool IsEmpty() const { return m_kind == kEmpty; }
  // The value as the kind asks; 0, an empty text, the origin or an empty
  // collection for another kind.
  OdInt32 GetInt32() const { return m_kind == kInt32 ? m_int : 0; }
  double GetDouble() const { return m_kind == kDouble ? m_double : 0.0; }
  CJxString GetString() const { return m_kind == kString ? m_string : CJxString(); }
  OdGePoint3d GetPoint3d() const { return m_kind == kPoint3d ? m_point : OdGePoint3d(); }
  const CJxVariantCollection& GetCollection() const;

  bool operator==(const CJxVariant& other) const;
  bool operator!=(const CJxVariant& other) const { return !(*this == other); }

  // The value as bytes, and back. Load answers false, leaving the value
  // empty, for bytes that hold no value this form writes (too short, an
  // unknown kind, a count beyond the bytes there are, nested too deep).
  QByteArray Save() const;
  bool Load(const QByteArray& bytes, CJxDocument* document);

  // Collections inside collections are read to this depth at most.
  static const int kMaxDepth = 32;

private:
  void write(QDataStream& out) const;
  bool read(QDataStream& in, int depth);

  Kind m_kind = kEmpty;
  OdInt32 m_int = 0;
  double m_double = 0.0;
  CJxString m_string;
  OdGePoint3d m_point;
  std::shared_ptr<const CJxVariantCollection> m_collection;
};

// One value of a collection with its tag (a vertex number, say).
class JXKERNEL_API CJxVariantCollectionElement {
public:
  CJxVariantCollectionElement() = default;
  CJxVariantCollectionElement(const CJxVariant& value, const CJxVariant& tag) : m_value(value), m_tag(tag) {}
  void SetValue(const CJxVariant& value) { m_value = value; }
  void SetTag(const CJxVariant& tag) { m_tag = tag; }
  const CJxVariant& GetValue() const { return m_value; }
  const CJxVariant& GetTag() const { return m_tag; }
  bool operator==(const CJxVariantCollectionElement& o) const { return m_value == o.m_value && m_tag == o.m_tag; }

private:
  CJxVariant m_value;
  CJxVariant m_tag;
};

// Tagged values in order, with an index of the collection's own (the
// element a property page shows first).
class JXKERNEL_API CJxVariantCollection {
public:
  void Append(const CJxVariantCollectionElement& element) { m_elements.push_back(element); }
  const std::vector<CJxVariantCollectionElement>& GetElements() const { return m_elements; }
  int GetCount() const { return int(m_elements.size()); }
  int GetIndex() const { return m_index; }
  void SetIndex(int index) { m_index = index; }
  bool operator==(const CJxVariantCollection& o) const { return m_index == o.m_index && m_elements == o.m_elements; }

private:
  std::vector<CJxVariantCollectionElement> m_elements;
  int m_index = -1;
};
