#include "CJxUserSelectionImpl.h"
#include <JxResBufCodes.h>
#include <CJxSelectionSet.h>
#include <OdDbObject.h>
#include <OdError.h>
#include <QDomDocument>
#include <QDomElement>

namespace {
const wchar_t* const kKeywords[] = {L"", L"_BOX", L"_WINDOW", L"_CWINDOW", L"_WPOLYGON", L"_CPOLYGON", L"_FENCE",
                                    L"_ALL", L"_LAST", L"_GROUP", L"_PREVIOUS", L"_ADD", L"_REMOVE"};
const int kMethodCount = int(sizeof(kKeywords) / sizeof(kKeywords[0]));

void appendTo(OdSmartPtr<OdResBuf>& head, const OdSmartPtr<OdResBuf>& item)
{
  if (head.isNull())
    head = item;
  else
    head->last()->setNext(item.get());
}
}

OdRxObjectPtr CJxUserSelectionImpl::clone() const
{
  auto* copy = new CJxUserSelectionImpl(m_type);
  copy->m_methods = m_methods;
  copy->m_points = m_points;
  copy->m_texts = m_texts;
  copy->m_handles = m_handles;
  copy->m_classes = m_classes;
  copy->m_returnStatus = m_returnStatus;
  copy->m_result = JxCopyResBufElement(m_result.get());
  return OdRxObjectPtr(static_cast<CJxUserSelection*>(copy), kOdRxObjAttach);
}

OdSmartPtr<OdResBuf> CJxUserSelectionImpl::GetExecutableData() const
{
  if (m_returnStatus == kRtCancel)
    return OdResBuf::newRb(kRtCancel);
  if (m_returnStatus == kRtError)
    return OdSmartPtr<OdResBuf>();
  OdSmartPtr<OdResBuf> chain;   // released by the raise below
  for (unsigned i = 0; i < m_methods.length(); ++i) {
    if (i >= m_points.length())
      throw OdError(eInvalidIndex);
    const OdArray<OdGePoint3d>& points = m_points[i];
    const int method = m_methods[i];
    if (method == kPick) {
      if (points.isEmpty())
        throw OdError(eInvalidIndex);
      appendTo(chain, OdResBuf::newRb(kRtPoint3d, points.first()));
    } else if (method > 0 && method < kMethodCount) {
      appendTo(chain, OdResBuf::newRb(kRtString, OdString(kKeywords[method])));
      if (method <= kFence)
        for (const OdGePoint3d& p : points)
          appendTo(chain, OdResBuf::newRb(kRtPoint3d, p));
      if (method >= kWindow && method <= kFence)
        appendTo(chain, OdResBuf::newRb(kRtString, OdString(L"")));
      // The group's name, or Enter for none: never the next step's input.
      if (method == kGroup)
        appendTo(chain, OdResBuf::newRb(kRtString, GetStepText(int(i)).toOdString()));
    } else {
      appendTo(chain, OdResBuf::newRb(kRtString, OdString(L"")));
    }
  }
  if (m_returnStatus == kRtKeyword && !m_result.isNull()) {
    OdSmartPtr<OdResBuf> keyword = OdResBuf::newRb(kRtString);
    keyword->copyFrom(m_result.get());
    keyword->setRestype(kRtString);
    appendTo(chain, keyword);
  }
  return chain;
}

void CJxUserSelectionImpl::checkStep(int step) const
{
  if (unsigned(step) >= m_methods.length())
    throw OdError(eInvalidIndex);
}

CJxUserSelection::SelectionMethod CJxUserSelectionImpl::GetSelectionMethod(int step) const
{
  checkStep(step);
  return m_methods[unsigned(step)];
}

CJxString CJxUserSelectionImpl::GetSelectionKeyword(int step) const
{
  return EnumToKeyword(GetSelectionMethod(step));
}

const OdArray<OdGePoint3d>& CJxUserSelectionImpl::GetSelectionPoints(int step) const
{
  checkStep(step);
  if (unsigned(step) >= m_points.length())
    throw OdError(eInvalidIndex);
  return m_points[unsigned(step)];
}

void CJxUserSelectionImpl::AddData(SelectionMethod method, const OdArray<OdGePoint3d>& points, const OdDbObjectId&)
{
  m_methods.append(method);
  m_points.append(points);
  m_texts.resize(m_methods.length());
}

void CJxUserSelectionImpl::SetStepText(int step, const CJxString& text)
{
  checkStep(step);
  m_texts.resize(m_methods.length());
  m_texts[size_t(step)] = text;
}

CJxString CJxUserSelectionImpl::GetStepText(int step) const
{
  checkStep(step);
  return size_t(step) < m_texts.size() ? m_texts[size_t(step)] : CJxString();
}

CJxString CJxUserSelectionImpl::EnumToKeyword(SelectionMethod method)
{
  return method > 0 && method < kMethodCount ? CJxString(kKeywords[method]) : CJxString();
}

bool CJxUserSelectionImpl::IsSelectionKeyword(const OdString& text)
{
  const QString upper = CJxString(text).toQString().toUpper();
  for (int i = 1; i < kMethodCount; ++i)
    if (upper == QString::fromWCharArray(kKeywords[i]))
      return true;
  return false;
}

bool CJxUserSelectionImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(QStringLiteral("type"), QStringLiteral("selection"));
  element.setAttribute(QStringLiteral("mode"), int(m_type));
  element.setAttribute(QStringLiteral("return_status"), m_returnStatus);
  if (!m_result.isNull())
    element.setAttribute(QStringLiteral("result"), QString::fromLatin1(ResBuf2ByteArray(m_result).toBase64()));
  QDomDocument document = element.ownerDocument();
  for (unsigned i = 0; i < m_methods.length(); ++i) {
    QDomElement step = document.createElement(QStringLiteral("interaction"));
    step.setAttribute(QStringLiteral("mode"), int(m_methods[i]));
    if (i < m_texts.size() && !m_texts[i].empty())
      step.setAttribute(QStringLiteral("text"), m_texts[i].toQString());
    if (i < m_points.length())
      for (const OdGePoint3d& p : m_points[i]) {
        QDomElement point = document.createElement(QStringLiteral("point"));
        point.setAttribute(QStringLiteral("data"),
                           QString::fromLatin1(ResBuf2ByteArray(OdResBuf::newRb(kRtPoint3d, p)).toBase64()));
        step.appendChild(point);
      }
    element.appendChild(step);
  }
  return true;
}

bool CJxUserSelectionImpl::LoadXML(QDomElement& element)
{
  m_type = Type(IntAttribute(element, QStringLiteral("mode")));
  m_returnStatus = IntAttribute(element, QStringLiteral("return_status"));
  if (element.hasAttribute(QStringLiteral("result"))) {
    QByteArray bytes = Base64Attribute(element, QStringLiteral("result"));
    m_result = ByteArray2ResBuf(bytes);
  }
  QDomElement step = element.elementsByTagName(QStringLiteral("interaction")).item(0).toElement();
  for (; !step.isNull(); step = step.nextSiblingElement(QStringLiteral("interaction"))) {
    OdArray<OdGePoint3d> points;
    QDomElement point = step.elementsByTagName(QStringLiteral("point")).item(0).toElement();
    for (; !point.isNull(); point = point.nextSiblingElement(QStringLiteral("point"))) {
      if (!point.hasAttribute(QStringLiteral("data")))
        continue;
      QByteArray bytes = Base64Attribute(point, QStringLiteral("data"));
      OdSmartPtr<OdResBuf> rb = ByteArray2ResBuf(bytes);
      // Data that holds no 3D point is passed over, as a point without data.
      if (!rb.isNull() && rb->restype() == kRtPoint3d)
        points.append(rb->getPoint3d());
    }
    m_methods.append(SelectionMethod(IntAttribute(step, QStringLiteral("mode"))));
    m_points.append(points);
    m_texts.push_back(CJxString(step.attribute(QStringLiteral("text"))));
  }
  return true;
}

void CJxUserSelectionImpl::SelectionEnded()
{
  if (!m_selectionSet)
    return;
  const OdArray<OdDbObjectId> ids = m_selectionSet->GetIdArray();
  const size_t n = ids.size();
  m_handles.resize(n);
  m_classes.resize(n);
  for (size_t i = 0; i < n; ++i) {
    m_handles[i] = ids[i].getHandle();
    m_classes[i] = nullptr;
    OdDbObjectPtr object;
    if (ids[i].openObject(object, OdDb::kForRead, false) == eOk && !object.isNull())
      m_classes[i] = object->isA();
  }
}
