// What the end-to-end runs of the script wrappers share: the real program
// with a drawing, its script server add-in started from a configuration
// folder of the run on two free loopback ports, and Python programs of the
// system's interpreter (standard library, ezdxf) as its clients.
#pragma once

#include "JxFreePort.h"
#include "JxProgramRun.h"
#include "JxSharedText.h"
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace jsAppRun {

inline int freePort()
{
  return JxTest::FreeLocalPort();
}

inline void writeFile(QString const& path, QString const& text)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toUtf8());
  f.close();
  ::chmod(QFile::encodeName(path).constData(), 0600);
}

struct PythonRun
{
  int exitCode = -1;
  QString output;
};

// Runs a Python program of the system's interpreter; its output on both
// channels, with a note when it had to be killed.
inline PythonRun python(JxTest::ProgramRun const& run, QString const& script, QStringList const& arguments, int timeoutMs)
{
  const JxTest::RunResult r = run.runProgram(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments, timeoutMs);
  PythonRun p;
  p.exitCode = r.exitCode;
  p.output = (r.timedOut ? QStringLiteral("(no end in %1 ms)\n").arg(timeoutMs) : QString()) + r.out + r.err;
  return p;
}

// The add-in's configuration folder in the run, listing the script server
// add-in on two free ports, and the program's environment pointing at it.
struct AddinSetup
{
  explicit AddinSetup(JxTest::ProgramRun& run)
  {
    const QString folder = run.filePath(QStringLiteral("addinConfigs"));
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    auth = freePort();
    request = freePort();
    while (request == auth)
      request = freePort();
    writeFile(folder + QStringLiteral("/jserver.xml"),
              QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"vqJServerAddin\" help=\"\" startup=\"1\">"
                             "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
                  .arg(QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so")));
    writeFile(folder + QStringLiteral("/vqJServerAddin.xml"),
              QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"%1\"/><vqJServerAuth port=\"%2\"/>"
                             "</webservice></vellmark></addinmanager>\n")
                  .arg(request)
                  .arg(auth));
    run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
    run.env().insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
  }
  // The client's first arguments: the two ports and the shared text.
  QStringList clientArguments() const
  {
    return {QString::number(auth), QString::number(request), JxSharedText::Default()};
  }

  int auth = 0;
  int request = 0;
};

// A new empty drawing written by ezdxf at path.
inline void newDrawing(JxTest::ProgramRun const& run, QString const& path)
{
  const PythonRun made =
      python(run, QStringLiteral("-c"), {QStringLiteral("import ezdxf, sys; ezdxf.new().saveas(sys.argv[1])"), path}, 60000);
  ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
}

} // namespace jsAppRun
