#pragma once
// The kit's exception: a result code and its text. Every error made is
// handed to the root extension's ExceptionCallback (CJxRootExtension), the
// host's log of the kit's errors; a copy made as it is thrown is not.
#include "OdResult.h"
#include "OdString.h"
#include <memory>

// What an error carries besides its code and text; a subclass says more.
class ODKIT_API OdErrorContext {
public:
  virtual ~OdErrorContext();
};

// The context of an error of a kit extension module (eTxError): the module
// and the module's reason, a number of its own.
class ODKIT_API TxErrorContext : public OdErrorContext {
public:
  TxErrorContext(int reason, const OdString& moduleName) : m_reason(reason), m_moduleName(moduleName) {}
  int reason() const { return m_reason; }
  const OdString& moduleName() const { return m_moduleName; }
private:
  int m_reason;
  OdString m_moduleName;
};

class ODKIT_API OdError {
public:
  explicit OdError(OdResult code);
  OdError(OdResult code, const OdString& description);
  explicit OdError(const OdString& description);
  // An error with its context (shared by the copies of the error).
  OdError(OdResult code, const OdString& description, std::shared_ptr<const OdErrorContext> context);
  OdError(const OdError&) = default;
  OdError& operator=(const OdError&) = default;
  virtual ~OdError();
  OdResult code() const { return m_code; }
  // The text of the code from the kit's system services (or the kit's own).
  OdString description() const { return m_description; }
  // Null when the error carries none.
  const OdErrorContext* context() const { return m_context.get(); }
private:
  OdResult m_code;
  OdString m_description;
  std::shared_ptr<const OdErrorContext> m_context;
};

// A system variable refused a value; carries the variable's name.
class ODKIT_API OdError_InvalidSysvarValue : public OdError {
public:
  explicit OdError_InvalidSysvarValue(const OdString& name);
  const OdString& name() const { return m_name; }
private:
  OdString m_name;
};
