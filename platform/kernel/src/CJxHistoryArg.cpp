/*
 * Turns a wrapped result buffer into history text by its kind; a null value or an unlisted kind
 * gives empty text.
 */
#include "CJxHistoryArg.h"

CJxHistoryArg* CJxHistoryArg::Create(const OdResBufPtr& value) { return new CJxHistoryArg(value); }

CJxString CJxHistoryArg::GetText() const
{
  if (m_value.isNull())
    return CJxString();
  switch (m_value->kind()) {
  case OdResBuf::kString: return CJxString(m_value->getString());
  // %g keeps six significant digits: 1234567.0 becomes 1.23457e+06.
  case OdResBuf::kDouble: return CJxString::format(L"%g", m_value->getDouble());
  case OdResBuf::kPoint: {
    const OdGePoint3d& p = m_value->getPoint3d();
    return CJxString::format(L"%g,%g,%g", p.x, p.y, p.z);
  }
  case OdResBuf::kInt16:
  case OdResBuf::kInt32:
  case OdResBuf::kInt64: return CJxString::format(L"%lld", static_cast<long long>(m_value->getInt64()));
  default: return CJxString();
  }
}
