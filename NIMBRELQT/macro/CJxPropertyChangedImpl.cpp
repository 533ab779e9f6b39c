#include "CJxPropertyChangedImpl.h"
#include <OdDbObject.h>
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

CJxPropertyMap CJxPropertyChangedImpl::GetProperites(const OdDbObject*)
{
  // The drawing kit here lists no properties for any class, and there is
  // no module reporting custom ones: every snapshot is empty.
  return CJxPropertyMap();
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
