/*
 * Keeps the nodes as an owning tree: a parent holds its children through unique_ptr, and each
 * child has a plain pointer back. AppendChild and InsertChild set that pointer, the Take methods
 * clear it, and the other Append methods go through AppendChild. Pointers handed out by the
 * searches are not owned and end with the node. FindFirst and CollectAll walk with a stack of
 * their own, while CollectText and Clone recurse once per level.
 */
#include "CJxUIXmlElement.h"
#include <algorithm>

CJxUIXmlElement::CJxUIXmlElement(const QString& name, Kind kind) : m_kind(kind), m_name(name) {}

CJxUIXmlElement::~CJxUIXmlElement()
{
  // A deep tree goes without deep recursion: children are moved out level
  // by level before they are destroyed.
  std::vector<std::unique_ptr<CJxUIXmlElement>> pending;
  // The swap leaves m_children empty, so the vector's own destructor has nothing left to descend
  // into.
  pending.swap(m_children);
  while (!pending.empty()) {
    std::unique_ptr<CJxUIXmlElement> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->m_children)
      pending.push_back(std::move(child));
    // Only emptied pointers are left here. The node then dies at the end of this pass without
    // children, so a chain of 10000 nested elements takes 10000 passes instead of 10000 nested
    // destructor calls.
    node->m_children.clear();
  }
}

bool CJxUIXmlElement::HasAttribute(const QString& name) const
{
  for (const Attribute& attribute : m_attributes)
    if (attribute.first == name)
      return true;
  return false;
}

QString CJxUIXmlElement::GetAttribute(const QString& name, const QString& fallback) const
{
  for (const Attribute& attribute : m_attributes)
    if (attribute.first == name)
      return attribute.second;
  return fallback;
}

void CJxUIXmlElement::SetAttribute(const QString& name, const QString& value)
{
  for (Attribute& attribute : m_attributes)
    if (attribute.first == name) {
      // The place in the list is kept: setting a in a, b still writes a before b.
      attribute.second = value;
      return;
    }
  m_attributes.emplace_back(name, value);
}

void CJxUIXmlElement::SetAttribute(const QString& name, int value) { SetAttribute(name, QString::number(value)); }

void CJxUIXmlElement::RemoveAttribute(const QString& name)
{
  for (auto it = m_attributes.begin(); it != m_attributes.end(); ++it)
    if (it->first == name) {
      // The erase invalidates the iterator, so the loop must not go on after it.
      m_attributes.erase(it);
      return;
    }
}

CJxUIXmlElement* CJxUIXmlElement::AppendChild(std::unique_ptr<CJxUIXmlElement> child)
{
  // The child must not be null. It has to be out of any former parent already, as TakeChild leaves
  // it.
  child->m_parent = this;
  m_children.push_back(std::move(child));
  // The node stays at its address when the vector grows, since only the owning pointers move; the
  // result is valid as long as the node lives.
  return m_children.back().get();
}

CJxUIXmlElement* CJxUIXmlElement::InsertChild(size_t index, std::unique_ptr<CJxUIXmlElement> child)
{
  child->m_parent = this;
  // Fetched before the move, which leaves child null.
  CJxUIXmlElement* inserted = child.get();
  // An index past the end is cut to the size: 9 with three children becomes 3, which appends.
  m_children.insert(m_children.begin() + std::min(index, m_children.size()), std::move(child));
  return inserted;
}

std::unique_ptr<CJxUIXmlElement> CJxUIXmlElement::TakeChild(const CJxUIXmlElement* child)
{
  for (auto it = m_children.begin(); it != m_children.end(); ++it)
    if (it->get() == child) {
      // Moved out before the erase, which would otherwise destroy the node along with its entry.
      std::unique_ptr<CJxUIXmlElement> taken = std::move(*it);
      m_children.erase(it);
      taken->m_parent = nullptr;
      return taken;
    }
  return nullptr;
}

std::vector<std::unique_ptr<CJxUIXmlElement>> CJxUIXmlElement::TakeChildren()
{
  std::vector<std::unique_ptr<CJxUIXmlElement>> taken;
  taken.swap(m_children);
  for (auto& child : taken)
    child->m_parent = nullptr;
  return taken;
}

CJxUIXmlElement* CJxUIXmlElement::AppendElement(const QString& name)
{
  return AppendChild(std::unique_ptr<CJxUIXmlElement>(new CJxUIXmlElement(name)));
}

CJxUIXmlElement* CJxUIXmlElement::AppendText(const QString& text)
{
  return AppendChild(std::unique_ptr<CJxUIXmlElement>(new CJxUIXmlElement(text, kText)));
}

CJxUIXmlElement* CJxUIXmlElement::AppendComment(const QString& text)
{
  return AppendChild(std::unique_ptr<CJxUIXmlElement>(new CJxUIXmlElement(text, kComment)));
}

std::vector<CJxUIXmlElement*> CJxUIXmlElement::GetChildElements(const QString& name) const
{
  std::vector<CJxUIXmlElement*> found;
  // An empty name lets every child element through; text and comment nodes are left out in either
  // case.
  for (const auto& child : m_children)
    if (child->IsElement() && (name.isEmpty() || child->m_name == name))
      found.push_back(child.get());
  return found;
}

CJxUIXmlElement* CJxUIXmlElement::GetFirstChildElement(const QString& name) const
{
  for (const auto& child : m_children)
    if (child->IsElement() && (name.isEmpty() || child->m_name == name))
      return child.get();
  return nullptr;
}

CJxUIXmlElement* CJxUIXmlElement::FindFirst(const QString& name) const
{
  // Depth first, in document order, without recursion.
  std::vector<const CJxUIXmlElement*> stack{this};
  while (!stack.empty()) {
    const CJxUIXmlElement* node = stack.back();
    stack.pop_back();
    // Pushed from last to first, so that the first child is on top: for A, B, C the stack holds C,
    // B, A, and A with everything below it is visited before B.
    for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
      if ((*it)->IsElement())
        stack.push_back(it->get());
    // The starting node itself does not count. Unlike in GetFirstChildElement, an empty name is no
    // wildcard here.
    if (node != this && node->m_name == name)
      return const_cast<CJxUIXmlElement*>(node);
  }
  return nullptr;
}

// The same walk as in FindFirst, carried on to the end. Matches are added behind what found holds
// already; it is not cleared.
void CJxUIXmlElement::CollectAll(const QString& name, std::vector<CJxUIXmlElement*>& found) const
{
  std::vector<const CJxUIXmlElement*> stack{this};
  while (!stack.empty()) {
    const CJxUIXmlElement* node = stack.back();
    stack.pop_back();
    for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
      if ((*it)->IsElement())
        stack.push_back(it->get());
    if (node != this && node->m_name == name)
      found.push_back(const_cast<CJxUIXmlElement*>(node));
  }
}

std::vector<CJxUIXmlElement*> CJxUIXmlElement::FindAll(const QString& name) const
{
  std::vector<CJxUIXmlElement*> found;
  CollectAll(name, found);
  return found;
}

void CJxUIXmlElement::CollectText(QString& text) const
{
  for (const auto& child : m_children) {
    // Text is joined in document order with nothing put between: "ab", a child element holding
    // "cd", then "ef" gives "abcdef". Comments are left out.
    if (child->m_kind == kText)
      text += child->m_name;
    else if (child->IsElement())
      child->CollectText(text);
  }
}

QString CJxUIXmlElement::GetText() const
{
  QString text;
  CollectText(text);
  return text;
}

std::unique_ptr<CJxUIXmlElement> CJxUIXmlElement::Clone() const
{
  // The copy has no parent until it is put into a tree; AppendChild below points the copied
  // children at the copy, not at this node.
  std::unique_ptr<CJxUIXmlElement> copy(new CJxUIXmlElement(m_name, m_kind));
  copy->m_attributes = m_attributes;
  copy->m_children.reserve(m_children.size());
  for (const auto& child : m_children)
    copy->AppendChild(child->Clone());
  return copy;
}
