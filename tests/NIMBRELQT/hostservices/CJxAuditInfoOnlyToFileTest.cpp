// The report of a recovery goes line by line to its file and nowhere else:
// not to the host's report, with or without a file.
#include "CJxAuditInfoOnlyToFile.h"
#include <OdDbHostAppServices.h>
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

struct CountingHost : OdDbHostAppServices {
  int reported = 0;
  void auditPrintReport(OdDbAuditInfo*, const OdString&, int) const override { ++const_cast<CountingHost*>(this)->reported; }
};

TEST(AuditInfoOnlyToFile, EveryLineGoesToTheFileAndNothingToTheHost)
{
  OdStaticRxObject<CountingHost> host;
  QBuffer file;
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  CJxAuditInfoOnlyToFile audit(&file);
  audit.setHostAppServices(&host);
  audit.printInfo(L"Auditing the header");
  audit.printError(L"AcDbLine(2A)", L"Start point", L"a finite number", L"0,0,0");
  EXPECT_EQ(QString::fromUtf8(file.data()),
            QStringLiteral("Auditing the header\nAcDbLine(2A): Start point (expected a finite number), 0,0,0\n"));
  EXPECT_TRUE(audit.getLastInfo().bIsError);
  EXPECT_EQ(audit.getLastInfo().strName, OdString(L"AcDbLine(2A)"));

  // Without a file the lines are dropped.
  audit.SetFile(nullptr);
  audit.printInfo(L"dropped");
  EXPECT_EQ(host.reported, 0);
  EXPECT_FALSE(file.data().contains("dropped"));
}

} // namespace
