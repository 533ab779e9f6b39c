#pragma once
// An audit report that also goes to a file when one is attached.
#include "JxKernelExport.h"
#include <OdDbAuditInfo.h>

class QIODevice;

class JXKERNEL_API CJxAuditInfoToFile : public OdDbAuditInfo {
public:
  void SetFile(QIODevice* file) { m_file = file; }
  QIODevice* File() const { return m_file; }
  void printError(const OdString& name, const OdString& value, const OdString& validation = OdString(),
                  const OdString& defaultValue = OdString()) override;
  void printInfo(const OdString& info) override;
private:
  void writeLine(const OdString& line);
  QIODevice* m_file = nullptr;
};
