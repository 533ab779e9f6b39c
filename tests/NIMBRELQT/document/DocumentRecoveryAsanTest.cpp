// Recovery of a damaged drawing through the document manager, built with
// AddressSanitizer: the report file that the audit writes into must live as
// long as the audit does. The manager and the audit writer are compiled into
// this program with the sanitizer; everything else is the ordinary library.
#include "DocumentTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxHostAppServicesImpl.h"
#include <CJxDatabase.h>
#include <CJxFileData.h>
#include <QFile>
#include <QFileInfo>

// Leaks of the started application are not what this program looks for.
// Freed memory is filled, so that a read through a freed object in code
// built without the sanitizer (Qt's) fails at once as well.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:max_free_fill_size=1048576:free_fill_byte=85"; }

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }
CJxHostAppServicesImpl& host() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServicesImpl(); }

class DocumentRecovery : public ::testing::TestWithParam<int> {
protected:
  void TearDown() override
  {
    manager().Destroy();
    host().setAUDITCTL(0);
  }
  // A drawing whose entities section breaks off inside a number: the
  // recovery reads what comes before and reports the rest.
  QString damagedDrawing()
  {
    QFile sample(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
    EXPECT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    const int entities = text.indexOf("ENTITIES");
    EXPECT_GT(entities, 0);
    text = text.left(text.indexOf("\n 10\n", entities) + 5) + "not-a-number\n";
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }
  QTemporaryDir dir;
};

// With AUDITCTL 1 the report goes to "<name>.adt" beside the drawing; with
// 0 no report file is made. Either way the drawing is recovered.
TEST_P(DocumentRecovery, RecoversTheDrawingAndWritesTheReportFileWhenAsked)
{
  const int auditctl = GetParam();
  host().setAUDITCTL(short(auditctl));
  const QString path = damagedDrawing();
  const QString report = dir.filePath(QStringLiteral("plan.adt"));
  // Not captured: a report of the sanitizer goes to the standard error.
  CJxDocument* d = manager().OpenDocument(CJxString(path), nullptr, 1, OdString());
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetJxDatabase(), nullptr);
  EXPECT_EQ(d->GetJxDatabase()->GetFileData()->GetFileName().toQString(), path);
  EXPECT_EQ(QFileInfo::exists(report), auditctl != 0);
  if (auditctl != 0) {
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("holds no finite number"))) << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Auditctl, DocumentRecovery, ::testing::Values(0, 1));

} // namespace
