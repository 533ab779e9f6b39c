#pragma once
// One node of the element trees through which the user-interface files are
// read and written: an element with its attributes, kept in the order they
// were read or set, and its children; or a text or comment node. Writing
// attributes in that order makes a saved file the same, byte for byte, in
// every run, and an element read and written back keeps its form.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class CJxUIXmlElement {
public:
  enum Kind { kElement, kText, kComment };
  typedef std::pair<QString, QString> Attribute;

  explicit CJxUIXmlElement(const QString& name, Kind kind = kElement);
  ~CJxUIXmlElement();
  CJxUIXmlElement(const CJxUIXmlElement&) = delete;
  CJxUIXmlElement& operator=(const CJxUIXmlElement&) = delete;

  Kind GetKind() const { return m_kind; }
  bool IsElement() const { return m_kind == kElement; }
  // The tag name of an element; the text of a text or comment node.
  const QString& GetName() const { return m_name; }
  CJxUIXmlElement* GetParent() const { return m_parent; }

  bool HasAttribute(const QString& name) const;
  // The value, or the fallback when the element has no such attribute.
  QString GetAttribute(const QString& name, const QString& fallback = QString()) const;
  // Replaces the value in its place, or appends the attribute.
  void SetAttribute(const QString& name, const QString& value);
  void SetAttribute(const QString& name, int value);
  void RemoveAttribute(const QString& name);
  const std::vector<Attribute>& GetAttributes() const { return m_attributes; }
  void ReserveAttributes(size_t count) { m_attributes.reserve(count); }
  // Appends without looking for one of the same name (for readers).
  void AppendAttribute(const QString& name, const QString& value) { m_attributes.emplace_back(name, value); }

  const std::vector<std::unique_ptr<CJxUIXmlElement>>& GetChildren() const { return m_children; }
  bool HasChildren() const { return !m_children.empty(); }
  // A new child element of that name at the end.
  CJxUIXmlElement* AppendElement(const QString& name);
  CJxUIXmlElement* AppendText(const QString& text);
  CJxUIXmlElement* AppendComment(const QString& text);
  CJxUIXmlElement* AppendChild(std::unique_ptr<CJxUIXmlElement> child);
  // Puts the child at the index, at the end beyond it.
  CJxUIXmlElement* InsertChild(size_t index, std::unique_ptr<CJxUIXmlElement> child);
  // Takes the child out; null when it is not a child of this node.
  std::unique_ptr<CJxUIXmlElement> TakeChild(const CJxUIXmlElement* child);
  std::vector<std::unique_ptr<CJxUIXmlElement>> TakeChildren();
  // The child elements, of that name when one is given, in order.
  std::vector<CJxUIXmlElement*> GetChildElements(const QString& name = QString()) const;
  CJxUIXmlElement* GetFirstChildElement(const QString& name = QString()) const;
  // The first element of that name anywhere below, in document order.
  CJxUIXmlElement* FindFirst(const QString& name) const;
  // Every element of that name anywhere below, in document order.
  std::vector<CJxUIXmlElement*> FindAll(const QString& name) const;
  // The text of every text node below, joined.
  QString GetText() const;
  // A copy of this node and everything below it.
  std::unique_ptr<CJxUIXmlElement> Clone() const;

private:
  void CollectText(QString& text) const;
  void CollectAll(const QString& name, std::vector<CJxUIXmlElement*>& found) const;

  Kind m_kind;
  QString m_name;
  CJxUIXmlElement* m_parent = nullptr;
  std::vector<Attribute> m_attributes;
  std::vector<std::unique_ptr<CJxUIXmlElement>> m_children;
};
