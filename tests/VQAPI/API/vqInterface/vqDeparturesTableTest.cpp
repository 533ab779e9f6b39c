// The generator of the client layer refuses a faulty departures table: it is
// run as the build runs it, over the checked-in catalogue and exception
// table and a departures table with one fault, and must fail naming the line
// and the fault.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tests share one path: a table's bytes go to generate(), which writes them into the test's
// own temporary directory, runs the generator script on them and hands back its exit code and
// error text. Rows from kFaults go through the parameterised test, and separate tests cover a
// repeated rule, the checked-in table and the text of the written headers. Only the header test
// asks for output without --list, because it then reads files from the include folder of its
// directory.
const QString kSource = QStringLiteral(TS_SOURCE_DIR "/VQAPI/API");

// The exit code stays -1 when the process times out or crashes, so it can match neither the 0 nor
// the 1 that the tests expect.
struct GeneratorRun
{
  int exitCode = -1;
  QString errors;
};

// The file must be called departures.tsv, since the tests look for that name and a line number in
// the error text. The directory belongs to the caller and must outlive any reading of the output.
GeneratorRun generate(QTemporaryDir const& dir, QByteArray const& table, bool write = false)
{
  QFile f(dir.filePath("departures.tsv"));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(table);
  // Closing flushes the buffered bytes; otherwise the child process could read a short or empty
  // table.
  f.close();
  QProcess p;
  QStringList args{kSource + "/vqInterface/gen_client.py", kSource + "/catalogue", kSource + "/vqInterface/exceptions.tsv",
                   f.fileName(), dir.filePath("include"), dir.filePath("lib"), dir.filePath("tests")};
  // Index 1 is just after the script path, so Python hands --list to the script instead of taking
  // it as its own option.
  if (!write)
    args.insert(1, "--list");
  p.start("/usr/bin/python3", args);
  GeneratorRun r;
  // This is false after 60 seconds and also when the interpreter cannot be started. The second
  // wait below reaps the killed process before p is destroyed.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    ADD_FAILURE() << "the generator did not finish";
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.errors = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The message is matched as a substring of the error text.
struct Fault
{
  const char* name;
  const char* row;
  const char* message;
};

// A row is class, method, parameter position (or "-") and rule, parted by tabs. The three_columns
// row stops after the 4, so it has no rule.
const Fault kFaults[] = {
  {"unknown_class", "vqNoSuchClass\tCreateGroup\t4\tempty-answers-0", "unknown class vqNoSuchClass"},
  {"unknown_method", "vqDocument\tCreateNothing\t1\tempty-answers-0", "vqDocument has no method CreateNothing"},
  {"unknown_rule", "vqDocument\tCreateGroup\t4\tempty-ignored", "unknown rule empty-ignored"},
  {"optional_on_an_argument_of_any_class", "vqDocument\tGetHandleFromObject\t1\toptional",
   "does not take the rule optional"},
  {"null_answers_0_on_a_text", "vqDocument\tHasSheet\t1\tnull-answers-0",
   "does not take the rule null-answers-0"},
  {"null_answers_0_on_a_list_in", "vqHighlightSet\tAddEntities\t1\tnull-answers-0",
   "does not take the rule null-answers-0"},
  {"empty_answers_0_on_a_text", "vqDocument\tCreateGroup\t1\tempty-answers-0", "does not take the rule empty-answers-0"},
  {"past_the_last_argument", "vqDocument\tCreateGroup\t9\tempty-answers-0", "does not take the rule"},
  {"an_operation_not_forwarded", "vqDocument\tIsSame\t1\toptional", "IsSame is not forwarded"},
  {"wrapper_only_with_a_position", "vqApplication\tGetObjectType\t1\twrapper-only", "param must be \"-\""},
  {"wrapper_only_unknown", "vqApplication\tGetAnything\t-\twrapper-only", "no wrapper-only operation GetAnything"},
  {"wrapper_only_elsewhere", "vqDocument\tGetObjectType\t-\twrapper-only", "no wrapper-only operation GetObjectType"},
  {"gone_writes_null_on_a_typed_result", "vqDictionary\tCreateDictionary\t2\tgone-writes-null",
   "does not take the rule gone-writes-null"},
  {"gone_writes_null_on_an_argument", "vqDictionary\tSetEntry\t2\tgone-writes-null",
   "does not take the rule gone-writes-null"},
  {"three_columns", "vqDocument\tCreateGroup\t4", "4 columns expected"},
  {"zero_answers_0_on_an_object", "vqMathEllipArc\tput_Center\t1\tzero-answers-0",
   "does not take the rule zero-answers-0"},
  {"zero_answers_0_on_an_out_real", "vqMathEllipArc\tget_MajorRadius\t1\tzero-answers-0",
   "does not take the rule zero-answers-0"},
};

class DeparturesTable : public ::testing::TestWithParam<Fault>
{
};

TEST_P(DeparturesTable, AFaultStopsTheGenerator)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const GeneratorRun r = generate(dir, QByteArray("# a comment\n") + GetParam().row + "\n");
  // Python also exits with 1 on an uncaught exception, so the two text checks are what tie the
  // failure to this fault.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.errors.contains("departures.tsv:2")) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains(GetParam().message)) << r.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, DeparturesTable, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

TEST(DeparturesTable, TwoRulesForOneParameterStopTheGenerator)
{
  QTemporaryDir dir;
  const GeneratorRun r =
    generate(dir, "vqDocument\tHasSheet\t2\tnull-answers-0\nvqDocument\tHasSheet\t2\tnull-answers-0\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.errors.contains("departures.tsv:2: parameter 2 has two rules")) << r.errors.toStdString();
}

TEST(DeparturesTable, TheCheckedInTableIsAccepted)
{
  QTemporaryDir dir;
  QFile real(kSource + "/vqInterface/departures.tsv");
  ASSERT_TRUE(real.open(QIODevice::ReadOnly));
  const GeneratorRun r = generate(dir, real.readAll());
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

// The add-in's header tells each departure over its member, and nothing over
// a member that keeps the common rule.
TEST(DeparturesTable, EachDepartureIsToldOverItsMemberInTheHeader)
{
  QTemporaryDir dir;
  QFile real(kSource + "/vqInterface/departures.tsv");
  ASSERT_TRUE(real.open(QIODevice::ReadOnly));
  const GeneratorRun r = generate(dir, real.readAll(), true);
  ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
  // A file that cannot be opened yields empty text, in which a check for absent words would pass;
  // the expectation inside catches that case.
  auto header = [&dir](const char* name) {
    QFile f(dir.filePath(QString("include/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
  };
  const QString note = header("vqSimpleNote_c.h");
  EXPECT_TRUE(note.contains("  // A null pointer a1 answers 0 before anything, also when this object is gone.\n"
                            "  int get_Contents(vqString* a1);\n"));
  // For a1 to a5 the pattern ends at the line break; for a6 it runs on into the declaration, so
  // the last note must stand directly above it.
  for (int i = 1; i <= 6; ++i)
    EXPECT_TRUE(note.contains(QString("  // A null pointer a%1 answers 0 before anything, also when this object is gone.\n%2")
                                .arg(i)
                                .arg(i == 6 ? "  int GetBoundingBox(" : "")))
      << "GetBoundingBox's a" << i;
  // Both declarations are matched as one run of text, so a note between them would break the
  // match.
  EXPECT_TRUE(note.contains("  int SetAlignmentPoint(double a1, double a2, double a3);\n  int get_PrintStyle(vqString* a1);\n"))
    << "the print style keeps the common rule";
  const QString table = header("vqTable_c.h");
  EXPECT_TRUE(table.contains("  // A null pointer a3 answers 0 before anything, also when this object is gone.\n"
                             "  int GetCellAlignment("));
  EXPECT_TRUE(table.contains("  int SetCellAlignment(long a1, long a2, vqTableCellAlignment_e a3);\n"
                             "  int GetBackgroundColor("));
  EXPECT_TRUE(table.contains("  int SetCellBordersColor(long a1, long a2, vqTableBordersLineType_e a3, vqColor_c* a4);\n"
                             "  int GetBordersLineWeight("))
    << "the getters after GetCellAlignment pass a null on";
  // Their object outs keep the common rule: written only with a peer.
  for (const char* name : {"vqViewport_c.h", "vqBlockInstance_c.h"})
    EXPECT_FALSE(header(name).contains("is set to null before the call")) << name;
  EXPECT_TRUE(header("vqMathEllipArc_c.h")
                .contains("  // A zero a1 (0.0 or -0.0) answers 0 before anything, also when this object is gone;\n"
                          "  //   the value is left as it was. A NaN is passed on.\n"
                          "  int put_EndAngle(double a1);\n"));
}

} // namespace
