// The file dialog's filter and flags, the file search's bounded copy, the
// extended-data size in both forms and the colours of a document's host
// interface in a started application; the dialog answers through the file
// dialogs' answerer, which sees what was asked.
#include "HostTestSupport.h"
#include "JxFileFilter.h"
#include <CJxFileDialog.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <JxResBufCodes.h>
#include <OdCmEntityColor.h>
#include <OdDbLayerTableRecord.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

using namespace JxHostTest;

namespace {

TEST(FileFilter, ExtensionListsBecomeDescriptionAndPatternPairs)
{
  struct Case {
    const wchar_t* extensions;
    const wchar_t* filter;
  } cases[] = {
    {nullptr, L"*.*&*.*&&"},
    {L"", L"*.*&*.*&&"},
    {L"dxf", L"*.dxf&*.dxf&&"},
    {L"dxf;dwg", L"*.dxf&*.dxf&*.dwg&*.dwg&&"},
    {L"dxf,dwg", L"*.dxf&*.dxf&*.dwg&*.dwg&&"},
    // A line feed splits first; the semicolons stay in its segments.
    {L"a;b\nc", L"*.a;b&*.a;b&*.c&*.c&&"},
    // Blanks beside a separator stay.
    {L"dxf; dwg", L"*.dxf&*.dxf&*. dwg&*. dwg&&"},
  };
  for (const Case& c : cases) {
    CJxString filter(L"unchanged");
    EXPECT_EQ(ParseFilter(c.extensions, filter), 5100);
    EXPECT_EQ(filter.toQString().toStdWString(), c.filter) << (c.extensions ? jxNarrowText(c.extensions) : "null");
  }
  CJxString longest;
  ParseFilter(std::wstring(300, L'x').c_str(), longest);
  EXPECT_EQ(longest.toQString().size(), 2 * (2 + 255 + 1) + 1);
}

class HostFileDialog : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override
  {
    CJxFileDialog::SetAnswerer(nullptr);
    Manager().Destroy();
  }
  // The dialog answers with the files given (none: cancel) and notes what
  // it was asked.
  void answer(std::vector<CJxString> files)
  {
    CJxFileDialog::SetAnswerer([this, files](const CJxFileDialog::Request& r) {
      asked = r;
      ++shown;
      return files;
    });
  }
  short errno_()
  {
    krt_resbufW rb{};
    api->krt_getvarW(L"ERRNO", &rb);
    return rb.resval.rint;
  }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
  QTemporaryDir dir;
  CJxFileDialog::Request asked;
  int shown = 0;
};

TEST_F(HostFileDialog, FlagsChooseTheKindAndTheSuffixRule)
{
  const QString picked = dir.filePath(QStringLiteral("pick"));
  struct Case {
    const wchar_t* defaultName;
    const wchar_t* extension;
    int flags;
    QString chosen;
    int rc;
    QString result;
    CJxUserIO::_FileNameType kind;
  } cases[] = {
    // A name without suffix gets the default name's suffix.
    {L"plan.dxf", L"dxf", 0, picked, 5100, picked + QStringLiteral(".dxf"), CJxUserIO::eFileNameOpen},
    // An empty default name gives no default suffix: nothing is appended.
    {L"", L"dwg;dxf", 0, picked, 5100, picked, CJxUserIO::eFileNameOpen},
    // Bit 4: no check, nothing appended.
    {L"plan.dxf", L"dxf", 4, picked, 5100, picked, CJxUserIO::eFileNameOpen},
    // Bit 1: a dialog for a new name.
    {L"plan.dxf", L"dxf", 1, picked + QStringLiteral(".dxf"), 5100, picked + QStringLiteral(".dxf"),
     CJxUserIO::eFileNameSave},
    // Another of the extensions asked for is taken as it is.
    {L"plan.dxf", L"dxf;dwg", 0, picked + QStringLiteral(".DWG"), 5100, picked + QStringLiteral(".DWG"),
     CJxUserIO::eFileNameOpen},
    // A type not asked for is refused (the warning box answers itself).
    {L"plan.dxf", L"dxf", 0, picked + QStringLiteral(".txt"), -5001, QString(), CJxUserIO::eFileNameOpen},
    // No extensions: anything goes.
    {L"plan.dxf", L"", 0, picked + QStringLiteral(".txt"), 5100, picked + QStringLiteral(".txt"),
     CJxUserIO::eFileNameOpen},
  };
  for (const Case& c : cases) {
    answer({CJxString(c.chosen)});
    krt_resbufW rb{};
    rb.restype = 5000;
    EXPECT_EQ(api->krt_getfiledW(L"Pick", c.defaultName, c.extension, c.flags, &rb), c.rc) << c.chosen.toStdString();
    EXPECT_EQ(asked.type, c.kind) << c.chosen.toStdString();
    EXPECT_EQ(asked.caption.toQString(), QStringLiteral("Pick"));
    if (c.rc == 5100) {
      ASSERT_EQ(rb.restype, kRtString);
      EXPECT_EQ(QString::fromWCharArray(rb.resval.rstring), c.result);
      api->krt_strfreeW(rb.resval.rstring);
    } else {
      EXPECT_EQ(rb.restype, 5000) << "a refused choice leaves the result as it was";
    }
  }
}

TEST_F(HostFileDialog, ACancelOrAMissingResultLeavesTheCallersBufferAndTheFolderIsRemembered)
{
  answer({});
  krt_resbufA narrow{};
  narrow.restype = 5000;
  EXPECT_EQ(api->krt_getfiledA("Pick", "", "dxf", 0, &narrow), -5002);
  EXPECT_EQ(narrow.restype, 5000);
  EXPECT_EQ(shown, 1);

  const QString sub = dir.filePath(QStringLiteral("sub"));
  QDir().mkpath(sub);
  answer({CJxString(sub + QStringLiteral("/a.dxf"))});
  EXPECT_EQ(api->krt_getfiledW(L"Pick", L"", L"dxf", 0, nullptr), -5001);
  EXPECT_EQ(errno_(), 52);
  // The next dialog of the kind starts where that one ended.
  answer({CJxString(sub + QStringLiteral("/b.dxf"))});
  EXPECT_EQ(api->krt_getfiledA("Pick", nullptr, "dxf", 0, &narrow), 5100);
  EXPECT_EQ(QDir(asked.directory.toQString()).canonicalPath(), QDir(sub).canonicalPath());
  ASSERT_EQ(narrow.restype, kRtString);
  EXPECT_STREQ(narrow.resval.rstring, (sub + QStringLiteral("/b.dxf")).toLocal8Bit().constData());
  api->krt_strfreeA(narrow.resval.rstring);
}

TEST_F(HostFileDialog, AFoundPathIsCutToTheBufferOfTheSearch)
{
  // A folder deep enough that the path of a file in it passes 259 characters.
  QString deep = dir.path();
  while (deep.size() < 300)
    deep += QStringLiteral("/abcdefghijklmnopqrstuvwxyz");
  ASSERT_TRUE(QDir().mkpath(deep));
  QFile f(deep + QStringLiteral("/w3deep.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  wchar_t out[300];
  std::wmemset(out, L'#', 300);
  EXPECT_EQ(api->krt_findfileW((deep + QStringLiteral("/w3deep.txt")).toStdWString().c_str(), out), 5100);
  EXPECT_EQ(std::wcslen(out), 259u);
  EXPECT_EQ(QString::fromWCharArray(out), (deep + QStringLiteral("/w3deep.txt")).left(259));
  EXPECT_EQ(out[260], L'#');

  std::wmemset(out, L'#', 300);
  EXPECT_EQ(api->krt_findfileW(L"w3-no-such-file.txt", out), -5001);
  EXPECT_EQ(errno_(), 57);
  EXPECT_EQ(out[0], L'#');
}

TEST_F(HostFileDialog, ExtendedDataSizesInBothForms)
{
  struct Item {
    short code;
    const wchar_t* text;
    double real;
  };
  struct Case {
    std::vector<Item> items;
    int wide, narrow;
  } cases[] = {
    {{{1001, L"APP", 0}}, 0, 0},
    {{{1001, L"APP", 0}, {1000, L"abc", 0}, {1070, nullptr, 1}}, 21, 12},
    {{{-3, nullptr, 0}, {1001, L"APP", 0}, {1000, L"abc", 0}, {1070, nullptr, 1}}, 21, 12},
    // Letter case makes no new application; the second new one adds 3.
    {{{1001, L"APP", 0}, {1001, L"app", 0}, {1001, L"B", 0}, {1001, L"C", 0}, {1001, L"b", 0}}, 6, 6},
    {{{1001, L"APP", 0}, {1003, L"0", 0}, {1005, L"1F", 0}, {1010, nullptr, 0}, {1040, nullptr, 2}, {1071, nullptr, 5}},
     3 + 3 + 9 + 25 + 9 + 9, 3 + 3 + 9 + 25 + 9 + 9},
  };
  for (const Case& c : cases) {
    krt_resbufW* head = nullptr;
    krt_resbufW* tail = nullptr;
    for (const Item& i : c.items) {
      krt_resbufW* rb = api->krt_newrbW(i.code);
      if (i.text)
        rb->resval.rstring = api->string_duplicateW(i.text);
      else if (i.code == 1070)
        rb->resval.rint = short(i.real);
      else if (i.code == 1071)
        rb->resval.rlong = int(i.real);
      else if (i.code == 1040)
        rb->resval.rreal = i.real;
      (tail ? tail->rbnext : head) = rb;
      tail = rb;
    }
    int wide = -1, narrow = -1;
    EXPECT_EQ(api->krt_xdsizeW(head, &wide), 5100);
    krt_resbufA* narrowList = api->ConvertToA(head, 0);
    EXPECT_EQ(api->krt_xdsizeA(narrowList, &narrow), 5100);
    EXPECT_EQ(wide, c.wide) << c.items.size() << " items";
    EXPECT_EQ(narrow, c.narrow) << c.items.size() << " items";
    api->krt_relrbA(narrowList);
    api->krt_relrbW(head);
  }
  int size = 7;
  EXPECT_EQ(api->krt_xdsizeW(nullptr, &size), -5001);
  EXPECT_EQ(size, 7);
}

TEST_F(HostFileDialog, DesktopColoursGoThroughTheDisplayPreferences)
{
  CJxPreferencesDisplay* display =
    GetJxSystemServices()->GetJxProfileManager()->ProfileGetCurrent()->GetPreferences()->Display();
  const unsigned background = display->GetGraphicsWinModelBackgrndColor();
  short out = -1;
  struct Case {
    short which, index;
    int rc;
    short read;
  } cases[] = {{0, 1, 5100, 1}, {2, 3, 5100, 3}, {3, 5, 5100, 5}, {4, 2, 5100, 2}, {1, 4, 5100, 7}, {5, 4, 5100, 7},
               {6, 1, -5001, -1}, {-1, 1, -5001, -1}, {0, 257, -5001, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(api->krt_setdesktopcolor(c.which, c.index), c.rc) << c.which << " " << c.index;
    out = -1;
    api->krt_getdesktopcolor(c.which, &out);
    EXPECT_EQ(out, c.read) << c.which << " " << c.index;
  }
  // 256 stores the colour of index 0: the palette's answer for it.
  EXPECT_EQ(api->krt_setdesktopcolor(0, 256), 5100);
  EXPECT_EQ(display->GetGraphicsWinModelBackgrndColor(), OdCmEntityColor::lookUpRGB(0));
  EXPECT_EQ(api->krt_getdesktopcolor(0, nullptr), -5001);

  // ByBlock and ByLayer of a layer coloured by block give the background.
  unsigned ref = 0;
  EXPECT_EQ(api->krt_getcolorref(0, &ref), 5100);
  EXPECT_EQ(ref, display->GetGraphicsWinModelBackgrndColor());
  OdDbDatabase* db = doc->GetJxDatabase();
  OdDbLayerTableRecord::cast(db->getCLAYER().safeOpenObject(OdDb::kForWrite).get())->setColorIndex(5);
  EXPECT_EQ(api->krt_getcolorref(256, &ref), 5100);
  EXPECT_EQ(ref, 0xFF0000u) << "the current layer's blue";
  EXPECT_EQ(api->krt_getcolorref(-1, &ref), -5001);
  EXPECT_EQ(api->krt_getrgb(1), 0xFF0000);
  EXPECT_EQ(api->krt_getrgb(5), 0x0000FF);
  display->SetGraphicsWinModelBackgrndColor(background);
}

} // namespace
