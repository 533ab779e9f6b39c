#pragma once
// A private HOME and XDG folders for the whole test program, a Qt
// application object, and a fixture that gives each test its own user
// settings folder and application folder, so that no test ever touches the
// developer's own settings.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class SettingsTest : public ::testing::Test {
public:
  // Writes a file, making its folders.
  static void WriteFile(const QString& path, const QByteArray& bytes);
  static QByteArray ReadFile(const QString& path);

protected:
  void SetUp() override;
  void TearDown() override;

  // Root of this test's files.
  QString Root() const { return m_dir->path(); }
  // The folder QSettings puts the user's native settings in.
  QString ConfigFolder() const { return Root() + "/config"; }
  // The application folder; the shipped defaults lie in "../Default Files".
  QString AppFolder() const { return Root() + "/app/bin"; }
  QString DefaultFiles() const { return Root() + "/app/Default Files"; }
  // The user data root: the settings folder and the product folder.
  QString UserDataRoot() const;

  // Writes the shipped version file with that version.
  void WriteVersionFile(const QString& version);

private:
  std::unique_ptr<QTemporaryDir> m_dir;
};

#include <CJxString.h>
#include <ostream>
// Framework strings print as their text in test failures.
inline void PrintTo(const CJxString& text, std::ostream* out) { *out << '"' << text.utf8() << '"'; }
