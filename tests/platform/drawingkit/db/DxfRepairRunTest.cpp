// Drawings with values no reader takes, opened and saved by the program in
// headless runs: every reader takes what it saves (ezdxf reads it strictly
// and audits it), nothing sound of the drawing is lost, a value kept as the
// file had it is saved as the value a reader takes in its place, and the
// command line says once, on opening, what was repaired. The damaged
// drawings (one group of one object each, see dxf_mutations.py) are opened
// one after the other in one run for each drawing they come from.
#include "JxProgramRun.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <gtest/gtest.h>

namespace {

const QString kHelper = QStringLiteral(TESS_DXF_MUTATIONS_PY);
const QString kRepaired = QStringLiteral(" was repaired as it was read (saving writes it so): ");

class DxfRepairRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    const JxTest::RunResult made = run.runProgram(QStringLiteral("/usr/bin/python3"),
                                                  {kHelper, QStringLiteral("make"), run.path()}, 300000);
    ASSERT_TRUE(made.ended()) << made.describe();
    QFile file(run.filePath(QStringLiteral("cases.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    cases = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_FALSE(cases.isEmpty());
  }

  // Opens each file (in/NAME), saves it as out/NAME and closes it.
  JxTest::RunResult openAndSave(const QStringList& names)
  {
    QString script = QStringLiteral("(setvar \"FILEDIA\" 0)\n");
    for (const QString& name : names)
      script += QStringLiteral("_OPEN\nin/%1\n_SAVEAS\nout/%1\n_CLOSE\n").arg(name);
    script += QStringLiteral("_EXIT\n");
    return run.runScript(QString(), script, 300000);
  }

  static std::string describe(const QJsonObject& c)
  {
    const QJsonArray where = c.value(QStringLiteral("where")).toArray();
    return QStringLiteral("%1 (%2: %3 group %4 #%5 made \"%6\")")
      .arg(c.value(QStringLiteral("file")).toString(), c.value(QStringLiteral("drawing")).toString(),
           where.at(0).toString())
      .arg(where.at(1).toInt())
      .arg(where.at(2).toInt())
      .arg(c.value(QStringLiteral("damage")).toString())
      .toStdString();
  }

  JxTest::ProgramRun run;
  QJsonArray cases;
};

// The lines of the output that tell of the repairs of the file.
QStringList repairLines(const QString& out, const QString& name)
{
  QStringList found;
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(name + kRepaired))
      found << line;
  return found;
}

TEST_F(DxfRepairRun, WhatIsSavedOfADamagedDrawingEveryReaderTakes)
{
  // The runs, one for each sound drawing: the drawing itself first, as the
  // program saves it when nothing is wrong, then its damaged copies.
  QMap<QString, QStringList> byDrawing;
  for (const QJsonValue& v : cases)
    byDrawing[v.toObject().value(QStringLiteral("drawing")).toString()]
      << v.toObject().value(QStringLiteral("file")).toString();
  QString output;
  for (auto it = byDrawing.begin(); it != byDrawing.end(); ++it) {
    const QString sound = QStringLiteral("s_%1.dxf").arg(it.key());
    const JxTest::RunResult r = openAndSave(QStringList{sound} + it.value());
    // A run that did not end well names the last file it opened.
    ASSERT_TRUE(r.ended()) << it.key().toStdString() << ": " << r.describe();
    EXPECT_TRUE(repairLines(r.out, sound).isEmpty()) << r.out.toStdString();
    output += r.out;
  }

  const JxTest::RunResult checked = run.runProgram(QStringLiteral("/usr/bin/python3"),
                                                   {kHelper, QStringLiteral("check"), run.path()}, 300000);
  ASSERT_TRUE(checked.ended()) << checked.describe();
  const QJsonObject problems = QJsonDocument::fromJson(checked.out.toUtf8()).object();
  ASSERT_EQ(problems.size(), cases.size()) << checked.out.toStdString();

  for (const QJsonValue& v : cases) {
    const QJsonObject c = v.toObject();
    const QString name = c.value(QStringLiteral("file")).toString();
    for (const QJsonValue& problem : problems.value(name).toArray())
      ADD_FAILURE() << describe(c) << ": " << problem.toString().toStdString();
    // Told once, on opening, naming what was wrong.
    const QStringList told = repairLines(output, name);
    EXPECT_EQ(told.size(), 1) << describe(c) << "\n" << told.join(QLatin1Char('\n')).toStdString();
    if (!told.isEmpty())
      EXPECT_TRUE(told.first().contains(c.value(QStringLiteral("word")).toString())) << describe(c) << "\n"
                                                                                      << told.first().toStdString();
  }
}

} // namespace
