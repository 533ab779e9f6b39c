// Customisation files of other programs in the real program, run headless
// with its own HOME: the user's group file lists them as partial files, and
// the next start writes each as a group file beside it - the legacy menu
// file in both forms, the image-menu file, a CUI file and a CUIX archive
// whose entries climbing out of it are never written; links planted at the
// names an import writes are replaced, never written through. With
// DEBUGMODE's bit 0x40000000 the archive brings nothing; a group file
// written reads and writes back the same bytes in a new process, and is
// read in place of its palette file, with its id and changes, until that
// file changes. Partial files another user replaced by named pipes, links
// to /dev/zero or menus nested 40,000 deep, and a pipe as the toolbar
// position file, hold no start up.
#include "JxPlantedLinks.h"
#include "JxProgramRun.h"
#include <QDir>
#include <QDirIterator>
#include <QXmlStreamReader>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QDateTime>
#include <sys/stat.h>

namespace {

QByteArray read(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

const char* const kLegacy =
  "***MENUGROUP=LEGACY\n"
  "***POP1\n"
  "**FILE\n"
  "ID_MnFile [&File]\n"
  "ID_New [&New\\tCtrl+N]^C^C_new\n"
  "[->Draw]\n"
  "[Line]^C^C_line\n"
  "[<-Arc]^C^C_arc\n"
  "[Circle]^C^C_circle\n"
  "***POP500\n"
  "**OBJECTS\n"
  "[Objects]\n"
  "[Erase]^C^C_erase\n"
  "***AUX1\n"
  "^C^C\n"
  "^B\n"
  "\n"
  "***IMAGE\n"
  "**shapes\n"
  "[Choose a hole]\n"
  "[ext(hole1,Big hole)]^^_hole\n"
  "***TOOLBARS\n"
  "**TB\n"
  "ID_TbHoles [_Toolbar(\"Holes\", _Top, _Show, 0, 0, 1)]\n"
  "ID_TbShapes [_Button(\"Shapes\", \"s16\")]$I=shapes $I=*\n";

const char* const kShop =
  "MENU\n"
  "BEGIN\n"
  "  POPUP (F) \"&Draw\"\n"
  "  BEGIN\n"
  "    MENUITEM (F) \"Line\" {Draws a line|x} [L]^C^C_line\n"
  "    MENUITEM (#|TILEMODE|1) \"Model\" [M]^C^C_model\n"
  "    MENUITEM (S)\n"
  "    MENUITEM (F) \"Save\\tCtrl+S\" [S]^C^C_qsave\n"
  "  END\n"
  "END\n";

const char* const kHoles =
  "ICONMENU\n"
  "MENUNAME \"Holes\"\n"
  "CAPTION \"Pick a hole\"\n"
  "BEGIN\n"
  "  MENUITEM \"Hole\", lib(h1), ^C^C_hole\n"
  "  MENUITEM \"More\", more, ^C^CICONMENU;shapes;holes\n"
  "END\n";

QByteArray cui(const char* group, const char* extra = "")
{
  return QStringLiteral(
           "<?xml version=\"1.0\"?>\n<CustSection><MenuGroup Name=\"%1\"><MacroGroup Name=\"%1\">"
           "<MenuMacro UID=\"ID_%1Line\"><Macro type=\"Any\"><Name>Line</Name><Command>^C^C_LINE</Command></Macro>"
           "</MenuMacro></MacroGroup><MenuRoot><PopMenuRoot>"
           "<PopMenu UID=\"PM_1\"><Alias>POP1</Alias><Name>%1 menu</Name><PopMenuRef UID=\"R1\" pUID=\"PM_SUB\"/>"
           "</PopMenu><PopMenu UID=\"PM_2\"><Alias>pop12</Alias><Name>Second</Name></PopMenu>"
           "<PopMenu UID=\"PM_3\"><Alias>GRIPS</Alias><Name>Grips</Name></PopMenu>"
           "<PopMenu UID=\"PM_4\"><Alias>POP500</Alias><Name>Objects</Name></PopMenu>"
           "<PopMenu UID=\"PM_SUB\"><Name>Inner</Name><PopMenuItem UID=\"PI\"><NameRef>Line</NameRef><MenuItem>"
           "<MacroRef MenuMacroID=\"ID_%1Line\"/></MenuItem></PopMenuItem></PopMenu></PopMenuRoot>"
           "<ToolbarRoot><Toolbar UID=\"TB_A\"><Alias>TBA</Alias><Name>A</Name></Toolbar>"
           "<Toolbar UID=\"TB_B\"><Alias>TBB</Alias><Name>B</Name>"
           "<ToolbarFlyout UID=\"TF\" pTargetAlias=\"TBA\"><Name>Fly</Name></ToolbarFlyout></Toolbar></ToolbarRoot>"
           "<DoubleClickRoot><DoubleClickAction UID=\"DC\"><Name>Any</Name><MenuItem>"
           "<MacroRef MenuMacroID=\"ID_%1Line\"/></MenuItem></DoubleClickAction></DoubleClickRoot>%2"
           "</MenuRoot></MenuGroup></CustSection>\n")
    .arg(QString::fromLatin1(group), QString::fromLatin1(extra))
    .toUtf8();
}

class UIImportRun : public ::testing::Test {
protected:
  int run(const QString& script)
  {
    program.writeFile(QStringLiteral("run.scr"), script);
    const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("run.scr")}, 60000);
    EXPECT_FALSE(r.timedOut) << "the program did not end";
    output = r.out + r.err;
    return r.exitCode;
  }
  QString userGroup() const
  {
    QDirIterator it(program.home(), {QStringLiteral("application.xml")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
  }
  // Lists the files as the user group's partial files.
  void listPartials(const QStringList& files)
  {
    const QString path = userGroup();
    QByteArray text = read(path);
    QByteArray list = "<partial_file_list>";
    for (const QString& file : files)
      list += "<partial_file file_name=\"" + file.toUtf8() + "\"/>";
    list += "</partial_file_list>";
    const int from = text.indexOf("<partial_file_list");
    const int to = text.indexOf("<group", from);
    ASSERT_TRUE(from > 0 && to > from) << text.left(400).toStdString();
    text.replace(from, to - from, list + "\n    ");
    write(path, text);
  }
  void writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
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

  JxTest::ProgramRun program;
  QString output;
};

TEST_F(UIImportRun, FilesOfOtherProgramsBecomeGroupFilesBesideThem)
{
  // DEBUGMODE is kept from run to run: the next start has its bit set.
  ASSERT_EQ(run(QStringLiteral("DEBUGMODE\n1073741824\n_EXIT\n")), 0) << output.toStdString();
  const QString folder = QFileInfo(userGroup()).absolutePath();
  ASSERT_FALSE(folder.isEmpty());
  write(folder + QStringLiteral("/legacy.mnu"), kLegacy);
  write(folder + QStringLiteral("/shop.mnu"), kShop);
  // A second file of the script form is a group of its own.
  write(folder + QStringLiteral("/tools.mnu"),
        "MENU\nBEGIN\n  POPUP (F) \"&Tools\"\n  BEGIN\n    MENUITEM (F) \"Grid\" [G]^C^C_grid\n  END\nEND\n");
  write(folder + QStringLiteral("/holes.mni"), kHoles);
  write(folder + QStringLiteral("/ui.cui"), cui("UICUI"));
  // The hostile entries name files beside the folder and in the home.
  const QString climbed = QFileInfo(folder + QStringLiteral("/../victim.cui")).absoluteFilePath();
  const QString absolute = program.home() + QStringLiteral("/absolute.cui");
  write(climbed, "mine");
  write(absolute, "mine too");
  writeArchive(folder + QStringLiteral("/pack.cuix"),
               {{QStringLiteral("packed.cui"), cui("PACKED")},
                {QStringLiteral("sub/inner.cui"), cui("INNER")},
                {QStringLiteral("../victim.cui"), cui("CLIMBED")},
                {absolute, cui("ABSOLUTE")}});
  // Files that bring nothing, or a group already loaded, are refused.
  write(folder + QStringLiteral("/again.mnu"), "***MENUGROUP=LEGACY\n***POP2\n[Again]\n[Item]^C^C_item\n");
  write(folder + QStringLiteral("/broken.cui"), "<CustSection><MenuGroup Name=\"B\"></CustSection>");
  write(folder + QStringLiteral("/prose.mnu"), "neither form\n");
  listPartials({QStringLiteral("legacy.mnu"), QStringLiteral("shop.mnu"), QStringLiteral("tools.mnu"),
                QStringLiteral("holes.mni"),
                QStringLiteral("ui.cui"), QStringLiteral("pack.cuix"), QStringLiteral("again.mnu"),
                QStringLiteral("broken.cui"), QStringLiteral("prose.mnu"), QStringLiteral("missing.mnu")});
  // With DEBUGMODE's bit the archive is not read.
  ASSERT_EQ(run(QStringLiteral("DEBUGMODE\n0\n_EXIT\n")), 0) << output.toStdString();
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/legacy.xml")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/pack.xml"))) << "DEBUGMODE 0x40000000 imports nothing";
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();

  const QByteArray legacy = read(folder + QStringLiteral("/legacy.xml"));
  for (const char* held :
       {"name=\"LEGACY\"", "name=\"&amp;File\"", "Alias=\"POP1\"", "Alias=\"FILE\"", "name=\"&amp;New\"",
        "name=\"Draw\"", "name=\"Arc\"", "name=\"Circle\"", "Alias=\"POP500\"", "accelerator=\"Ctrl+N\"",
        "name=\"Button Macro 1\"", "name=\"Button Macro 2\"", "button_num=\"2\"", "name=\"Big hole\"",
        "imagelib=\"ext.slb\"", "image=\"hole1\"", "command=\"^C^C_hole\"",
        "command=\"^C^CIMAGEMENU;LEGACY;shapes;\""})
    EXPECT_TRUE(legacy.contains(held)) << held << "\n" << legacy.toStdString();
  const QByteArray shop = read(folder + QStringLiteral("/shop.xml"));
  for (const char* held : {"id=\"ID_MNU_shop_Draw__line\"", "command=\"^C^C_line\"", "description=\"Draws a line\"",
                           "name=\"$(if, $(eq,$(getvar,TILEMODE),1),~,)Model\"", "accelerator=\"Ctrl+S\"",
                           "name=\"Save\""})
    EXPECT_TRUE(shop.contains(held)) << held << "\n" << shop.toStdString();
  const QByteArray tools = read(folder + QStringLiteral("/tools.xml"));
  EXPECT_TRUE(tools.contains("command=\"^C^C_grid\"")) << tools.toStdString();
  const QByteArray holes = read(folder + QStringLiteral("/holes.xml"));
  for (const char* held : {"name=\"holes\"", "name=\"Holes\"", "dialog_title_name=\"Pick a hole\"",
                           "imagelib=\"lib.ilb\"", "id=\"ID_IMI_HOLE__HOLE\"", "^C^CIMAGEMENU;shapes;holes;"})
    EXPECT_TRUE(holes.contains(held)) << held << "\n" << holes.toStdString();
  const QByteArray ui = read(folder + QStringLiteral("/ui.xml"));
  for (const char* held : {"name=\"UICUI menu\"", "name=\"Second\"", "name=\"Grips\"", "name=\"Objects\"",
                           "name=\"Inner\"", "definition_ref=\"TB_A\"", "class=\"\""})
    EXPECT_TRUE(ui.contains(held)) << held << "\n" << ui.toStdString();
  const QByteArray pack = read(folder + QStringLiteral("/pack.xml"));
  EXPECT_TRUE(pack.contains("name=\"PACKED\"")) << pack.toStdString();
  for (const char* other : {"INNER", "CLIMBED", "ABSOLUTE"})
    EXPECT_FALSE(pack.contains(other)) << other;
  for (const char* refused : {"again.xml", "broken.xml", "prose.xml", "missing.xml"})
    EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(refused))) << refused;
  EXPECT_FALSE(output.contains(QLatin1String("Xml error"))) << "an import shows no message: " << output.toStdString();
  EXPECT_EQ(read(climbed), QByteArray("mine"));
  EXPECT_EQ(read(absolute), QByteArray("mine too"));

  // The group files themselves, read and written by a new process.
  const QStringList written{QStringLiteral("legacy.xml"), QStringLiteral("shop.xml"), QStringLiteral("holes.xml"),
                            QStringLiteral("ui.xml"), QStringLiteral("pack.xml")};
  std::map<QString, QByteArray> before;
  for (const QString& file : written)
    before[file] = read(folder + QLatin1Char('/') + file);
  listPartials(written);
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  for (const QString& file : written)
    EXPECT_EQ(read(folder + QLatin1Char('/') + file).toStdString(), before[file].toStdString()) << file.toStdString();
}

// An archive listed as a partial file brings the workspaces of its
// "WorkspaceRoot.cui"; the group read from that entry lives in the archive,
// which the exit's save leaves alone and does not complain about.
TEST_F(UIImportRun, AnArchivesWorkspaceRootIsTakenAndTheExitSavesWithoutComplaint)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  const QString folder = QFileInfo(userGroup()).absolutePath();
  ASSERT_FALSE(folder.isEmpty());
  const QString archive = folder + QStringLiteral("/third.cuix");
  writeArchive(archive,
               {{QStringLiteral("a.txt"), QByteArray("first")},
                {QStringLiteral("WorkspaceRoot.cui"),
                 QByteArray("<?xml version=\"1.0\"?>\n<CustSection><MenuGroup Name=\"ZG\"><MacroGroup Name=\"ZG\">"
                            "<MenuMacro UID=\"MM_ZG\"><Macro type=\"Any\"><Name>Line</Name><Command>^C^C_LINE"
                            "</Command></Macro></MenuMacro></MacroGroup></MenuGroup>"
                            "<Workspace><Name>ZipWS</Name></Workspace></CustSection>\n")},
                {QStringLiteral("later.cui"), cui("LATER")}});
  const QByteArray before = read(archive);
  listPartials({QStringLiteral("third.cuix")});
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("could not be saved"))) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("cannot be made"))) << output.toStdString();
  QDirIterator workspaces(program.home(), {QStringLiteral("ZipWS.xml")}, QDir::Files | QDir::Hidden,
                          QDirIterator::Subdirectories);
  EXPECT_TRUE(workspaces.hasNext()) << "the archive's workspace was taken and saved";
  EXPECT_EQ(read(archive), before) << "the archive is left as it was";
  EXPECT_TRUE(QFileInfo(archive).isFile());
}

// The group id of a group file, and whether the file holds the text.
QString groupId(const QByteArray& text)
{
  const int at = text.indexOf("<group ");
  const int id = text.indexOf(" id=\"", at);
  return at < 0 || id < 0 ? QString() : QString::fromUtf8(text.mid(id + 5, text.indexOf('"', id + 5) - id - 5));
}

const char* const kPalette =
  "PALETTE\nSETTINGS\nBEGIN\nCAPTION \"Tools\"\nWIDTH 200\nEND\nBUTTONS\nBEGIN\n"
  "TEXTBUTTON = Line, {Draws a line}, [L]^C^C_line\nEND\n";

// The group file an import wrote is the group from then on: the next starts
// read it, with its id (workspaces name toolbars by it) and what was changed
// in it, until the imported file itself changes; then it is read anew and
// keeps its id.
TEST_F(UIImportRun, AnImportedGroupKeepsItsIdAndChangesUntilItsFileChanges)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  const QString folder = QFileInfo(userGroup()).absolutePath();
  ASSERT_FALSE(folder.isEmpty());
  const QString palette = folder + QStringLiteral("/tools.mnp"), form = folder + QStringLiteral("/tools.xml");
  write(palette, kPalette);
  listPartials({QStringLiteral("tools.mnp")});
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  QByteArray text = read(form);
  const QString id = groupId(text);
  ASSERT_FALSE(id.isEmpty()) << text.toStdString();
  EXPECT_TRUE(text.contains("name=\"Tools\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("definition_ref=\"ID_MNP_Tools__line\"")) << text.toStdString();

  // A change kept in the group's file, as a customisation saves it.
  text.replace("name=\"Tools\"", "name=\"My tools\"");
  write(form, text);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
    text = read(form);
    EXPECT_EQ(groupId(text), id) << "run " << i;
    EXPECT_TRUE(text.contains("name=\"My tools\"")) << "run " << i << ": " << text.toStdString();
  }

  // The palette changed after its group file was written: read anew.
  QByteArray changed(kPalette);
  changed.replace("Line, {Draws a line}, [L]^C^C_line", "Circle, {Draws a circle}, [C]^C^C_circle");
  write(palette, changed);
  {
    QFile older(form);
    ASSERT_TRUE(older.open(QIODevice::ReadWrite));
    ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
  }
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  text = read(form);
  EXPECT_EQ(groupId(text), id) << "the group read anew keeps its id";
  EXPECT_TRUE(text.contains("name=\"Tools\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("definition_ref=\"ID_MNP_Tools__circle\"")) << text.toStdString();
}

// Two buttons of a palette whose macros differ in their ^C alone each keep
// their macro: the second gets a definition of its own, through the import
// and through the next start that reads the group file and saves it again.
TEST_F(UIImportRun, ButtonsWhoseMacrosDifferInTheirCancelsKeepTheirMacros)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  const QString folder = QFileInfo(userGroup()).absolutePath();
  ASSERT_FALSE(folder.isEmpty());
  const QString form = folder + QStringLiteral("/tools.xml");
  write(folder + QStringLiteral("/tools.mnp"),
        "PALETTE\nSETTINGS\nBEGIN\nCAPTION \"Tools\"\nWIDTH 200\nEND\nBUTTONS\nBEGIN\n"
        "TEXTBUTTON = One, {a}, [1]^C^C_line\nTEXTBUTTON = Two, {b}, [2]_line\nEND\n");
  listPartials({QStringLiteral("tools.mnp")});
  for (const char* pass : {"imported", "read back"}) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
    const QByteArray text = read(form);
    QMap<QString, QString> commands, refs;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement)
        continue;
      const QXmlStreamAttributes a = xml.attributes();
      if (xml.name() == QLatin1String("definition"))
        commands.insert(a.value(QLatin1String("id")).toString(), a.value(QLatin1String("command")).toString());
      else if (a.hasAttribute(QLatin1String("definition_ref")))
        refs.insert(a.value(QLatin1String("name")).toString(), a.value(QLatin1String("definition_ref")).toString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << text.toStdString();
    ASSERT_TRUE(refs.contains(QStringLiteral("One")) && refs.contains(QStringLiteral("Two"))) << text.toStdString();
    EXPECT_NE(refs.value(QStringLiteral("One")), refs.value(QStringLiteral("Two"))) << text.toStdString();
    EXPECT_EQ(commands.value(refs.value(QStringLiteral("One"))).toStdString(), "^C^C_line") << text.toStdString();
    EXPECT_EQ(commands.value(refs.value(QStringLiteral("Two"))).toStdString(), "_line") << text.toStdString();
  }
}

TEST_F(UIImportRun, HostilePartialFilesAreRefusedAndTheProgramStartsAndEnds)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  const QString folder = QFileInfo(userGroup()).absolutePath();
  ASSERT_FALSE(folder.isEmpty());
  // A folder shared with other users, named by absolute paths.
  const QString shared = program.home() + QStringLiteral("/shared");
  QStringList partials;
  for (const char* name : {"pipe.mnu", "pipe.mns", "pipe.cui", "pipe.cuix", "pipe.mni", "pipe.mnp", "pipe.xml"}) {
    const QString path = shared + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(shared);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name;
    partials << path;
  }
  for (const char* name : {"zero.mnu", "zero.cuix"}) {
    const QString path = shared + QLatin1Char('/') + QLatin1String(name);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)) << name;
    partials << path;
  }
  QByteArray deep = "MENU\nBEGIN\n";
  deep += QByteArray("POPUP (F) \"Level\"\nBEGIN\n").repeated(40000);
  deep += QByteArray("END\n").repeated(40001);
  write(shared + QStringLiteral("/deep.mns"), deep);
  partials << shared + QStringLiteral("/deep.mns");
  // One file that is read, so the list is known to have been gone through.
  write(folder + QStringLiteral("/shop.mnu"), kShop);
  partials << QStringLiteral("shop.mnu");
  listPartials(partials);
  const QString positions = QDir::cleanPath(folder + QStringLiteral("/../../vqApiToolbarsPosition.xml"));
  QFile::remove(positions);
  ASSERT_EQ(::mkfifo(QFile::encodeName(positions).constData(), 0600), 0);

  program.writeFile(QStringLiteral("run.scr"), QStringLiteral("_EXIT\n"));
  const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("run.scr")}, 120000);
  ASSERT_TRUE(r.ended()) << "the start waited on the pipe or a file\n" << r.describe();
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/shop.xml"))) << "the partial files after them are read";
  for (const char* refused : {"deep.xml", "zero.xml"})
    EXPECT_FALSE(QFile::exists(shared + QLatin1Char('/') + QLatin1String(refused))) << refused;
}

// A CUI file listed from a folder another account writes too, where links
// to the user's own file stand at the group file's name and at its
// temporary name: both links are replaced by the import, and the file they
// named (private, in a private folder) keeps its bytes and its mode; none
// of it is read into a file beside the import.
TEST_F(UIImportRun, AGroupFileBesideASharedFileReplacesTheLinksPlantedThere)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  const QString own = JxTest::PrivateFile(program.home() + QStringLiteral("/mine"), QStringLiteral("own.txt"),
                                          "mine alone\n");
  ASSERT_FALSE(own.isEmpty());
  const QString shared = program.filePath(QStringLiteral("shared"));
  write(shared + QStringLiteral("/team.cui"), cui("TEAM"));
  ASSERT_TRUE(QFile::link(own, shared + QStringLiteral("/team.xml")));
  ASSERT_TRUE(QFile::link(own, shared + QStringLiteral("/team.bak2")));
  listPartials({shared + QStringLiteral("/team.cui")});

  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  EXPECT_EQ(read(own), QByteArray("mine alone\n"));
  EXPECT_EQ(JxTest::ModeOf(own), mode_t(0600));
  const QFileInfo group(shared + QStringLiteral("/team.xml"));
  EXPECT_FALSE(group.isSymLink());
  EXPECT_TRUE(group.isFile());
  EXPECT_TRUE(read(group.filePath()).contains("name=\"TEAM menu\"")) << read(group.filePath()).toStdString();
  QStringList beside = QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  beside.sort();
  EXPECT_EQ(beside, (QStringList{QStringLiteral("team.cui"), QStringLiteral("team.xml")}));
}

// In a shared folder a stranger leaves, beside the menu file the user's
// group lists, a group file of their own text under the import's name and,
// at the name the import keeps such a file aside under, a link to the
// user's own file: the stranger's file is kept aside in the link's place,
// and the user's file keeps its bytes and its mode.
TEST_F(UIImportRun, AFileKeptAsideReplacesTheLinkAtItsNameNeverWritesThroughIt)
{
  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  const QString own = JxTest::PrivateFile(program.home() + QStringLiteral("/mine"), QStringLiteral("own.txt"),
                                          "mine alone\n");
  ASSERT_FALSE(own.isEmpty());
  const QString shared = program.filePath(QStringLiteral("shared"));
  const QByteArray theirs = "<ui><!-- the stranger's own --></ui>\n";
  write(shared + QStringLiteral("/team.cui"), cui("TEAM"));
  write(shared + QStringLiteral("/team.xml"), theirs);
  ASSERT_TRUE(QFile::link(own, shared + QStringLiteral("/team.xml.bak")));
  listPartials({shared + QStringLiteral("/team.cui")});

  ASSERT_EQ(run(QStringLiteral("_EXIT\n")), 0) << output.toStdString();
  EXPECT_EQ(read(own), QByteArray("mine alone\n"));
  EXPECT_EQ(JxTest::ModeOf(own), mode_t(0600));
  const QFileInfo aside(shared + QStringLiteral("/team.xml.bak"));
  EXPECT_FALSE(aside.isSymLink());
  EXPECT_EQ(read(aside.filePath()), theirs);
  EXPECT_TRUE(read(shared + QStringLiteral("/team.xml")).contains("name=\"TEAM menu\""));
}

} // namespace
