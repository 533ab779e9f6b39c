#include "OdError.h"
#include "OdKit.h"
#include "CJxRootExtension.h"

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

// Tells the host's extension of a new error; a callback that raises an
// error of its own is not told of that one, and nothing it throws escapes.
static void tellRootExtension(const OdError* error)
{
  static thread_local bool s_inCallback = false;
  CJxRootExtension* root = GetJxRootExtension();
  if (!root || s_inCallback)
    return;
  s_inCallback = true;
  try {
    root->ExceptionCallback(error, nullptr, nullptr);
  } catch (...) {
  }
  s_inCallback = false;
}

OdError::OdError(OdResult code) : m_code(code), m_description(kitOwnText(code)) { tellRootExtension(this); }
OdError::OdError(OdResult code, const OdString& description) : m_code(code), m_description(description)
{
  tellRootExtension(this);
}
OdError::OdError(const OdString& description) : m_code(eExtendedError), m_description(description)
{
  tellRootExtension(this);
}
OdError::OdError(OdResult code, const OdString& description, std::shared_ptr<const OdErrorContext> context)
  : m_code(code), m_description(description), m_context(std::move(context))
{
  tellRootExtension(this);
}
OdError::~OdError() = default;
OdErrorContext::~OdErrorContext() = default;

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name)
  : OdError(eInvalidSysvarValue, OdString(L"Invalid value for system variable ") + name), m_name(name)
{
}
