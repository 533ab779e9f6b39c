// Resetting the current profile in a started application deletes the
// toolbar position file: the add-ins' toolbars start from their default
// places again. A named pipe in the file's place is not waited on.
#include "JxPipeWatch.h"
#include "VqApiStartedApplication.h"
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <vqApplication_c.h>
#include <vqInterfaceClient.h>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <memory>
#include <sys/stat.h>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

QString positionFile()
{
  QDirIterator it(QDir::homePath(), {QStringLiteral("vqApiToolbarsPosition.xml")}, QDir::Files | QDir::Hidden,
                  QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

TEST(ToolbarPositions, AProfileResetDeletesTheFile)
{
  ASSERT_TRUE(VqApiStartedApplication::started);
  vqInterface_x* face = getVqInterface();
  ASSERT_NE(face, nullptr);
  std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(face->getVqApplicationI()));
  const wchar_t* uuid = L"{5d0c4f8e-8a9b-4c3d-9e2f-1a2b3c4d5e6f}";
  vqToolbar_c* toolbar = nullptr;
  ASSERT_EQ(client->AddToolbar(uuid, vqUIState_Document, L"Reset bar", &toolbar), 1);
  delete toolbar;
  ASSERT_EQ(client->RemoveUserInterface(uuid), 1);
  const QString path = positionFile();
  ASSERT_FALSE(path.isEmpty());

  CJxProfileManager* profiles = GetJxSystemServices()->GetJxProfileManager();
  CJxProfile* current = profiles ? profiles->ProfileGetCurrent() : nullptr;
  ASSERT_NE(current, nullptr);
  ASSERT_EQ(profiles->ProfileReset(current->GetName()), eOk);
  EXPECT_FALSE(QFile::exists(path));

  // Another user's pipe where the file goes: the next toolbar reads
  // nothing from it, at once, and its write moves it aside as a file that
  // does not parse.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  int added = 0;
  EXPECT_FALSE(JxTest::WaitedOnPipe(
    path, [&] { added = client->AddToolbar(uuid, vqUIState_Document, L"Piped bar", &toolbar); }))
    << "the toolbar waited on the pipe";
  ASSERT_EQ(added, 1);
  delete toolbar;
  ASSERT_EQ(client->RemoveUserInterface(uuid), 1);
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_FALSE(QFileInfo(path + QStringLiteral(".corrupt")).isFile());
  EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".corrupt"))) << "the pipe is kept aside";
}

} // namespace
