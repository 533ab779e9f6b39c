// A group filled from a CUI file or from the CUI entries of a CUIX archive:
// its name, command definitions and shortcut keys, the roots found with or
// without "MenuRoot", a file that does not parse, and archive entries that
// are not taken.
#include "DocumentTestSupport.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// One "MenuGroup" with a command and its key, the key's root inside a
// "MenuRoot" or straight below the group.
QByteArray Cui(const QString& name, bool withMenuRoot)
{
  const QString keys = QStringLiteral("<AcceleratorRoot><MenuAccelerator UID=\"ACC_1\"><Accelerator>"
                                      "<KeyCombo accKeys=\"Ctrl+Shift\" AccelChar=\"L\"/>"
                                      "<MenuItem><MacroRef MenuMacroID=\"ID_Line\"/></MenuItem>"
                                      "</Accelerator></MenuAccelerator></AcceleratorRoot>");
  return QStringLiteral("<?xml version=\"1.0\"?>\n<CustSection><MenuGroup Name=\"%1\">"
                        "<MacroGroup Name=\"%1\"><MenuMacro UID=\"ID_Line\"><Macro type=\"Any\"><Name>Line</Name>"
                        "<Command>^C^C_LINE</Command></Macro></MenuMacro></MacroGroup>%2</MenuGroup></CustSection>\n")
    .arg(name, withMenuRoot ? QStringLiteral("<MenuRoot>") + keys + QStringLiteral("</MenuRoot>") : keys)
    .toUtf8();
}

void WriteArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
  QJsonArray list;
  for (const auto& entry : entries)
    list.append(QJsonArray{entry.first, QString::fromLatin1(entry.second.toBase64())});
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, json, base64, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                               "    for name, data in json.loads(sys.stdin.read()):\n"
                               "        z.writestr(zipfile.ZipInfo(name), base64.b64decode(data))\n"),
                path});
  ASSERT_TRUE(python.waitForStarted(10000)) << "python3 did not start";
  python.write(QJsonDocument(list).toJson());
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(30000)) << "python3 did not finish writing " << path.toStdString();
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

void Write(const QString& path, const QByteArray& data)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

TEST(UICuiImport, AGroupTakesItsNameCommandsAndKeysWithOrWithoutMenuRoot)
{
  QTemporaryDir dir;
  for (bool withMenuRoot : {true, false}) {
    const QString path = dir.filePath(withMenuRoot ? QStringLiteral("rooted.cui") : QStringLiteral("flat.cui"));
    Write(path, Cui(QStringLiteral("Custom"), withMenuRoot));
    CJxUIGroupImpl group;
    ASSERT_TRUE(group.Load(CJxString(path))) << withMenuRoot;
    EXPECT_EQ(group.GetName(), L"Custom");
    auto* line = dynamic_cast<CJxUIItemDefinitionImpl*>(group.GetUIItemDefinitions()->FindItem(CJxString(L"ID_Line")));
    ASSERT_NE(line, nullptr) << withMenuRoot;
    EXPECT_EQ(line->GetCommand(), L"^C^C_LINE");
    ASSERT_EQ(group.GetAcceleratorsImpl()->GetCount(), 1u) << withMenuRoot;
    EXPECT_EQ(group.GetAcceleratorsImpl()->GetItemImpl(0)->GetDefinition(), line);
    EXPECT_EQ(group.GetAcceleratorsImpl()->GetItemImpl(0)->GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    EXPECT_TRUE(QFile::exists(QFileInfo(path).path() + QStringLiteral("/") + QFileInfo(path).baseName() +
                              QStringLiteral(".xml")))
      << "the imported group is written in its own form beside the file";
  }
}

TEST(UICuiImport, ACuiFileThatDoesNotParseLeavesTheGroupSilently)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.cui"));
  Write(path, QByteArrayLiteral("<CustSection><MenuGroup Name=\"Broken\"></CustSection>"));
  CJxUIGroupImpl group(CJxString(L"Before"), CJxString());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(group.Load(CJxString(path)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
  EXPECT_EQ(group.GetName(), L"Before");
  EXPECT_TRUE(group.IsLoadFailed());
}

TEST(UICuiImport, AnArchiveGivesOnlyItsTopLevelCuiEntries)
{
  QTemporaryDir dir;
  struct Case {
    const char* entry;
    bool taken;
  } cases[] = {{"custom.cui", true}, {"CUSTOM.CUI", true}, {"sub/custom.cui", false}, {"../custom.cui", false},
               {"/custom.cui", false}, {"custom.cui.txt", false}};
  for (const Case& c : cases) {
    const QString archive = dir.filePath(QStringLiteral("test.cuix"));
    QFile::remove(archive);
    WriteArchive(archive, {{QString::fromLatin1(c.entry), Cui(QStringLiteral("Archived"), true)}});
    CJxUIGroupImpl group(CJxString(L"Before"), CJxString());
    EXPECT_TRUE(group.Load(CJxString(archive))) << c.entry << ": an archive answers true, imported or not";
    EXPECT_EQ(group.GetName(), c.taken ? L"Archived" : L"Before") << c.entry;
    EXPECT_EQ(group.GetUIItemDefinitions()->FindItem(CJxString(L"ID_Line")) != nullptr, c.taken) << c.entry;
  }
  // Not an archive at all.
  const QString fake = dir.filePath(QStringLiteral("fake.cuix"));
  Write(fake, QByteArrayLiteral("PK not really"));
  CJxUIGroupImpl group(CJxString(L"Before"), CJxString());
  EXPECT_TRUE(group.Load(CJxString(fake)));
  EXPECT_EQ(group.GetName(), L"Before");
}

} // namespace
