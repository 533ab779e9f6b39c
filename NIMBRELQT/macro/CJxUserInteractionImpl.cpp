#include "CJxUserInteractionImpl.h"
#include <JxResBufCodes.h>
#include <QDomElement>

OdRxObjectPtr CJxUserInteractionImpl::clone() const
{
  auto* copy = new CJxUserInteractionImpl(m_mode);
  copy->m_returnStatus = m_returnStatus;
  copy->m_rawInput = m_rawInput;
  copy->m_result = JxCopyResBufElement(m_result.get());
  return OdRxObjectPtr(static_cast<CJxUserInteraction*>(copy), kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> CJxUserInteractionImpl::GetExecutableData() const
{
  if (m_returnStatus == kRtKeyword)
    return JxCopyResBufElement(m_result.get());   // none without a result
  if (m_returnStatus == kRtNormal) {
    // An angle replays as the text typed, which the prompt reads again in
    // the units of the moment.
    if (m_mode == kAngle && !m_rawInput.empty())
      return OdResBuf::newRb(kRtString, m_rawInput.toOdString());
    return JxCopyResBufElement(m_result.get());
  }
  return OdResBuf::newRb(m_returnStatus);
}

void CJxUserInteractionImpl::GetKeyWordArrays(std::vector<CJxString>& local, std::vector<CJxString>& global) const
{
  local = m_localKeywords;
  global = m_globalKeywords;
}

void CJxUserInteractionImpl::SetResult(OdSmartPtr<OdResBuf> result, int status)
{
  m_result = result;
  if (status == kRtKeyword)
    m_mode = kKeyword;
}

void CJxUserInteractionImpl::SetKeywordArrays(std::vector<CJxString>& local, std::vector<CJxString>& global)
{
  m_localKeywords = local;
  m_globalKeywords = global;
}

bool CJxUserInteractionImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(QStringLiteral("type"), QStringLiteral("input"));
  element.setAttribute(QStringLiteral("mode"), int(m_mode));
  element.setAttribute(QStringLiteral("return_status"), m_returnStatus);
  if (!m_rawInput.empty())
    element.setAttribute(QStringLiteral("raw_input"), m_rawInput.toQString());
  if (!m_result.isNull())
    element.setAttribute(QStringLiteral("result"), QString::fromLatin1(ResBuf2ByteArray(m_result).toBase64()));
  return true;
}

bool CJxUserInteractionImpl::LoadXML(QDomElement& element)
{
  m_mode = _Mode(IntAttribute(element, QStringLiteral("mode")));
  m_returnStatus = IntAttribute(element, QStringLiteral("return_status"));
  if (element.hasAttribute(QStringLiteral("raw_input")))
    m_rawInput = CJxString(element.attribute(QStringLiteral("raw_input")));
  if (element.hasAttribute(QStringLiteral("result"))) {
    QByteArray bytes = Base64Attribute(element, QStringLiteral("result"));
    m_result = ByteArray2ResBuf(bytes);
  }
  return true;
}
