#include "OdError.h"
#include "OdKit.h"

static OdString kitOwnText(OdResult code)
{
  OdRxSystemServices* svc = odrxSystemServices();
  if (svc) {
    OdString text = svc->formatMessage(unsigned(code), nullptr);
    if (!text.isEmpty())
      return text;
  }
  return OdString::kFormat(L"Error %d", int(code));
}

OdError::OdError(OdResult code) : m_code(code), m_description(kitOwnText(code)) {}
OdError::~OdError() = default;

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name)
  : OdError(eInvalidSysvarValue, OdString(L"Invalid value for system variable ") + name), m_name(name)
{
}
