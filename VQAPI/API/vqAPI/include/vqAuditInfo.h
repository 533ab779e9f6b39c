#pragma once
// The audit information of a recovery through the automation interface: the
// kit's audit information that also keeps every line it reports, as
// "Info:<message>" and "Error:<name>: <value> should be <default> (Test:
// <validation>)", the kit's "AcDb" left out and its "AUDIT" read "CHECK".
// The counts are the kit's own.
#include <OdDbAuditInfo.h>
#include <QString>
#include <QStringList>

class vqAuditInfo : public OdDbAuditInfo
{
public:
  vqAuditInfo();
  ~vqAuditInfo() override;

  void printError(const OdString& name, const OdString& value, const OdString& validation = OdString(),
                  const OdString& defaultValue = OdString()) override;
  void printInfo(const OdString& info) override;

  // The reported lines, in order.
  QStringList const& texts() const { return m_texts; }

private:
  QStringList m_texts;
};
