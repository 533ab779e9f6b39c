// Toolbars that add-ins add, called through the APITEST probe in the
// program run headless: making them once, their buttons, removing the
// add-in's interface, and the position file that the removal writes and
// the next run reads (read back as bytes and by a second run).
#include "JxProgramRun.h"
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// QStrings in failure messages as text.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

std::string text(QStringList const& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// The add-in's id as add-ins often write it: braces, lower case.
const QString kUuid = QStringLiteral("{94529619-a2b0-463e-96fe-b828e05a5156}");
const QString kFixed = QStringLiteral("94529619-A2B0-463E-96FE-B828E05A5156");

class ToolbarsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.listAddin(QStringLiteral("probe.xml"), QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so"), true);
  }

  QStringList probe(QString const& calls)
  {
    QString body = calls;
    body.replace(QStringLiteral("UUID"), QLatin1Char('"') + kUuid + QLatin1Char('"'));
    body.replace(QStringLiteral("FIXED"), QLatin1Char('"') + kFixed + QLatin1Char('"'));
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), body));
    const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("APITEST\n_EXIT\n"));
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  // The position file of the private home's user data folder; empty when
  // there is none.
  QString positionFile() const
  {
    QDirIterator it(run.home(), {QStringLiteral("vqApiToolbarsPosition.xml")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
  }

  // The attributes of the named toolbar under the add-in's element.
  QMap<QString, QString> stored(QString const& toolbar) const
  {
    QMap<QString, QString> values;
    QFile file(positionFile());
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
      return values;
    const QDomNodeList addins = document.elementsByTagName(QStringLiteral("addin"));
    for (int a = 0; a < addins.count(); ++a) {
      const QDomElement addin = addins.at(a).toElement();
      if (addin.attribute(QStringLiteral("API_UUID")) != kFixed)
        continue;
      const QDomNodeList toolbars = addin.elementsByTagName(QStringLiteral("toolbar"));
      for (int t = 0; t < toolbars.count(); ++t) {
        const QDomNamedNodeMap attributes = toolbars.at(t).attributes();
        if (toolbars.at(t).toElement().attribute(QStringLiteral("UID")) != toolbar)
          continue;
        for (int i = 0; i < attributes.count(); ++i)
          values.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
      }
    }
    return values;
  }

  JxTest::ProgramRun run;
};

TEST_F(ToolbarsRun, AToolbarIsMadeOnceAndItsButtonsAreFoundAgain)
{
  const QStringList lines = probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                                                 "$2 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                                                 "$1.IsSame $2\n"
                                                 "$1.GetApiID\n"
                                                 "$3 = $1.InsertToolbarItem UUID 1 1 \"Btn\" \"ID_NEW\"\n"
                                                 "$4 = $1.InsertToolbarItem UUID 1 1 \"Btn\" \"ID_NEW\"\n"
                                                 "$3.IsSame $4\n"
                                                 "$1.InsertToolbarItem UUID 1 1 \"Gone\" \"ID_NOSUCH\"\n"
                                                 "$1.InsertToolbarItem UUID 1 0 \"Btn\" \"ID_NEW\"\n"
                                                 "$5 = $1.InsertToolbarItem UUID 1 1 \"Second\" \"ID_OPEN\"\n"
                                                 "$6 = $1.InsertToolbarItem UUID 2 2 \"\" \"\"\n"
                                                 "$7 = $1.GetToolbarItems\n"
                                                 "$7[0].get_Name\n"
                                                 "$7[1].GetType\n"
                                                 "$7[2].get_Name\n"
                                                 "$3.put_Enabled 0\n"
                                                 "$3.put_Enabled 0\n"
                                                 "$3.get_Name\n"
                                                 "$3.get_Enabled\n"
                                                 "$3.GetApiID\n"
                                                 "$8 = $1.InsertToolbarItem FIXED 1 1 \"Btn\" \"ID_NEW\"\n"
                                                 "$8.IsSame $3\n"
                                                 "$8.GetApiID\n"
                                                 "$1.GetToolbarItems\n"
                                                 "app.AddToolbar \"another add-in\" 2 \"W3Bar\"\n"
                                                 "app.AddToolbar UUID 3 \"Other\"\n"
                                                 "app.AddToolbar UUID 1 \"Start\"\n"));
  EXPECT_EQ(text(lines),
            text({QStringLiteral("AddToolbar 1 @18"), QStringLiteral("AddToolbar 1 @18"), QStringLiteral("IsSame 1"),
                  QStringLiteral("GetApiID 1 \"%1\"").arg(kFixed), QStringLiteral("InsertToolbarItem 1 @19"),
                  QStringLiteral("InsertToolbarItem 1 @19"), QStringLiteral("IsSame 1"),
                  QStringLiteral("InsertToolbarItem 0 null"), QStringLiteral("InsertToolbarItem 0 null"),
                  QStringLiteral("InsertToolbarItem 1 @19"), QStringLiteral("InsertToolbarItem 1 @19"),
                  QStringLiteral("GetToolbarItems 1 [@19 @19 @19]"), QStringLiteral("get_Name 1 \"Btn\""),
                  QStringLiteral("GetType 1 2"), QStringLiteral("get_Name 1 \"Second\""),
                  QStringLiteral("put_Enabled 1"), QStringLiteral("put_Enabled 1"),
                  QStringLiteral("get_Name 1 \"~Btn\""), QStringLiteral("get_Enabled 1 0"),
                  // A button keeps the id as it was given; the same UUID
                  // written otherwise is another id and makes another button.
                  QStringLiteral("GetApiID 1 \"%1\"").arg(kUuid), QStringLiteral("InsertToolbarItem 1 @19"),
                  QStringLiteral("IsSame 0"), QStringLiteral("GetApiID 1 \"%1\"").arg(kFixed),
                  QStringLiteral("GetToolbarItems 1 [@19 @19 @19 @19]"),
                  // Another add-in has a group of its own; a state that is
                  // none and a base toolbar's name are refused.
                  QStringLiteral("AddToolbar 1 @18"), QStringLiteral("AddToolbar 0 null"),
                  QStringLiteral("AddToolbar 0 null")}));
}

TEST_F(ToolbarsRun, RemovingTheInterfaceStoresThePositionsAndLeavesNothing)
{
  const QStringList lines = probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                                                 "$2 = $1.InsertToolbarItem UUID 1 1 \"Btn\" \"ID_NEW\"\n"
                                                 "app.RemoveUserInterface \"\"\n"
                                                 "app.RemoveUserInterface \"  \"\n"
                                                 "$1.get_Name\n"
                                                 "app.RemoveUserInterface UUID\n"
                                                 "$1.get_Name\n"
                                                 "$2.get_Name\n"
                                                 "$3 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                                                 "$3.GetToolbarItems\n"));
  // An empty or blank id is refused and removes
  // nothing; the add-in's own removal leaves its wrappers answering 2.
  EXPECT_EQ(text(lines), text({QStringLiteral("AddToolbar 1 @18"), QStringLiteral("InsertToolbarItem 1 @19"),
                               QStringLiteral("RemoveUserInterface 0"), QStringLiteral("RemoveUserInterface 0"),
                               QStringLiteral("get_Name 1 \"W3Bar\""), QStringLiteral("RemoveUserInterface 1"),
                               QStringLiteral("get_Name 2 \"\""), QStringLiteral("get_Name 2 \"\""),
                               QStringLiteral("AddToolbar 1 @18"), QStringLiteral("GetToolbarItems 1 []")}));
  const QString path = positionFile();
  ASSERT_FALSE(path.isEmpty());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.startsWith("<?xml")) << bytes.constData();
  EXPECT_TRUE(bytes.startsWith("<root>")) << bytes.constData();
  const QMap<QString, QString> values = stored(QStringLiteral("W3Bar"));
  EXPECT_EQ(values.value(QStringLiteral("name")), QStringLiteral("W3Bar"));
  EXPECT_EQ(values.value(QStringLiteral("orientation")), QStringLiteral("4"));
  EXPECT_EQ(values.value(QStringLiteral("on_by_default")), QStringLiteral("1"));
  EXPECT_EQ(values.value(QStringLiteral("rows")), QStringLiteral("1"));
  EXPECT_EQ(values.value(QStringLiteral("dock_row")), QStringLiteral("-1"));
  EXPECT_EQ(values.value(QStringLiteral("dock_column")), QStringLiteral("0"));
  EXPECT_EQ(values.value(QStringLiteral("is_in_matrix")), QStringLiteral("0"));
}

// The add-in's buttons carry its UUID as it wrote it: one taken back alone
// is found in the add-in's toolbar, and one put on a base toolbar goes with
// the removal of the add-in's interface all the same.
TEST_F(ToolbarsRun, ButtonsWithTheUuidAsWrittenAreTakenBackAlone)
{
  QStringList lines = probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                                           "$2 = $1.InsertToolbarItem UUID 1 1 \"Btn\" \"ID_NEW\"\n"
                                           "$3 = $1.InsertToolbarItem UUID 1 1 \"Gone\" \"ID_OPEN\"\n"
                                                 "$3.Remove\n"
                                                 "$3.get_Name\n"
                                                 "$1.GetToolbarItems\n"
                                                 "$4 = app.GetToolbars 1\n"
                                                 "$5 = $4[0].InsertToolbarItem UUID 1 1 \"W3Base\" \"ID_NEW\"\n"
                                                 "$5.get_Name\n"
                                                 "app.RemoveUserInterface UUID\n"
                                                 "$5.get_Name\n"
                                                 "$2.get_Name\n"));
  ASSERT_EQ(lines.size(), 12) << text(lines);
  EXPECT_TRUE(lines[6].startsWith(QLatin1String("GetToolbars 1 [@18"))) << text(lines);
  lines.removeAt(6);
  EXPECT_EQ(text(lines), text({QStringLiteral("AddToolbar 1 @18"), QStringLiteral("InsertToolbarItem 1 @19"),
                               QStringLiteral("InsertToolbarItem 1 @19"), QStringLiteral("Remove 1"),
                               QStringLiteral("get_Name 2 \"\""), QStringLiteral("GetToolbarItems 1 [@19]"),
                               QStringLiteral("InsertToolbarItem 1 @19"), QStringLiteral("get_Name 1 \"W3Base\""),
                               QStringLiteral("RemoveUserInterface 1"), QStringLiteral("get_Name 2 \"\""),
                               QStringLiteral("get_Name 2 \"\"")}));
}

// A user command that a button of the add-in runs goes with the removal
// too: the button goes first, so that nothing refers to the command when it
// is given up, and the name is free again afterwards.
TEST_F(ToolbarsRun, RemovingTheInterfaceTakesAUserCommandItsButtonRuns)
{
  const QStringList lines = probe(QStringLiteral("$1 = app.CreateUserCommand UUID \"W3UC\" \"_LINE \" \"\" \"\" \"\" 2\n"
                                                 "$2 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                                                 "$3 = $2.InsertToolbarItem UUID 1 1 \"Btn\" \"ID_W3UC\"\n"
                                                 "app.RemoveUserInterface UUID\n"
                                                 "$4 = app.CreateUserCommand UUID \"W3UC\" \"_CIRCLE\" \"\" \"\" \"\" 2\n"
                                                 "$4.get_CommandString\n"));
  EXPECT_EQ(text(lines), text({QStringLiteral("CreateUserCommand 1 0 @16"), QStringLiteral("AddToolbar 1 @18"),
                               QStringLiteral("InsertToolbarItem 1 @19"), QStringLiteral("RemoveUserInterface 1"),
                               QStringLiteral("CreateUserCommand 1 0 @16"),
                               QStringLiteral("get_CommandString 1 \"_CIRCLE\"")}));
}

TEST_F(ToolbarsRun, TheNextRunPlacesTheToolbarAsTheFileSays)
{
  // The first run writes the file; the user's places are then put in.
  probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\napp.RemoveUserInterface UUID\n"));
  const QString path = positionFile();
  ASSERT_FALSE(path.isEmpty());
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<root><keep me=\"1\"/><addin API_UUID=\"%1\"><toolbar UID=\"W3Bar\" orientation=\"3\" "
                              "on_by_default=\"1\" def_x_location=\"120\" def_y_location=\"40\" rows=\"2\" "
                              "dock_row=\"3\" dock_column=\"5\"/><toolbar UID=\"Hidden\" orientation=\"8\" "
                              "on_by_default=\"0\"/></addin></root>")
                 .arg(kFixed)
                 .toUtf8());
  }
  // Hiding a toolbar is recorded whether or not its widget is there.
  probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\n"
                       "$2 = app.AddToolbar UUID 2 \"Hidden\"\n"
                       "$3 = app.AddToolbar UUID 2 \"Shown\"\n"
                       "$3.put_Visible 0\n"
                       "app.RemoveUserInterface UUID\n"));
  QMap<QString, QString> values = stored(QStringLiteral("W3Bar"));
  // "3" is no dock side: the toolbar floats, and floating is written as 16.
  EXPECT_EQ(values.value(QStringLiteral("orientation")), QStringLiteral("16"));
  EXPECT_EQ(values.value(QStringLiteral("def_x_location")), QStringLiteral("120"));
  EXPECT_EQ(values.value(QStringLiteral("def_y_location")), QStringLiteral("40"));
  EXPECT_EQ(values.value(QStringLiteral("rows")), QStringLiteral("2"));
  EXPECT_EQ(values.value(QStringLiteral("dock_row")), QStringLiteral("3"));
  EXPECT_EQ(values.value(QStringLiteral("dock_column")), QStringLiteral("5"));
  EXPECT_EQ(values.value(QStringLiteral("on_by_default")), QStringLiteral("1"));
  values = stored(QStringLiteral("Hidden"));
  EXPECT_EQ(values.value(QStringLiteral("orientation")), QStringLiteral("8"));
  EXPECT_EQ(values.value(QStringLiteral("on_by_default")), QStringLiteral("0"));
  EXPECT_EQ(stored(QStringLiteral("Shown")).value(QStringLiteral("on_by_default")), QStringLiteral("0"));
  // What the file held besides stays.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<keep me=\"1\"/>"));
}

TEST_F(ToolbarsRun, AFileThatDoesNotParseIsMovedAsideNotSavedOver)
{
  probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\napp.RemoveUserInterface UUID\n"));
  const QString path = positionFile();
  ASSERT_FALSE(path.isEmpty());
  const QByteArray broken("<root><addin API_UUID=\"x\"><toolbar UID=\"Mine\" rows=\"7\"");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(broken);
  }
  const QStringList lines = probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\napp.RemoveUserInterface UUID\n"));
  EXPECT_EQ(text(lines), text({QStringLiteral("AddToolbar 1 @18"), QStringLiteral("RemoveUserInterface 1")}));
  QFile aside(path + QStringLiteral(".corrupt"));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), broken);
  EXPECT_EQ(stored(QStringLiteral("W3Bar")).value(QStringLiteral("rows")), QStringLiteral("1"));
}

} // namespace

namespace {

TEST_F(ToolbarsRun, ElementsWithoutIdsAreSharedAsTheFileFormatSays)
{
  probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\napp.RemoveUserInterface UUID\n"));
  const QString path = positionFile();
  ASSERT_FALSE(path.isEmpty());
  // An "addin" element without API_UUID is every add-in's; a "toolbar"
  // element without UID is read only for a toolbar without a name, but the
  // writer takes it for the first toolbar it writes there.
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<root><addin><toolbar rows=\"4\" orientation=\"2\"/><toolbar UID=\"W3Bar\" rows=\"3\"/></addin></root>");
  }
  probe(QStringLiteral("$1 = app.AddToolbar UUID 2 \"W3Bar\"\napp.RemoveUserInterface UUID\n"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(&file));
  const QDomNodeList addins = document.elementsByTagName(QStringLiteral("addin"));
  ASSERT_EQ(addins.count(), 1);
  const QDomNodeList toolbars = addins.at(0).toElement().elementsByTagName(QStringLiteral("toolbar"));
  ASSERT_EQ(toolbars.count(), 2);
  // Read from the element of its UID (3 rows), written into the first one.
  const QDomElement first = toolbars.at(0).toElement();
  EXPECT_EQ(first.attribute(QStringLiteral("UID")), QStringLiteral("W3Bar"));
  EXPECT_EQ(first.attribute(QStringLiteral("rows")), QStringLiteral("3"));
  EXPECT_EQ(toolbars.at(1).toElement().attribute(QStringLiteral("rows")), QStringLiteral("3"));
}

} // namespace

namespace {

TEST_F(ToolbarsRun, TheModuleHasAMacroToolbarOfItsOwn)
{
  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("(toolbar_exists \"Macro\")\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const int at = r.out.indexOf(QStringLiteral("(toolbar_exists \"Macro\")"));
  ASSERT_GE(at, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.mid(at).contains(QRegularExpression(QStringLiteral("\\nT\\s*\\n")))) << r.out.toStdString();
}

// The module's entries are taken down as the main window goes, and the
// Macro toolbar's place is written on the way: the defaults when there was
// no file, the place read at the start when there was one.
TEST_F(ToolbarsRun, TheMacroToolbarsPlaceIsWrittenAsTheModuleTakesItsEntriesDown)
{
  struct Case {
    const char* what;
    QString before;  // the file's text before the run; none when empty
    QString orientation, dockRow, onByDefault;
  } const cases[] = {
    {"no file", QString(), QStringLiteral("4"), QStringLiteral("-1"), QStringLiteral("1")},
    {"a place stored",
     QStringLiteral("<root>\n    <Macro API_UUID=\"%1\">\n        <toolbar UID=\"Macro\" def_x_location=\"0\" "
                    "def_y_location=\"0\" dock_column=\"0\" dock_row=\"3\" is_in_matrix=\"0\" matrix_index=\"0\" "
                    "name=\"Macro\" on_by_default=\"1\" orientation=\"2\" rows=\"1\"/>\n    </Macro>\n</root>\n")
       .arg(kFixed),
     QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    JxTest::ProgramRun fresh;
    ASSERT_TRUE(fresh.valid());
    // The first run finds the user data folder; the second starts from the
    // file the case gives.
    JxTest::RunResult r = fresh.runScript(QString(), QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    QDirIterator it(fresh.home(), {QStringLiteral("vqApiToolbarsPosition.xml")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext()) << "the first run wrote no position file\n" << r.describe();
    const QString path = it.next();
    if (!c.before.isEmpty()) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.before.toUtf8());
    } else {
      QFile::remove(path);
    }
    r = fresh.runScript(QString(), QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no position file after the run";
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.startsWith("<?xml")) << bytes.toStdString();
    QDomDocument document;
    ASSERT_TRUE(document.setContent(bytes)) << bytes.toStdString();
    const QDomNodeList owners = document.elementsByTagName(QStringLiteral("Macro"));
    ASSERT_EQ(owners.count(), 1) << bytes.toStdString();
    EXPECT_EQ(owners.at(0).toElement().attribute(QStringLiteral("API_UUID")), kFixed);
    const QDomNodeList toolbars = owners.at(0).toElement().elementsByTagName(QStringLiteral("toolbar"));
    ASSERT_EQ(toolbars.count(), 1) << bytes.toStdString();
    const QDomElement toolbar = toolbars.at(0).toElement();
    EXPECT_EQ(toolbar.attribute(QStringLiteral("UID")), QStringLiteral("Macro"));
    EXPECT_EQ(toolbar.attribute(QStringLiteral("orientation")), c.orientation);
    EXPECT_EQ(toolbar.attribute(QStringLiteral("dock_row")), c.dockRow);
    EXPECT_EQ(toolbar.attribute(QStringLiteral("on_by_default")), c.onByDefault);
  }
}

} // namespace
