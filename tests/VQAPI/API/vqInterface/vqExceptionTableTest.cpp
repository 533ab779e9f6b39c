// The generator of the interface objects refuses a faulty exception table:
// it is run as the build runs it, over the checked-in catalogue and a table
// with one fault, and must fail naming the line and the fault.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes an exception table into a temporary folder, runs the Python generator on it as a separate
// process and judges the run by its exit code and error output. Each row of kFaults supplies one
// faulty line and the message expected for it. The checked-in table goes through the same
// generate() and must succeed, which shows that the refusals come from the faults and not from the
// way the generator is called.
const QString kSource = QStringLiteral(TS_SOURCE_DIR "/VQAPI/API");

struct GeneratorRun
{
  // Stays -1 after a timeout or a crash, so it matches neither the expected 0 nor the expected 1.
  int exitCode = -1;
  QString errors;
};

GeneratorRun generate(QTemporaryDir const& dir, QByteArray const& table)
{
  QFile f(dir.filePath("exceptions.tsv"));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(table);
  // Flushes the table to disk before the other process reads it.
  f.close();
  QProcess p;
  p.start("/usr/bin/python3", {kSource + "/vqInterface/gen_interface.py", "--list", kSource + "/catalogue",
                               f.fileName(), dir.filePath("lib"), dir.filePath("tests")});
  GeneratorRun r;
  if (!p.waitForFinished(60000)) {
    p.kill();
    // Waits for the killed process to end, so that p is not destroyed while it still runs.
    p.waitForFinished();
    ADD_FAILURE() << "the generator did not finish";
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.errors = QString::fromUtf8(p.readAllStandardError());
  return r;
}

struct Fault
{
  const char* name;
  // Tab-separated columns: class, method, argument position or "-", rule.
  const char* row;
  const char* message;
};

const Fault kFaults[] = {
  {"unknown_class", "vqNoSuchClass\tGetEntities\t1\tnull-passes", "unknown class vqNoSuchClass"},
  {"unknown_method", "vqSketchManager\tGetNothing\t1\tnull-passes", "vqSketchManager has no method GetNothing"},
  {"unknown_rule", "vqSketchManager\tGetEntities\t1\tnull-ignored", "unknown rule null-ignored"},
  {"not_an_object_argument", "vqSketchManager\tGetEntities\t2\tnull-passes", "is not an object argument"},
  {"past_the_last_argument", "vqSketchManager\tGetEntities\t9\tnull-passes", "is not an object argument"},
  {"whole_operation_rule_with_a_position", "vqApplication\tGetCommandMessage\t1\tno-parent-answers-0",
   "param must be \"-\""},
  {"three_columns", "vqSketchManager\tGetEntities\t1", "4 columns expected"},
};

class ExceptionTable : public ::testing::TestWithParam<Fault>
{
};

TEST_P(ExceptionTable, AFaultStopsTheGenerator)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const GeneratorRun r = generate(dir, QByteArray("# a comment\n") + GetParam().row + "\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.errors.contains("exceptions.tsv:2")) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains(GetParam().message)) << r.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, ExceptionTable, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST(ExceptionTable, TheCheckedInTableIsAccepted)
{
  QTemporaryDir dir;
  QFile real(kSource + "/vqInterface/exceptions.tsv");
  ASSERT_TRUE(real.open(QIODevice::ReadOnly));
  const GeneratorRun r = generate(dir, real.readAll());
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

} // namespace
