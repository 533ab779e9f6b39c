// The generator of the wrappers refuses a wire table row that the client
// layer can't take, with the row and the reason, and writes nothing then.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One refused row: "what" labels it in failure messages, "row" goes into the table without its
// line end, and "message" is a piece of the text the generator must print.
struct Refused
{
  const char* what;
  const char* row;
  const char* message;
};

// The cells are parted by tabs, "-" stands for no arguments or no reply, and the last cell holds
// the notes. It may be empty, which is why many rows end in a tab; "five columns" lacks just that
// tab. Positions in notes count from 0: with the outputs X, Y and Z, turned=1 is Y, a double, and
// turned=3 lies past the end.
const Refused kRefused[] = {
    {"unknown class", "vqNoSuchClass\tGetFirstPoint\tGetFirstPoint\t-\t-\t", "unknown class"},
    {"no such client method", "vqLine\tGetFirstPointX\tGetFirstPointX\t-\t-\t", "the client has no method GetFirstPointX"},
    {"an argument too few", "vqLine\tSetFirstPoint\tSetFirstPoint\tX:double,Y:double\t-\t", "arguments X:double,Y:double"},
    {"an argument of another kind", "vqLine\tSetFirstPoint\tSetFirstPoint\tX:double,Y:double,Z:long\t-\t",
     "the client takes ['double', 'double', 'double']"},
    {"an out too few", "vqLine\tGetFirstPoint\tGetFirstPoint\t-\tX:double,Y:double\t", "reply X:double,Y:double"},
    {"a return where outs are", "vqLine\tGetFirstPoint\tGetFirstPoint\t-\treturn:double\t", "reply return:double"},
    {"an enumeration of another type", "vqLine\tput_LineWeight\tput_LineWeight\tNewVal:vqPrintRange_e\t-\t",
     "the client takes ['vqLineWeight_e']"},
    {"a path that is no string", "vqLine\tSetFirstPoint\tSetFirstPoint\tX:double,Y:double,Z:double\t-\tpath=0",
     "path= names no string argument"},
    {"a save without the path rule", "vqDocument\tSaveAs2\tSaveAs2\tName:string,Options:vqDocumentSaveAsOption_e,"
     "Overwrite:bool\tErrors:vqDocumentSaveError_e\t", "SaveAs2 writes a file: the row needs a note of the path rule"},
    {"an export without the path rule", "vqDocumentExporter\tExportToPng\tExportToPng\tFileName:string\treturn:bool\t",
     "ExportToPng writes a file"},
    {"a close without the path rule", "vqApplication\tCloseDocument\tCloseDocument\tPathName:string,SaveChanges:bool\t-\t"
     "after-reply", "CloseDocument writes a file"},
    {"a closing save naming no flag", "vqApplication\tCloseDocument\tCloseDocument\tPathName:string,SaveChanges:bool\t-\t"
     "after-reply closing-save=0,0", "closing-save= names no string and bool arguments"},
    {"a print without the path rule", "vqPrintManager\tPrintOut\tPrintOut\tCopies:long,FileName:string\t-\t",
     "PrintOut writes a file"},
    {"a folder written into later without the path rule", "vqMacroManager\tput_SavePath\tput_SavePath\tNewVal:string\t-\t",
     "put_SavePath writes a file"},
    {"an unknown note", "vqLine\tGetLength\tGetLength\t-\treturn:double\tsometimes", "unknown note \"sometimes\""},
    {"a flag turned that is no bool", "vqLine\tGetFirstPoint\tGetFirstPoint\t-\tX:double,Y:double,Z:double\tturned=1",
     "turned= names no bool output"},
    {"a flag turned past the outputs", "vqLine\tGetFirstPoint\tGetFirstPoint\t-\tX:double,Y:double,Z:double\tturned=3",
     "turned= names no bool output"},
    {"five columns", "vqLine\tGetLength\tGetLength\t-\treturn:double", "six columns expected"},
    {"a late call with outputs", "vqLine\tGetLength\tGetLength\t-\treturn:double\tafter-reply",
     "a row acting after its reply has no outputs"},
};

TEST(jsWireTable, TheGeneratorRefusesARowTheClientCannotTake)
{
  for (Refused const& c : kRefused) {
    // A new folder for each row, so output left by one row can't be taken for the output of the
    // next.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString table = dir.filePath(QStringLiteral("wire.tsv"));
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# a comment\nvqCircle\tGetLength\tGetLength\t-\treturn:double\t\n");
    f.write(c.row);
    f.write("\n");
    // Closing writes out what QFile still buffers; the generator is another process and would
    // otherwise find a short or empty table.
    f.close();
    QProcess p;
    // Joins standard error to standard output, so readAll() gets the message whichever of the two
    // it was printed to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/gen_wrappers.py"), table,
             QStringLiteral(TS_SOURCE_DIR "/VQAPI/API/catalogue"), dir.filePath(QStringLiteral("out"))});
    // False also when the program couldn't be started, not just when the minute runs out. There is
    // no output to look at then, so the test ends.
    ASSERT_TRUE(p.waitForFinished(60000)) << c.what;
    const QString output = QString::fromUtf8(p.readAll());
    // Python also ends with 1 on an uncaught exception, so the code alone doesn't prove a refusal.
    // The line number and the reason are checked for that.
    EXPECT_EQ(p.exitCode(), 1) << c.what << ": " << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("wire.tsv:3"))) << c.what << ": " << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.message))) << c.what << ": " << output.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out/jsWireWrappers.cpp")))) << c.what;
  }
}

TEST(jsWireTable, AWireNameIsThereOnceInItsClass)
{
  QTemporaryDir dir;
  const QString table = dir.filePath(QStringLiteral("wire.tsv"));
  QFile f(table);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("vqLine\tGetLength\tGetLength\t-\treturn:double\t\nvqCircle\tGetLength\tGetLength\t-\treturn:double\t\n"
          "vqLine\tGetLength\tGetLength\t-\treturn:double\t\n");
  // The table must be on disk before the generator starts to read it.
  f.close();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/gen_wrappers.py"), table,
           QStringLiteral(TS_SOURCE_DIR "/VQAPI/API/catalogue"), dir.filePath(QStringLiteral("out"))});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString output = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitCode(), 1) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("wire.tsv:3 vqLine.GetLength: the wire name is there twice")))
      << output.toStdString();
}

} // namespace
