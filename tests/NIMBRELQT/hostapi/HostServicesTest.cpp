// Drawing files in process (opening, replacing the active drawing, closing
// a read-only drawing, the open names), function help, translation, image
// libraries, window handles offscreen and typed preferences of a
// document's host interface in a started application.
#include "HostTestSupport.h"
#include "CJxImages.h"
#include "CJxLISPCommand.h"
#include <CJxFileData.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSettings.h>
#include <JxResBufCodes.h>
#include "JxSendCommand.h"
#include <OdEdCommand.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace JxHostTest;

namespace {

// A command that notes the document's init-dialog value while it runs.
class DialogFlagCommand : public OdEdCommand {
public:
  explicit DialogFlagCommand(CJxDocumentImpl* document) : m_document(document) {}
  const OdString groupName() const override { return L"HOSTTEST"; }
  const OdString globalName() const override { return L"_W3DIALOGFLAG"; }
  void execute(OdEdCommandContext*) override { seen.push_back(m_document->GetInitdia()); }
  // The command is a local object of the test, so reference counting does nothing here; a release
  // that deleted it would free stack memory.
  void addRef() override {}
  void release() override {}
  std::vector<unsigned> seen;

private:
  CJxDocumentImpl* m_document;
};

// Each test gets a new document and its own temporary folder. TearDown destroys the manager before
// the members go, so the folder is removed only after that.
class HostServices : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { Manager().Destroy(); }
  QString plan(const QString& name)
  {
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    // QFile::copy carries over the permissions of the source, so a copy from a read-only source
    // tree would be read-only too. Making it writable leaves the read-only state to the flag given
    // on opening. The copy does not replace an existing file, so callers use different names.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  // The open names as "number:name" texts.
  QStringList names()
  {
    krt_resbufW* list = nullptr;
    EXPECT_EQ(api->krt_qvznamesW(&list), 5100);
    QStringList out;
    // The list is flat, with a number node followed by a name node, so the loop advances by two
    // and stops at a number without a name. The names are copied into QStrings before the list is
    // released.
    for (const krt_resbufW* p = list; p && p->rbnext; p = p->rbnext->rbnext)
      out << QStringLiteral("%1:%2").arg(p->resval.rint).arg(QString::fromWCharArray(p->rbnext->resval.rstring));
    api->krt_relrbW(list);
    return out;
  }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
  QTemporaryDir dir;
};

TEST_F(HostServices, DrawingsOpenReplaceTheActiveOneAndAReadOnlyOneIsNotClosedBySaving)
{
  EXPECT_EQ(api->krt_qvzopenW(dir.filePath(QStringLiteral("missing.dxf")).toStdWString().c_str(), 0), -5001);
  EXPECT_EQ(api->krt_qvzopenW(dir.path().toStdWString().c_str(), 0), -5001) << "a folder is no drawing";
  // Counted after the two failed opens, so the checks below measure the successful open alone.
  const int before = Manager().GetDocumentCount();
  const QString first = plan(QStringLiteral("first.dxf"));
  ASSERT_EQ(api->krt_qvzopenW(first.toStdWString().c_str(), 1), 5100);
  ASSERT_EQ(Manager().GetDocumentCount(), before + 1);
  // Kept to compare with the active document later: replacing the drawing must leave this same
  // object active and the document count unchanged.
  CJxDocument* opened = ACTIVE_DOCUMENT();
  ASSERT_TRUE(opened->GetJxDatabase()->GetFileData()->IsReadOnly());
  EXPECT_TRUE(names().contains(QStringLiteral("%1:%2").arg(opened->GetJxNumber()).arg(first)))
    << names().join(QLatin1Char(' ')).toStdString();

  // Saving first fails on a read-only drawing: nothing is closed.
  EXPECT_EQ(api->krt_qvzclose(1), -5001);
  EXPECT_EQ(api->krt_qvzsaveasW(dir.filePath(QStringLiteral("other.dxf")).toStdWString().c_str()), -5001);
  // Runs events that are already queued, so a close that was merely posted would show in the
  // count.
  QApplication::processEvents();
  EXPECT_EQ(Manager().GetDocumentCount(), before + 1);

  // In place of the active drawing: the document stays, its drawing changes.
  const QString second = plan(QStringLiteral("second.dxf"));
  ASSERT_EQ(api->krt_qvzropenW(second.toStdWString().c_str(), 0), 5100);
  EXPECT_EQ(ACTIVE_DOCUMENT(), opened);
  EXPECT_EQ(opened->GetJxDatabase()->GetFileData()->GetFileName().toQString(), second);
  EXPECT_FALSE(opened->GetJxDatabase()->GetFileData()->IsReadOnly());
  // A template that does not exist is no failure: the call still succeeds and leaves an untitled
  // drawing whose file type is -1.
  ASSERT_EQ(api->krt_qvzrnewW(L"", L"w3-no-such-template.dwt"), 5100);
  EXPECT_EQ(ACTIVE_DOCUMENT(), opened);
  EXPECT_TRUE(opened->GetJxDatabase()->GetFileData()->IsUntitled());
  EXPECT_EQ(opened->GetJxDatabase()->GetFileData()->GetFileType(), -1);
  EXPECT_EQ(Manager().GetDocumentCount(), before + 1);

  krt_resbufW* active = nullptr;
  ASSERT_EQ(api->krt_getactivedocumentW(&active), 5100);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->restype, kRtShort);
  EXPECT_EQ(active->resval.rint, opened->GetJxNumber());
  ASSERT_NE(active->rbnext, nullptr);
  EXPECT_EQ(active->rbnext->restype, kRtString);
  api->krt_relrbW(active);
  EXPECT_EQ(api->krt_getactivedocumentW(nullptr), -5001);
}

TEST_F(HostServices, ASaveUnderANameWithoutAKnownSuffixGetsDwgAndKeepsTheType)
{
  // The kit writes no DWG: the save fails, and the drawing stays as it was.
  const CJxString name = doc->GetJxDatabase()->GetFileData()->GetFileName();
  EXPECT_EQ(api->krt_qvzsaveasW(dir.filePath(QStringLiteral("plain.txt")).toStdWString().c_str()), -5001);
  // A failed save must not leave a file behind under the name with the added suffix.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plain.txt.dwg"))));
  EXPECT_EQ(doc->GetJxDatabase()->GetFileData()->GetFileName(), name);
  // A DXF name of any letter case is written as DXF text.
  ASSERT_EQ(api->krt_qvzsaveasW(dir.filePath(QStringLiteral("upper.DXF")).toStdWString().c_str()), 5100);
  EXPECT_EQ(doc->GetJxDatabase()->GetFileData()->GetFileType(), 1);
  QFile written(dir.filePath(QStringLiteral("upper.DXF")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("SECTION"));
  EXPECT_FALSE(doc->GetJxDatabase()->IsModified());
}

TEST_F(HostServices, HelpOfLispFunctionsTranslationAndHandles)
{
  // The command has to exist first, since help is attached to a LISP command already defined.
  RunLines(doc, {L"(defun c:w3help () (princ))"});
  EXPECT_EQ(api->krt_setfunhelpW(L"c:w3help", L"", L"topic"), -5001) << "the name is the command's";
  EXPECT_EQ(api->krt_setfunhelpW(L"w3help", L"help.html", L"topic"), 5100);
  EXPECT_EQ(doc->GetJxLISPRadozu()->FindLISPCommand(CJxString(L"W3HELP"))->GetHelpKey(), CJxString(L"topic"));
  // A file with an empty topic is refused, and the next check shows that the refused call did not
  // replace the file set before.
  EXPECT_EQ(api->krt_setfunhelpW(L"w3help", L"other.html", L""), -5001);
  EXPECT_EQ(doc->GetJxLISPRadozu()->FindLISPCommand(CJxString(L"W3HELP"))->GetHelpFile(), CJxString(L"help.html"));
  EXPECT_EQ(api->krt_setfunhelpW(L"LINE", L"", L"topic"), -5001) << "LINE is no LISP command";

  // The text has no translation and comes back as it is, cut to the buffer: four places hold "Unt"
  // and the terminating null. The '#' filling would show up in the comparison if the null were not
  // written.
  wchar_t out[4] = {L'#', L'#', L'#', L'#'};
  EXPECT_EQ(api->krt_translateW(L"w3ctx", L"Untranslated", out, 4), 5100);
  EXPECT_EQ(std::wstring(out), L"Unt");
  char narrow[3] = {'#', '#', '#'};
  EXPECT_EQ(api->krt_translateA("w3ctx", "Text", narrow, 3), 5100);
  EXPECT_STREQ(narrow, "Te");

  int mainWindow = -1, area = -1;
  EXPECT_EQ(api->krt_gethandle(&mainWindow, &area), -5001) << "an application without a main window has no id to give";
  EXPECT_EQ(api->krt_gethandle(nullptr, &area), -5001);
}

TEST_F(HostServices, ImageLibrariesAreFoldersOfReadableImages)
{
  const QString library = dir.filePath(QStringLiteral("lib"));
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("red.png"))));
  // A PNG by name but not by content, so accepting it would mean that the suffix alone was
  // believed.
  QFile text(dir.filePath(QStringLiteral("note.png")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an image");
  text.close();
  const std::wstring lib = library.toStdWString();
  const std::wstring red = dir.filePath(QStringLiteral("red.png")).toStdWString();
  const std::wstring note = dir.filePath(QStringLiteral("note.png")).toStdWString();
  // Nothing above creates the library folder; the first image added to it has to.
  EXPECT_EQ(api->krt_addimage2libW(lib.c_str(), L"flag", red.c_str(), CJxImages::kPng), 5100);
  EXPECT_EQ(api->krt_getimagetypeW(lib.c_str(), L"flag"), CJxImages::kPng);
  EXPECT_EQ(api->krt_addimage2libW(lib.c_str(), L"other", red.c_str(), CJxImages::kBmp), -5001) << "not a BMP";
  EXPECT_EQ(api->krt_addimage2libW(lib.c_str(), L"bad", note.c_str(), 0), -5001) << "unreadable";
  // The name would lead out of the library into its parent folder, which is why the next line
  // looks for escape.png there.
  EXPECT_EQ(api->krt_addimage2libW(lib.c_str(), L"../escape", red.c_str(), 0), -5001);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("escape.png"))));
  EXPECT_EQ(api->krt_delimagefromlibW(lib.c_str(), L"flag"), 5100);
  EXPECT_EQ(api->krt_getimagetypeW(lib.c_str(), L"flag"), CJxImages::kUnknown);
  EXPECT_EQ(api->krt_delimagefromlibW(lib.c_str(), L"flag"), -5001);
}

TEST_F(HostServices, PreferencesKeepTheTypeTheStoreHolds)
{
  // These settings belong to the current profile and not to the document, so the test writes into
  // a group of its own and removes it at the end.
  CJxSettings* settings = GetJxSystemServices()->GetJxProfileManager()->ProfileGetCurrent()->GetSettings();
  const CJxString group(L"w3_group");
  OdResBufPtr v = OdResBuf::newRb(kRtReal);
  v->setDouble(2.5);
  settings->Write(group, CJxString(L"real"), v);
  v = OdResBuf::newRb(160);
  // 2 to the power 40 does not fit in 32 bits, so serving it through a 32-bit field would lose the
  // value.
  v->setInt64(1LL << 40);
  settings->Write(group, CJxString(L"big"), v);
  v = OdResBuf::newRb(kRtString);
  v->setString(OdString(L"abc"));
  settings->Write(group, CJxString(L"text"), v);

  krt_resbufW* out = nullptr;
  // The wide getter leaves the error number as it was, also on success.
  api->setERRNO(2);
  ASSERT_EQ(api->krt_getpreferenceW(L"w3_group", L"real", &out), 5100);
  EXPECT_EQ(api->GetERRNO(), 2);
  EXPECT_EQ(out->restype, kRtReal);
  EXPECT_EQ(out->resval.rreal, 2.5);
  api->krt_relrbW(out);
  out = nullptr;
  EXPECT_EQ(api->krt_getpreferenceW(L"w3_group", L"big", &out), -5001) << "64-bit values are not served";
  EXPECT_EQ(api->krt_getpreferenceW(L"w3_group", L"missing", &out), -5001);

  krt_resbufW* text = api->krt_newrbW(kRtString);
  // The string is duplicated through the interface because it is released together with its node
  // by krt_relrbW below; a literal must not be freed.
  text->resval.rstring = api->string_duplicateW(L"x");
  EXPECT_EQ(api->krt_setpreferenceW(L"w3_group", L"real", text), -5001) << "a text for a double";
  EXPECT_EQ(api->krt_setpreferenceW(L"w3_group", L"new", text), -5001) << "no key is made";
  EXPECT_FALSE(settings->HasKey(group, CJxString(L"new")));
  EXPECT_EQ(api->krt_setpreferenceW(L"w3_group", L"text", text), 5100);
  api->krt_relrbW(text);
  krt_resbufA* narrow = nullptr;
  // Reads through the narrow form what the wide form wrote, so both have to reach the same stored
  // value.
  ASSERT_EQ(api->krt_getpreferenceA("w3_group", "text", &narrow), 5100);
  EXPECT_STREQ(narrow->resval.rstring, "x");
  api->krt_relrbA(narrow);
  // The refused text must not have touched the double, so 2.5 is still there.
  ASSERT_EQ(api->krt_getpreferenceW(L"w3_group", L"real", &out), 5100);
  EXPECT_EQ(out->resval.rreal, 2.5);
  api->krt_relrbW(out);
  settings->RemoveGroup(group);
}

// The narrow form of the entity-name output leaves the caller's pointer
// alone when it fails.
TEST_F(HostServices, AFailedNarrowOutputLeavesThePointer)
{
  // A real address and not null, so that a failing call that resets the pointer to null would be
  // noticed.
  krt_resbufA marker{};
  krt_resbufA* out = &marker;
  EXPECT_EQ(api->krt_genout_enamesA(&out), -5001);
  EXPECT_EQ(out, &marker);
}

TEST_F(HostServices, TheDialogFlagHoldsForTheNextCommandOnly)
{
  DialogFlagCommand command(doc);
  odedRegCmds()->addCommand(&command);
  EXPECT_EQ(api->krt_initdialog(1), 5100);
  // 5005 announces a string argument and 5000 ends the argument list. The command is sent twice
  // after a single krt_initdialog, so the second run shows whether the flag was used up by the
  // first.
  JxSendCommand(true, doc, nullptr, 5005, L"_W3DIALOGFLAG", 5000);
  JxSendCommand(true, doc, nullptr, 5005, L"_W3DIALOGFLAG", 5000);
  // Has to come before the end of the test, because the command stack would otherwise keep a
  // pointer to a local object that is gone.
  odedRegCmds()->removeCmd(L"HOSTTEST", L"_W3DIALOGFLAG");
  // The first run sees 1 and the second 0. Comparing the whole vector also fails if the command
  // ran fewer or more than two times.
  EXPECT_EQ(command.seen, (std::vector<unsigned>{1, 0}));
}

} // namespace
