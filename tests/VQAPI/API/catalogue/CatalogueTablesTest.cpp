// The generator refuses faulty tables: it is run as the build runs it, on a
// copy of the tables with one fault each, and must fail naming the fault.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the Python generator as a child process over a temporary copy of the tables and judges it
// by exit code and error output. generate makes the copy and applies an edit to one table;
// replaceLine and removeLine build those edits. The first test runs the tables unchanged, which
// shows that the refusals in the second come from the edits. The source tables are opened for
// reading alone, so a test run leaves them as they were.
const QString kTablesDir = QStringLiteral(TS_SOURCE_DIR "/VQAPI/API/catalogue");
// generate compares its table argument with these names, so an edit aimed at a name not listed
// here would not be applied.
const QStringList kTables = {"classes.tsv", "methods.tsv", "events.tsv", "enumerations.tsv", "enumerators.tsv"};

// exitCode stays -1 unless the process ended normally, which keeps a crash, a timeout or a failed
// start apart from the generator's own 0 and 1.
struct GeneratorRun
{
  int exitCode = -1;
  QString errors;
};

// Copies the tables into dir, lets edit change the lines of one of them and
// runs the generator's listing over the copy.
GeneratorRun generate(const QTemporaryDir& dir, const QString& table, const std::function<void(QStringList&)>& edit)
{
  for (const QString& t : kTables) {
    QFile in(kTablesDir + "/" + t);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << t.toStdString();
    // A final newline becomes an empty last element and join puts it back, so a table without an
    // edit keeps its line ends.
    QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
    if (t == table)
      edit(lines);
    // out is closed when it leaves scope at the end of each round, so the copies are written out
    // before the process starts.
    QFile out(dir.filePath(t));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n').toUtf8());
  }
  QProcess p;
  p.start("/usr/bin/python3", {kTablesDir + "/gen_catalogue.py", "--list", dir.path(), dir.filePath("a"),
                               dir.filePath("b"), dir.filePath("c")});
  GeneratorRun r;
  // Also false when the process could not be started. After kill, the second wait lets the child
  // end before p is destroyed.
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

// Replaces the first data line that starts with prefix.
std::function<void(QStringList&)> replaceLine(QString prefix, QString line)
{
  // Captures copies, because the returned function runs long after the parameters are gone.
  return [prefix, line](QStringList& lines) {
    for (QString& l : lines)
      if (l.startsWith(prefix)) {
        l = line;
        return;
      }
    // Reached when no line matched. Without it, a prefix gone stale would look like a generator
    // that accepts the fault.
    ADD_FAILURE() << "no line " << prefix.toStdString();
  };
}

// Prefixes end in a tab so that a number matches whole: "vqSelectionFilter\t2\t" doesn't match a
// slot 20. Just the first match is removed.
std::function<void(QStringList&)> removeLine(QString prefix)
{
  return [prefix](QStringList& lines) {
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].startsWith(prefix)) {
        lines.removeAt(i);
        return;
      }
    ADD_FAILURE() << "no line " << prefix.toStdString();
  };
}

} // namespace

TEST(CatalogueTables, TheCheckedInTablesGenerate)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const GeneratorRun r = generate(dir, QString(), [](QStringList&) {});
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}

TEST(CatalogueTables, FaultsStopTheGeneratorWithTheirReason)
{
  struct Case
  {
    const char* what;
    QString table;
    std::function<void(QStringList&)> edit;
    const char* message;
  };
  // Which slot is removed decides the message. Dropping vqCircle's slot 46, its last, leaves no
  // gap but 45 methods against 46 declared; dropping slot 2 of vqSelectionFilter leaves 1 followed
  // by 3.
  const Case cases[] = {
    {"a class declaring another count", "classes.tsv",
     replaceLine("1\t", "1\tvqApplication\tvqApplication_o\t-\tplain\tapplication\t64\tvqApplicationEvents"),
     "vqApplication has 65 methods, classes.tsv declares 64"},
    {"a class missing a method", "methods.tsv", removeLine("vqCircle\t46\t"),
     "vqCircle has 45 methods, classes.tsv declares 46"},
    {"a gap in the slots", "methods.tsv", removeLine("vqSelectionFilter\t2\t"), "vqSelectionFilter slot 3, expected 2"},
    {"an unknown parameter type", "methods.tsv",
     replaceLine("vqSelectionFilter\t5\t", "vqSelectionFilter\t5\tClear\tin object vqNoSuchClass"),
     "unknown interface vqNoSuchClass"},
    {"a parameter the tables can't read", "methods.tsv",
     replaceLine("vqSelectionFilter\t5\t", "vqSelectionFilter\t5\tClear\tQString const&"), "bad parameter"},
    {"an enumeration without one of its names", "enumerators.tsv", removeLine("vqLineWeight_e\tvqLnWt_ByLayer\t"),
     "vqLineWeight_e has 26 names, enumerations.tsv declares 27"},
    {"two names sharing a value", "enumerators.tsv", replaceLine("vqLineWeight_e\tvqLnWt_005\t", "vqLineWeight_e\tvqLnWt_005\t0"),
     "share the value 0"},
    {"a name given twice", "enumerators.tsv",
     replaceLine("vqLineWeight_e\tvqLnWt_005\t", "vqLineWeight_e\tvqLnWt_000\t5"), "vqLnWt_000 of vqLineWeight_e is already"},
    {"an event id name not formed from its method", "events.tsv",
     replaceLine("vqTrackerEvents\t1\t", "vqTrackerEvents\t1\tUpdateNotify\t1\tvqTracker_Update_id\tin object vqMathPoint"),
     "vqTracker_Update_id is not the id name of vqTrackerEvents::UpdateNotify"},
    {"event ids with a gap", "events.tsv",
     replaceLine("vqSelectionManagerEvents\t2\t",
                 "vqSelectionManagerEvents\t2\tSelectionPreNotify\t3\tvqSelectionManager_SelectionPreNotify_id\t-"),
     "the ids of vqSelectionManagerEvents must run from 1 without gaps"},
    {"an event class whose second method is not RegisterEvents", "methods.tsv",
     replaceLine("vqTracker\t2\t", "vqTracker\t2\tRegisterEvents\tin events vqCommandEvents"),
     "vqTracker method 2 must be RegisterEvents(vqTrackerEvents*)"},
    {"a missing column", "classes.tsv", replaceLine("5\t", "5\tvqSelectionManager\tvqSelectionManager_o\t-\tplain\t17"),
     "classes.tsv:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so that one fault doesn't carry over into the next run.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GeneratorRun r = generate(dir, c.table, c.edit);
    // Python also exits with 1 on an uncaught exception, so the code alone doesn't prove a
    // refusal; the message below has to match too.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.message))) << r.errors.toStdString();
  }
}
