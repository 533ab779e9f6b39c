#pragma once
// The APITEST probe as the start-up add-in of the program runs of a test:
// an add-in configuration folder of the run's own, readable by its owner
// alone, naming the probe's library.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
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

} // namespace VqApiProbe
