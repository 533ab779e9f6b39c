/*
 * Keeps the tests away from the real user's settings. One global environment gives the whole
 * process a temporary home and a Qt application; within that home each test then gets a folder of
 * its own, which the settings paths point to until the test ends.
 */
#include "SettingsTestEnvironment.h"
#include "CJxSettingsImpl.h"
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>

namespace {

class Environment : public ::testing::Environment {
public:
  void SetUp() override
  {
    m_home = std::make_unique<QTemporaryDir>();
    const QByteArray home = m_home->path().toLocal8Bit();
    // The variables are set before the application object exists, so whatever it reads from them
    // already points into the temporary home.
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
    setenv("TMPDIR", (home + "/tmp").constData(), 1);
    QDir().mkpath(m_home->path() + "/tmp");
    // QCoreApplication keeps references to argc and argv, so they must outlive this method.
    static int argc = 1;
    static char name[] = "settings_tests";
    static char* argv[] = {name, nullptr};
    m_app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setOrganizationName("TessarineTests");
    QCoreApplication::setApplicationName("Tessarine");
    CJxSettingsImpl::OnCreate();
  }
  void TearDown() override
  {
    m_app.reset();
    m_home.reset();
  }

private:
  std::unique_ptr<QTemporaryDir> m_home;
  std::unique_ptr<QCoreApplication> m_app;
};

// Registration happens during static initialization, before the tests run; GoogleTest owns and
// deletes the object.
[[maybe_unused]] const auto* g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

void SettingsTest::SetUp()
{
  // The temporary path follows TMPDIR, so this folder lies inside the temporary home.
  m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/settings-XXXXXX");
  ASSERT_TRUE(m_dir->isValid());
  QDir().mkpath(ConfigFolder());
  QDir().mkpath(AppFolder());
  // Affects only QSettings objects created afterwards, so it must precede any that a test makes.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ConfigFolder());
  SetApplicationDirPath(CJxString(AppFolder()));
}

void SettingsTest::TearDown()
{
  SetApplicationDirPath(CJxString());
  m_dir.reset();
}

QString SettingsTest::UserDataRoot() const
{
  // With the names set above, this ends in TessarineTests/Tessarine.
  return ConfigFolder() + "/" + QCoreApplication::organizationName() + "/" + QCoreApplication::applicationName();
}

void SettingsTest::WriteFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A failure here leaves only this function, which must therefore return void.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QByteArray SettingsTest::ReadFile(const QString& path)
{
  QFile file(path);
  // A missing file and an empty one give the same answer.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SettingsTest::WriteVersionFile(const QString& version)
{
  const QString path = DefaultFiles() + "/version.xml";
  WriteFile(path, "<settings><group name=\"Product\"><setting name=\"version\" type=\"QString\" value=\"" +
                    version.toUtf8() + "\"/></group></settings>");
  // Qt keeps a settings file it read while its time and size stay the same:
  // a rewrite of the same length within the same second must show.
  static int rewrites = 0;
  // ReadWrite without Truncate keeps the text just written. Two rewrites at 10:00:00 are stamped
  // 10:00:01 and 10:00:02.
  QFile file(path);
  if (file.open(QIODevice::ReadWrite))
    file.setFileTime(QDateTime::currentDateTime().addSecs(++rewrites), QFileDevice::FileModificationTime);
}
