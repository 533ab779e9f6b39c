#pragma once
// The APITEST probe as the start-up add-in of the program runs of a test:
// an add-in configuration folder of the run's own, readable by its owner
// alone, naming the probe's library; the probe's answers to a list of calls,
// and the answers of the system's Python (ezdxf) beside it.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace VqApiProbe {

inline void Install(JxTest::ProgramRun& run)
{
  ASSERT_TRUE(run.valid());
  const QString folder = run.filePath(QStringLiteral("addinConfigs"));
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString config = folder + QStringLiteral("/probe.xml");
  QFile f(config);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"\" help=\"\" startup=\"1\">"
                         "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
            .arg(QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so"))
            .toUtf8());
  f.close();
  QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
  run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
}

// The headless program on drawing, its probe running calls, with switches
// before the drawing (such as -sa) and the run handed back: the probe's
// answer lines, without their "APITEST " mark.
inline QStringList Calls(JxTest::ProgramRun& run, QStringList const& switches, QString const& drawing,
                         QString const& calls, JxTest::RunResult* result)
{
  run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
  const QString script = run.writeFile(QStringLiteral("run.scr"), QByteArray("APITEST\n_EXIT\n"));
  const JxTest::RunResult r = run.run(QStringList(switches) << drawing << QStringLiteral("-b") << script);
  EXPECT_TRUE(r.ended()) << r.describe();
  QStringList lines;
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  if (result)
    *result = r;
  return lines;
}

inline QStringList Calls(JxTest::ProgramRun& run, QString const& drawing, QString const& calls)
{
  return Calls(run, {}, drawing, calls, nullptr);
}

// What the Python code prints, a line each.
inline QStringList Python(JxTest::ProgramRun& run, QString const& code)
{
  JxTest::RunResult r;
  const QString out = run.python(code, {}, &r);
  EXPECT_TRUE(r.ended()) << r.describe();
  return out.trimmed().split(QLatin1Char('\n'));
}

} // namespace VqApiProbe
