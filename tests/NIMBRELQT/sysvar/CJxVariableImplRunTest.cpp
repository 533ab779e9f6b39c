// The application variables as a script sees them in the real program, run
// headless with a private home: values that come from the running program,
// and values refused with the message that names the variable, with the
// settings saved at the end showing that nothing changed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <vector>

namespace {

class VariableRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // A private home and runtime folder for one run, inside the test's folder.
  QProcessEnvironment environment(const QString& name) const
  {
    const QString home = dir.filePath(name + QStringLiteral("/home"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString runtime = dir.filePath(name + QStringLiteral("/run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("NimbrelArgs"));
    return env;
  }

  // Starts the program on a script of its own, in a folder of its own.
  std::unique_ptr<QProcess> start(const QString& name, const QString& script)
  {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/run.scr"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(environment(name));
    p->setWorkingDirectory(folder);
    p->start(QStringLiteral(TS_BIN_DIR "/tessarine"),
             {QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("run.scr")});
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }

  // The setting of the saved profile of a run's home ("" when absent).
  QString savedSetting(const QString& name, const QString& key) const
  {
    // The one user profile of a first start, somewhere below the
    // configuration folder: .../Profiles/<name>/profile.xml.
    QStringList found;
    std::vector<QString> stack{dir.filePath(name + QStringLiteral("/home/.config"))};
    while (!stack.empty()) {
      const QString at = stack.back();
      stack.pop_back();
      for (const QFileInfo& info : QDir(at).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
        if (info.isDir())
          stack.push_back(info.filePath());
        else if (info.fileName() == QLatin1String("profile.xml"))
          found << info.filePath();
    }
    if (found.size() != 1)
      return QStringLiteral("<%1 profile files>").arg(found.size());
    QFile f(found.front());
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression setting(QStringLiteral("<setting name=\"%1\" type=\"[^\"]*\" value=\"([^\"]*)\"/>")
                                       .arg(QRegularExpression::escape(key)));
    const QRegularExpressionMatch m = setting.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
  }

  QTemporaryDir dir;
};

// The value a script's line reading a variable shows: the text after "=" on
// the line that names the variable, without a "(read only)" remark.
QString shownValue(const QString& out, const QString& name)
{
  const QRegularExpression line(QStringLiteral("^%1\\s*=\\s*(.*?)(\\s+\\(read only\\))?\\s*$").arg(name),
                                QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(out);
  return m.hasMatch() ? m.captured(1) : QStringLiteral("<not shown>");
}

} // namespace

TEST_F(VariableRun, ValuesComeFromTheRunningProgram)
{
  // WSCURRENT can be set: its prompt shows the value, and Enter keeps it.
  std::unique_ptr<QProcess> p = start(QStringLiteral("read"),
                                      QStringLiteral("CPROFILE\nCLISTATE\nACADPREFIX\nROAMABLEROOTPREFIX\nWSCURRENT\n\n_EXIT\n"));
  ASSERT_TRUE(p->waitForFinished(60000));
  const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
  ASSERT_EQ(p->exitCode(), 0) << out.toStdString() << p->readAllStandardError().toStdString();

  // The profile of a first start, named as its folder is.
  EXPECT_EQ(shownValue(out, QStringLiteral("CPROFILE")), QStringLiteral("Default")) << out.toStdString();
  EXPECT_EQ(shownValue(out, QStringLiteral("CLISTATE")), QStringLiteral("1")) << "the command window shows";

  const QString prefix = shownValue(out, QStringLiteral("ACADPREFIX"));
  ASSERT_FALSE(prefix.isEmpty());
  ASSERT_NE(prefix, QStringLiteral("<not shown>")) << out.toStdString();
  EXPECT_FALSE(prefix.endsWith(QLatin1Char(';'))) << prefix.toStdString();
  QSet<QString> seen;
  for (const QString& folder : prefix.split(QLatin1Char(';'))) {
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString() << " in " << prefix.toStdString();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    EXPECT_FALSE(seen.contains(canonical)) << folder.toStdString() << " twice in " << prefix.toStdString();
    seen << canonical;
  }
  EXPECT_TRUE(prefix.contains(QStringLiteral("/Support/"))) << "the user's support folder: " << prefix.toStdString();

  const QString root = shownValue(out, QStringLiteral("ROAMABLEROOTPREFIX"));
  EXPECT_TRUE(root.endsWith(QLatin1Char('/')) && !root.endsWith(QStringLiteral("//"))) << root.toStdString();
  EXPECT_TRUE(QFileInfo(root).isDir()) << root.toStdString();
  EXPECT_TRUE(prefix.startsWith(root)) << "the support folder lies in the settings root";

  const int asked = out.indexOf(QRegularExpression(QStringLiteral("^WSCURRENT$"), QRegularExpression::MultilineOption));
  ASSERT_GE(asked, 0) << out.toStdString();
  EXPECT_TRUE(out.mid(asked).contains(QStringLiteral("Drafting"))) << "the shipped workspace in use: " << out.toStdString();
}

// Each refusal runs on its own (whatever a script goes on with after a
// refused value does not matter here); the quit request then ends the run,
// which saves the profile.
TEST_F(VariableRun, InvalidValuesAreRefusedByNameAndChangeNothing)
{
  struct Case {
    const char* name;
    const char* script;
    std::vector<const char*> messages;
    std::vector<std::pair<const char*, const char*>> saved;  // setting, value
  };
  const Case cases[] = {
    {"texted", "DTEXTED\n1\nTEXTED\n7\n", {"Invalid value for system variable TEXTED"},
     {{"dtexted", "1"}}},
    {"uosnap", "UOSNAP\n0\nUOSNAP\n5\n", {"Invalid value for system variable UOSNAP"},
     {{"pdfosnap", "false"}, {"dwfosnap", "false"}, {"dgnosnap", "false"}}},
    {"selectbox", "PICKBOX\n7\nSELECTBOX\n51\n", {"Invalid value for system variable PICKBOX"},
     {{"pickbox", "7"}}},
    {"language", "LANGUAGE\n3\nLANGUAGE\n21\n",
     {"Specified language: 21 is not supported.", "Invalid value for system variable LANGUAGE"},
     {{"language", "3"}}},
  };
  std::vector<std::unique_ptr<QProcess>> runs;
  for (const Case& c : cases)
    runs.push_back(start(QString::fromLatin1(c.name), QString::fromLatin1(c.script)));

  for (size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    QProcess& p = *runs[i];
    QString out;
    auto shown = [&] {
      for (const char* m : c.messages)
        if (!out.contains(QString::fromLatin1(m)))
          return false;
      return true;
    };
    for (int tries = 0; tries < 600 && !shown() && p.state() == QProcess::Running; ++tries) {
      p.waitForReadyRead(50);
      out += QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    if (p.state() == QProcess::Running)
      ::kill(pid_t(p.processId()), SIGTERM);
    const bool ended = p.waitForFinished(20000);
    if (!ended)
      p.kill();
    out += QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(shown()) << c.name << ":\n" << out.toStdString();
    EXPECT_TRUE(ended) << c.name << ": the quit request did not end the run";
    for (const auto& s : c.saved)
      EXPECT_EQ(savedSetting(QString::fromLatin1(c.name), QString::fromLatin1(s.first)).toStdString(),
                std::string(s.second))
        << c.name << ": " << s.first << "\n" << out.toStdString();
  }
}
