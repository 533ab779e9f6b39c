#pragma once
// The report of an audit or a recovery as the application writes it: each
// finding and each note becomes one line, handed to outputString. Here a
// line goes where the kit's report goes (the host's auditPrintReport); a
// subclass sends it elsewhere.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdDbAuditInfo.h>

class JXKERNEL_API CJxAuditInfo : public OdDbAuditInfo {
public:
  void printError(const OdString& name, const OdString& value, const OdString& validation = OdString(),
                  const OdString& defaultValue = OdString()) override;
  void printInfo(const OdString& info) override;

protected:
  virtual void outputString(const CJxString& text);
};
