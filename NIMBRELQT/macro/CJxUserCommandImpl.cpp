#include "CJxUserCommandImpl.h"
#include <JxResBufCodes.h>
#include <QDomElement>

namespace {
CJxString nameText(const OdSmartPtr<OdResBuf>& name)
{
  return name.isNull() ? CJxString() : CJxString(name->getString());
}
}

CJxUserCommandImpl::CJxUserCommandImpl(const CJxString& globalName, const CJxString& localName, bool actionMacro)
  : m_globalName(OdResBuf::newRb(kRtString, globalName.toOdString())),
    m_localName(OdResBuf::newRb(kRtString, localName.toOdString())), m_actionMacro(actionMacro)
{
}

CJxUserCommandImpl::~CJxUserCommandImpl()
{
  // Nested records go last first, then the names.
  while (!m_nested.empty())
    m_nested.pop_back();
}

OdRxObjectPtr CJxUserCommandImpl::clone() const
{
  auto* copy = new CJxUserCommandImpl(nameText(m_globalName), nameText(m_localName), m_actionMacro);
  copy->m_restoreSelection = m_restoreSelection;
  return OdRxObjectPtr(static_cast<CJxUserCommand*>(copy), kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> CJxUserCommandImpl::GetExecutableData() const { return inputChain(false); }

OdSmartPtr<OdResBuf> CJxUserCommandImpl::GetPlaybackData() const { return inputChain(true); }

OdSmartPtr<OdResBuf> CJxUserCommandImpl::inputChain(bool played) const
{
  OdSmartPtr<OdResBuf> chain;
  if (!m_actionMacro) {
    chain = OdResBuf::newRb(kRtString);
    if (!m_globalName.isNull())
      chain->copyFrom(m_globalName.get());
  }
  for (const OdSmartPtr<CJxActionRecord>& record : m_nested) {
    if (record.isNull() || !record->IsExecutable())
      continue;
    const auto* inner = dynamic_cast<const CJxUserCommandImpl*>(record.get());
    OdSmartPtr<OdResBuf> data = inner ? inner->inputChain(played) : record->GetExecutableData();
    if (data.isNull())
      continue;
    if (played && inner && !inner->m_actionMacro && data->restype() == kRtString) {
      const QString name = CJxString(data->getString()).toQString();
      if (!name.isEmpty() && !name.startsWith(QLatin1Char('\'')))
        data->setString(CJxString(QLatin1Char('\'') + name).toOdString());
    }
    if (chain.isNull())
      chain = data;
    else
      chain->last()->setNext(data.get());
  }
  return chain;
}

bool CJxUserCommandImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(QStringLiteral("type"), QStringLiteral("command"));
  element.setAttribute(QStringLiteral("name"), nameText(m_globalName).toQString());
  if (m_actionMacro)
    element.setAttribute(QStringLiteral("action_macro"), QStringLiteral("1"));
  if (m_restoreSelection)
    element.setAttribute(QStringLiteral("restore_selection"), QStringLiteral("1"));
  SaveList(m_nested, element);
  return true;
}

bool CJxUserCommandImpl::LoadXML(QDomElement& element)
{
  int budget = kMaxRecords;
  return LoadNested(element, budget);
}

bool CJxUserCommandImpl::LoadNested(QDomElement& element, int& budget)
{
  const OdString name = CJxString(element.attribute(QStringLiteral("name"))).toOdString();
  m_globalName = OdResBuf::newRb(kRtString, name);
  m_localName = OdResBuf::newRb(kRtString, name);
  if (element.hasAttribute(QStringLiteral("action_macro")))
    m_actionMacro = true;
  if (element.hasAttribute(QStringLiteral("restore_selection")))
    m_restoreSelection = IntAttribute(element, QStringLiteral("restore_selection")) != 0;
  return LoadList(element, m_nested, budget);
}
