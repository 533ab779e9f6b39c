#pragma once
// The kit's exception: a result code and its text. Every error made is
// handed to the root extension's ExceptionCallback (CJxRootExtension), the
// host's log of the kit's errors; a copy made as it is thrown is not.
#include "OdResult.h"
#include "OdString.h"

class ODKIT_API OdError {
public:
  explicit OdError(OdResult code);
  OdError(OdResult code, const OdString& description);
  explicit OdError(const OdString& description);
  OdError(const OdError&) = default;
  OdError& operator=(const OdError&) = default;
  virtual ~OdError();
  OdResult code() const { return m_code; }
  // The text of the code from the kit's system services (or the kit's own).
  OdString description() const { return m_description; }
private:
  OdResult m_code;
  OdString m_description;
};

// A system variable refused a value; carries the variable's name.
class ODKIT_API OdError_InvalidSysvarValue : public OdError {
public:
  explicit OdError_InvalidSysvarValue(const OdString& name);
  const OdString& name() const { return m_name; }
private:
  OdString m_name;
};
