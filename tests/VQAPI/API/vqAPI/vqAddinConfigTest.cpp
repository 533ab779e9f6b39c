// The add-in configuration files: reading the folder into the add-in list
// (with the files that are refused and why), writing a new file, rewriting
// the start-up flag of one add-in, and the record's own rules.
#include "VqApiQtApplication.h"
#include "VqApiTestSupport.h"
#include "JxRunAsUser.h"
#include "vqAddin.h"
#include "vqAddinMgr.h"
#include "vqApplication_o.h"
#include "vqVisibleAddinList.h"
#include <QDomDocument>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Reads the folder with the messages collected, as the start does.
QStringList readFolder(vqAddinMgr& manager)
{
  manager.setCollectingMessages(true);
  manager.generateAddinList();
  manager.setCollectingMessages(false);
  return manager.takePendingMessages();
}

QString native(QString const& path) { return QDir::toNativeSeparators(path); }

mode_t modeOf(QString const& path)
{
  struct stat st;
  ::stat(QFile::encodeName(path).constData(), &st);
  return st.st_mode & 0777;
}

TEST(AddinConfigFolder, IsTheUsersOwnAndEndsWithASeparator)
{
  qunsetenv("TESSARINE_ADDIN_CONFIG_DIR");
  const QString folder = vqAddinMgr::getPluginsXmlFolder();
  EXPECT_EQ(folder, native(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
                           QStringLiteral("/Nimbrel/Tessarine/addinConfigs/")));
  VqAddinFolder own;
  EXPECT_EQ(vqAddinMgr::getPluginsXmlFolder(), native(own.path()) + QDir::separator());
}

// Every kind of file the reader refuses: nothing of it is listed. A file
// that is no add-in configuration file is passed over without a message; one
// that others could change is refused, and the message says why.
struct RefusedCase {
  const char* what;
  const char* text;      // %1 is replaced by a library that exists
  mode_t mode;
  const char* message;   // %1 is the file; none for a file passed over silently
};

const RefusedCase kRefused[] = {
  {"not XML", "this is no XML <", 0600, nullptr},
  {"foreign root", "<settings><vellmark version=\"\"><addin name=\"x\"><cpp pathname=\"%1\"/></addin></vellmark></settings>",
   0600, nullptr},
  {"entity declaration",
   "<!DOCTYPE addinmanager [<!ENTITY x \"y\">]><addinmanager><vellmark><addin name=\"&x;\"><cpp pathname=\"%1\"/></addin>"
   "</vellmark></addinmanager>",
   0600, nullptr},
  {"others may write", "<addinmanager><vellmark><addin><cpp pathname=\"%1\"/></addin></vellmark></addinmanager>", 0666,
   "%1 can be changed by other users and is not read."},
  {"group may write", "<addinmanager><vellmark><addin><cpp pathname=\"%1\"/></addin></vellmark></addinmanager>", 0620,
   "%1 can be changed by other users and is not read."},
};

class RefusedFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, ListsNothingAndSaysWhy)
{
  const RefusedCase& c = GetParam();
  VqAddinFolder folder;
  const QString path = folder.write(QStringLiteral("one.xml"), QString::fromUtf8(c.text).arg(testAddin("logging")));
  ::chmod(QFile::encodeName(path).constData(), c.mode);
  vqAddinMgr manager;
  const QStringList messages = readFolder(manager);
  EXPECT_TRUE(manager.getAddinList().isEmpty()) << c.what;
  const QStringList expected =
    c.message ? QStringList{QString::fromUtf8(c.message).arg(native(path))} : QStringList();
  EXPECT_EQ(messages, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(AddinConfig, RefusedFile, ::testing::ValuesIn(kRefused));

TEST(AddinConfig, AFileTheUserCannotReadIsPassedOverSilently)
{
  JxTest::TestUserTempDir dir;
  const QString folder = dir.path() + QStringLiteral("/addinConfigs");
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/locked.xml");
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(VqAddinFolder::document(VqAddinFolder::addin(testAddin("logging"))).toUtf8());
  }
  ::chmod(QFile::encodeName(path).constData(), 0200);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  JxTest::GiveToTestUser(dir.path());
  const int rc = JxTest::RunAsTestUser([&]() {
    qputenv("TESSARINE_ADDIN_CONFIG_DIR", folder.toLocal8Bit());
    vqAddinMgr manager;
    const QStringList messages = readFolder(manager);
    return manager.getAddinList().isEmpty() && messages.isEmpty() ? 0 : 1;
  });
  if (rc == -1)
    GTEST_SKIP() << "no test user";
  EXPECT_EQ(rc, 0);
}

// A record whose library is missing is listed without a word while the
// files are read, and its start-up load fails silently: it stays listed,
// not loaded.
TEST(AddinConfig, AMissingLibraryIsListedAndLeftUnloadedSilently)
{
  VqAddinFolder folder;
  folder.write(QStringLiteral("gone.xml"),
               VqAddinFolder::document(VqAddinFolder::addin(QStringLiteral("/no/such/folder/libgone.so"))));
  vqAddinMgr manager;
  const QStringList messages = readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 1);
  EXPECT_FALSE(manager.getAddinList().first()->libraryExists());
  EXPECT_EQ(messages, QStringList());
  manager.setCollectingMessages(true);
  manager.loadAddins();
  manager.setCollectingMessages(false);
  EXPECT_FALSE(manager.getAddinList().first()->isLoaded());
  EXPECT_EQ(manager.takePendingMessages(), QStringList()) << "a start-up load that fails is silent";
}

TEST(AddinConfig, ASecondFileNamingAListedLibraryIsReported)
{
  VqAddinFolder folder;
  const QString library = testAddin("logging");
  folder.write(QStringLiteral("a.xml"), VqAddinFolder::document(VqAddinFolder::addin(library)));
  folder.write(QStringLiteral("b.xml"), VqAddinFolder::document(VqAddinFolder::addin(library)));
  vqAddinMgr manager;
  const QStringList messages = readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 1);
  EXPECT_EQ(messages, QStringList{QStringLiteral("%1 add-in is already loaded in Vellmark.").arg(native(library))});
  // A path that differs in letter case is another add-in.
  QString upper = library;
  upper.replace(QStringLiteral("libvqTestAddinLogging"), QStringLiteral("libVQTESTADDINLOGGING"));
  EXPECT_EQ(manager.findAddInByFileName(upper), nullptr);
  // A second reading reports every listed add-in again.
  EXPECT_EQ(readFolder(manager).size(), 2);
  EXPECT_EQ(manager.getAddinList().size(), 1);
}

TEST(AddinConfig, RecordsOfOneFileInDocumentOrderAndTheirFields)
{
  VqAddinFolder folder;
  const QString library = testAddin("logging");
  folder.write(QStringLiteral("two.xml"),
               QStringLiteral("<addinmanager><!-- c --><vellmark>"
                              "<addin name=\"First\" help=\"Draws.\" startup=\"1\" hidden=\"1\" extra=\"x\">"
                              "<button bitmap=\"/pics/first.png\"/>"
                              "<cpp pathname=\"%1\" uuid=\"{6b29fc40-ca47-1067-b31d-00dd010662da}\"/></addin>"
                              "<addin startup=\"yes\"><cpp pathname=\"/opt/x/libsecond.so\" uuid=\"no uuid\"/></addin>"
                              "<addin><cpp pathname=\"\"/></addin>"
                              "<addin><cpp/></addin>"
                              "</vellmark></addinmanager>")
                 .arg(library));
  vqAddinMgr manager;
  readFolder(manager);
  // The last two both have an empty library path: the second is a duplicate.
  ASSERT_EQ(manager.getAddinList().size(), 3);
  const vqAddin* first = manager.getAddinList().at(0);
  EXPECT_EQ(first->getConfigFileName(), QStringLiteral("two.xml"));
  EXPECT_EQ(first->getName(), QStringLiteral("First"));
  EXPECT_EQ(first->getGroupName(), QStringLiteral("First"));
  EXPECT_EQ(first->getHelp(), QStringLiteral("Draws."));
  EXPECT_EQ(first->getBitmap(), QStringLiteral("/pics/first.png"));
  EXPECT_EQ(first->getAddinCLSID(), QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA"));
  EXPECT_TRUE(first->isLoadOnStartup());
  EXPECT_TRUE(first->isModified());
  EXPECT_TRUE(first->isHidden());
  EXPECT_FALSE(first->isCom());
  const vqAddin* second = manager.getAddinList().at(1);
  EXPECT_EQ(second->getName(), QStringLiteral("libsecond.so"));
  EXPECT_EQ(second->getAddinCLSID(), QStringLiteral("no uuid"));
  EXPECT_FALSE(second->isLoadOnStartup());
  EXPECT_FALSE(second->isModified());
  EXPECT_EQ(manager.getAddinList().at(2)->getName(), QStringLiteral("XML Add-in 1"));
  EXPECT_GT(second->getCookie(), first->getCookie());
}

TEST(AddinConfig, AGroupOfAnotherVersionEndsTheFile)
{
  VqAddinFolder folder;
  const QString a = QStringLiteral("<vellmark>%1</vellmark>").arg(VqAddinFolder::addin(QStringLiteral("/x/liba.so")));
  const QString b = QStringLiteral("<vellmark version=\"2\">%1</vellmark>").arg(VqAddinFolder::addin(QStringLiteral("/x/libb.so")));
  const QString c = QStringLiteral("<vellmark>%1</vellmark>").arg(VqAddinFolder::addin(QStringLiteral("/x/libc.so")));
  folder.write(QStringLiteral("after.xml"), QStringLiteral("<addinmanager>%1%2%3</addinmanager>").arg(a, b, c));
  vqAddinMgr manager;
  readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 1);
  EXPECT_EQ(manager.getAddinList().first()->getDllPath(), QStringLiteral("/x/liba.so"));

  VqAddinFolder before;
  before.write(QStringLiteral("before.xml"), QStringLiteral("<addinmanager>%1%2</addinmanager>").arg(b, a));
  vqAddinMgr none;
  readFolder(none);
  EXPECT_TRUE(none.getAddinList().isEmpty());
}

TEST(AddinConfig, ComponentAddinsWithoutLibraryAreDuplicatesOfEachOther)
{
  VqAddinFolder folder;
  folder.write(QStringLiteral("com.xml"),
               VqAddinFolder::document(QStringLiteral("<addin name=\"A\"><com clsid=\"{11111111-2222-3333-4444-555555555555}\"/></addin>"
                                                      "<addin name=\"B\"><com clsid=\"other\"/></addin>")));
  vqAddinMgr manager;
  const QStringList messages = readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 1);
  EXPECT_TRUE(manager.getAddinList().first()->isCom());
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(manager.findAddInByCLSID(QStringLiteral("11111111-2222-3333-4444-555555555555")),
            manager.getAddinList().first());
}

TEST(AddinConfig, TheScriptServersFileIsReadLikeAnyOther)
{
  VqAddinFolder folder;
  folder.write(QStringLiteral("vqJServerAddin.xml"),
               QStringLiteral("<addinmanager><vellmark version=\"\"><webservice port=\"7776\"/>%1</vellmark></addinmanager>")
                 .arg(VqAddinFolder::addin(QStringLiteral("/opt/libvqJServerAddin.so"), false, QStringLiteral("Scripts"))));
  vqAddinMgr manager;
  readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 1);
  EXPECT_EQ(manager.getAddinList().first()->getName(), QStringLiteral("Scripts"));
}

TEST(AddinRecord, UuidsAreNormalisedOtherTextsKept)
{
  EXPECT_EQ(vqApplication_o::FixUuid(QStringLiteral("{6b29fc40-ca47-1067-b31d-00dd010662da}")),
            QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA"));
  EXPECT_EQ(vqApplication_o::FixUuid(QStringLiteral("6b29fc40-ca47-1067-b31d-00dd010662da")),
            QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA"));
  EXPECT_EQ(vqApplication_o::FixUuid(QStringLiteral("{00000000-0000-0000-0000-000000000000}")),
            QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
  EXPECT_EQ(vqApplication_o::FixUuid(QStringLiteral("my add-in")), QStringLiteral("my add-in"));
}

TEST(AddinRecord, TheStartupRuleMarksChangesAndCopiesShareTheLibrary)
{
  vqAddin record;
  EXPECT_FALSE(record.isModified());
  record.setLoadOnStartup(false);
  EXPECT_FALSE(record.isModified());
  record.setLoadOnStartup(true);
  record.setLoadOnStartup(false);
  EXPECT_TRUE(record.isModified());
  vqAddin next;
  EXPECT_EQ(next.getCookie(), record.getCookie() + 1);
  const vqAddin copy(next);
  EXPECT_EQ(copy.getCookie(), next.getCookie());
}

TEST(AddinRecord, TheWriterMakesANewPrivateFileAndNeverReplacesOne)
{
  VqAddinFolder folder;
  QDir(folder.path()).removeRecursively();
  vqAddinMgr manager;
  std::unique_ptr<vqAddin> record(manager.makeAddin(QStringLiteral("/opt/tools/libdraw.1.so")));
  EXPECT_EQ(record->getConfigFileName(), QStringLiteral("libdraw.xml"));
  EXPECT_EQ(record->getName(), QStringLiteral("libdraw.1.so"));
  EXPECT_TRUE(record->isModified());
  record->setAddinCLSID(QStringLiteral("{6b29fc40-ca47-1067-b31d-00dd010662da}"));
  record->setBitmap(QStringLiteral("/opt/tools/draw.png"));
  const QString folderText = vqAddinMgr::getPluginsXmlFolder();
  ASSERT_TRUE(record->storeToXML(folderText));
  EXPECT_EQ(modeOf(folder.path()), mode_t(0700));
  EXPECT_EQ(modeOf(folder.file(QStringLiteral("libdraw.xml"))), mode_t(0600));
  const QString written = folder.read(QStringLiteral("libdraw.xml"));
  EXPECT_FALSE(written.startsWith(QStringLiteral("<?xml")));
  EXPECT_TRUE(written.contains(QStringLiteral("\n    <vellmark")));
  EXPECT_FALSE(written.contains(QStringLiteral("hidden")));
  // What the writer wrote, the reader reads back.
  vqAddinMgr reader;
  readFolder(reader);
  ASSERT_EQ(reader.getAddinList().size(), 1);
  const vqAddin* back = reader.getAddinList().first();
  EXPECT_EQ(back->getDllPath(), QStringLiteral("/opt/tools/libdraw.1.so"));
  EXPECT_EQ(back->getAddinCLSID(), QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662DA"));
  EXPECT_EQ(back->getBitmap(), QStringLiteral("/opt/tools/draw.png"));
  EXPECT_TRUE(back->isLoadOnStartup());
  // The file is there now: a second store changes nothing.
  record->setName(QStringLiteral("Changed"));
  EXPECT_FALSE(record->storeToXML(folderText));
  EXPECT_EQ(folder.read(QStringLiteral("libdraw.xml")), written);
}

TEST(AddinRecord, TheRewriterChangesOnlyItsOwnElement)
{
  VqAddinFolder folder;
  const QString text = QStringLiteral("<addinmanager>\n<!-- kept -->\n<vellmark version=\"\" note=\"kept\">%1%2</vellmark>"
                                      "</addinmanager>\n")
                         .arg(VqAddinFolder::addin(QStringLiteral("/x/liba.so"), true, QStringLiteral("A")),
                              VqAddinFolder::addin(QStringLiteral("/x/libb.so"), true, QStringLiteral("B")));
  const QString path = folder.write(QStringLiteral("pair.xml"), text);
  vqAddinMgr manager;
  readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 2);
  vqAddin* b = manager.getAddinList().at(1);
  b->setLoadOnStartup(false);
  manager.storeAddinList();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(&f));
  const QDomNodeList addins = document.elementsByTagName(QStringLiteral("addin"));
  ASSERT_EQ(addins.size(), 2);
  EXPECT_EQ(addins.at(0).toElement().attribute(QStringLiteral("startup")), QStringLiteral("1"));
  EXPECT_EQ(addins.at(1).toElement().attribute(QStringLiteral("startup")), QStringLiteral("0"));
  EXPECT_EQ(document.documentElement().firstChildElement().attribute(QStringLiteral("note")), QStringLiteral("kept"));
  EXPECT_TRUE(QString::fromUtf8(document.toByteArray()).contains(QStringLiteral("kept -->")));
  EXPECT_EQ(modeOf(path), mode_t(0600));

  // An unmodified record touches nothing.
  vqAddin unchanged;
  unchanged.setConfigFileName(QStringLiteral("pair.xml"));
  EXPECT_FALSE(unchanged.updateXML(vqAddinMgr::getPluginsXmlFolder()));
}

TEST(AddinRecord, TheRewriterNeverLeavesAFileOthersCanWrite)
{
  VqAddinFolder folder;
  const QString path =
    folder.write(QStringLiteral("one.xml"), VqAddinFolder::document(VqAddinFolder::addin(QStringLiteral("/x/liba.so"))));
  ::chmod(QFile::encodeName(path).constData(), 0644);
  vqAddinMgr manager;
  readFolder(manager);
  ASSERT_EQ(manager.getAddinList().size(), 1);
  manager.getAddinList().first()->setLoadOnStartup(false);
  EXPECT_TRUE(manager.getAddinList().first()->updateXML(vqAddinMgr::getPluginsXmlFolder()));
  EXPECT_EQ(modeOf(path), mode_t(0644));
  // A file that others came to be able to write is not rewritten.
  ::chmod(QFile::encodeName(path).constData(), 0666);
  const QString before = folder.read(QStringLiteral("one.xml"));
  manager.getAddinList().first()->setLoadOnStartup(true);
  EXPECT_FALSE(manager.getAddinList().first()->updateXML(vqAddinMgr::getPluginsXmlFolder()));
  EXPECT_EQ(folder.read(QStringLiteral("one.xml")), before);
}

TEST(AddinRecord, AReadOnlyFileIsRewrittenAfterTheQuestionWithTheOwnerAloneWriting)
{
  JxTest::TestUserTempDir dir;
  const QString folder = dir.path() + QStringLiteral("/addinConfigs");
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/ro.xml");
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(VqAddinFolder::document(VqAddinFolder::addin(QStringLiteral("/x/liba.so"))).toUtf8());
  }
  ::chmod(QFile::encodeName(path).constData(), 0444);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  JxTest::GiveToTestUser(dir.path());
  const int rc = JxTest::RunAsTestUser([&]() {
    qputenv("TESSARINE_ADDIN_CONFIG_DIR", folder.toLocal8Bit());
    vqAddinMgr manager;
    readFolder(manager);
    if (manager.getAddinList().size() != 1)
      return 1;
    manager.getAddinList().first()->setLoadOnStartup(false);
    // Headless, the question takes its default answer: overwrite.
    if (!manager.getAddinList().first()->updateXML(vqAddinMgr::getPluginsXmlFolder()))
      return 2;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    if (!f.readAll().contains("startup=\"0\""))
      return 3;
    return modeOf(path) == 0644 ? 0 : 4;
  });
  if (rc == -1)
    GTEST_SKIP() << "no test user";
  EXPECT_EQ(rc, 0);
}

TEST(AddinRecord, ThePictureIsTheBitmapElseOneBesideTheLibrary)
{
  QTemporaryDir dir;
  const QString library = dir.filePath(QStringLiteral("libtool.so"));
  for (const QString& name : {library, dir.filePath(QStringLiteral("libtool.png"))}) {
    QFile f(name);
    f.open(QIODevice::WriteOnly);
  }
  vqAddin record;
  record.setDllPath(library);
  EXPECT_EQ(record.getBitmapPathResoved(), native(QDir(dir.path()).absolutePath() + QStringLiteral("/libtool.png")));
  record.setBitmap(QStringLiteral("/pics/own.bmp"));
  EXPECT_EQ(record.getBitmapPathResoved(), QStringLiteral("/pics/own.bmp"));
  vqAddin none;
  none.setDllPath(dir.filePath(QStringLiteral("libmissing.so")));
  EXPECT_TRUE(none.getBitmapPathResoved().isEmpty());
}

TEST(AddinRecord, ReadOnlyProbeChangesNothing)
{
  QTemporaryDir dir;
  EXPECT_FALSE(vqAddin::fileIsReadOnly(dir.filePath(QStringLiteral("missing.xml"))));
  const QString path = dir.filePath(QStringLiteral("f.xml"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("abc");
  f.close();
  EXPECT_FALSE(vqAddin::fileIsReadOnly(path));
  EXPECT_EQ(QFileInfo(path).size(), 3);
}

TEST(VisibleAddinList, SkipsHiddenRecords)
{
  vqAddin a, b, c;
  b.setHidden(true);
  const QList<vqAddin*> list{&a, &b, &c};
  vqVisibleAddinList visible(list);
  EXPECT_EQ(visible.count(), 2);
  EXPECT_EQ(visible.at(0), &a);
  EXPECT_EQ(visible.at(1), &c);
  EXPECT_EQ(visible[1], &c);
  EXPECT_EQ(visible.internalIndex(1), 2);
  EXPECT_EQ(visible.at(2), nullptr);
  EXPECT_EQ(visible.at(-1), nullptr);
  EXPECT_EQ(visible.internalIndex(2), -1);
}

} // namespace
