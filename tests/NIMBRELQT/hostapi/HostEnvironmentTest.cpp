// Environment values of a document's host interface in a started
// application: the table's names in every case and in both forms, the
// support list's separators, the numeric names of the wide form only, the
// bounded read with its error number, and values stored into the profile.
#include "HostTestSupport.h"
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxUtils.h>
#include <QDir>
#include <cwchar>

using namespace JxHostTest;

namespace {

// Drives the wide and narrow environment calls of a new document's wrapper and checks the answers
// against the current profile, its system preferences or the process environment. The profile does
// not belong to the document, so what a test stores there has to be put back. SetUp therefore
// saves the support list before a body changes it, and TearDown restores it before destroying the
// manager. Most reads go through fget, which folds the result code and the text into one string.
class HostEnvironment : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
    profile = GetJxSystemServices()->GetJxProfileManager()->ProfileGetCurrent();
    ASSERT_NE(profile, nullptr);
    support = profile->GetSystemFiles()->GetSupportPath();
  }
  void TearDown() override
  {
    profile->GetSystemFiles()->SetSupportPath(support);
    Manager().Destroy();
  }

  // Returns the text on 5100 and otherwise the code in angle brackets, so a refused name compares
  // as "<-5001>". The preset "untouched" would show up if a call reported success without writing.
  std::wstring fget(const wchar_t* name)
  {
    wchar_t out[CJxAPIImpl::kEnvBufferSize] = L"untouched";
    const int rc = api->krt_fgetenvW(name, out);
    return rc == 5100 ? std::wstring(out) : L"<" + std::to_wstring(rc) + L">";
  }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
  CJxProfile* profile = nullptr;
  std::vector<CJxString> support;
};

TEST_F(HostEnvironment, NamesOfTheTableAnswerInEveryCaseAndBothForms)
{
  // One and two trailing slashes go in, and the expected list has neither.
  profile->GetSystemFiles()->SetSupportPath({CJxString(L"/tmp/w3a/"), CJxString(L"/tmp/w3b//")});
  const std::wstring app = CJxUtils::applicationDirPath().toQString().toStdWString();
  // A single leading J is accepted and letter case is ignored, but the rest must match whole: a
  // second J, a trailing X and the empty name are all refused.
  struct Case {
    const wchar_t* name;
    std::wstring value;
  } cases[] = {
    {L"CADSUP", L"/tmp/w3a;/tmp/w3b"}, {L"cadsup", L"/tmp/w3a;/tmp/w3b"},  {L"JCadSup", L"/tmp/w3a;/tmp/w3b"},
    {L"CADDLG", L"/tmp/w3a;/tmp/w3b"}, {L"jcaddlg", L"/tmp/w3a;/tmp/w3b"}, {L"CADSYS", app},
    {L"JCADDEV", app},                 {L"cadcmd", app},                   {L"CADSUPX", L"<-5001>"},
    {L"JJCADSUP", L"<-5001>"},         {L"", L"<-5001>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(jxNarrowText(fget(c.name).c_str()), jxNarrowText(c.value.c_str())) << jxNarrowText(c.name);
  const std::wstring key = fget(L"CADKEY");
  EXPECT_TRUE(QString::fromStdWString(key).endsWith(QStringLiteral("/alias.xml"))) << jxNarrowText(key.c_str());
  EXPECT_FALSE(QString::fromStdWString(key).contains(QStringLiteral("//"))) << jxNarrowText(key.c_str());
}

TEST_F(HostEnvironment, NumericNamesAnswerTheWideFormOnlyAndStoreWhatTheyRead)
{
  CJxPreferencesSystem* prefs = profile->GetPreferences()->System();
  const int lines = prefs->GetOutputMaxLineCount(), maxArray = prefs->GetMaxArray();
  EXPECT_EQ(jxNarrowText(fget(L"CMDHISTLINES").c_str()), std::to_string(lines));
  char narrow[CJxAPIImpl::kEnvBufferSize];
  EXPECT_EQ(api->krt_fgetenvA("CMDHISTLINES", narrow), -5001);
  // Text that is no number is not refused: "x" is stored as 0.
  EXPECT_EQ(api->krt_setenvW(L"MAXARRAY", L"x"), 5100);
  EXPECT_EQ(prefs->GetMaxArray(), 0);
  EXPECT_EQ(api->krt_setenvW(L"maxarray", L"250"), 5100);
  EXPECT_EQ(jxNarrowText(fget(L"MAXARRAY").c_str()), "250");
  // TearDown puts back only the support list, so this preference is restored here.
  prefs->SetMaxArray(maxArray);
  EXPECT_EQ(api->krt_setenvW(L"MAXHATCH", L"5000"), 5100);
  EXPECT_EQ(jxNarrowText(fget(L"MAXHATCH").c_str()), "5000");
}

TEST_F(HostEnvironment, ABoundedReadRefusesATableValueThatDoesNotFit)
{
  profile->GetSystemFiles()->SetSupportPath({CJxString(L"/tmp/abcd")});
  // Nine characters: a buffer of ten holds them with the terminator, one
  // of nine is refused whole.
  wchar_t out[16];
  EXPECT_EQ(api->krt_getenvW(L"CADSUP", nullptr, nullptr, 10, out), 5100);
  EXPECT_STREQ(out, L"/tmp/abcd");
  // A marker in the buffer, to prove below that the refused read wrote nothing.
  std::wcscpy(out, L"kept");
  EXPECT_EQ(api->krt_getenvW(L"CADSUP", nullptr, nullptr, 9, out), -5001);
  krt_resbufW errno_{};
  ASSERT_EQ(api->krt_getvarW(L"ERRNO", &errno_), 5100);
  EXPECT_EQ(errno_.resval.rint, 99);
  EXPECT_STREQ(out, L"kept");
  char narrow[16];
  EXPECT_EQ(api->krt_getenvA("cadsup", nullptr, nullptr, 10, narrow), 5100);
  EXPECT_STREQ(narrow, "/tmp/abcd");
}

TEST_F(HostEnvironment, ListsAndPathsAreStoredCleanedIntoTheProfile)
{
  // Of the four pieces between semicolons, the two empty ones are dropped and two folders remain.
  ASSERT_EQ(api->krt_setenvW(L"JCADSUP", L"/tmp/w3x/../w3y/;;/tmp//w3z/."), 5100);
  const std::vector<CJxString> stored = profile->GetSystemFiles()->GetSupportPath();
  ASSERT_EQ(stored.size(), 2u);
  // Both sides are compared in cleaned form, so a stored trailing slash would not fail the test.
  EXPECT_TRUE(QDir::cleanPath(stored[0].toQString()) == QStringLiteral("/tmp/w3y")) << stored[0].toQString().toStdString();
  EXPECT_TRUE(QDir::cleanPath(stored[1].toQString()) == QStringLiteral("/tmp/w3z")) << stored[1].toQString().toStdString();
  // A list of separators alone holds no folder; it is refused and the two stored entries stay.
  EXPECT_EQ(api->krt_setenvW(L"CADSUP", L";;"), -5001);
  EXPECT_EQ(profile->GetSystemFiles()->GetSupportPath().size(), 2u);
  // A name only the read answers goes to the process environment; the read
  // still answers the application folder.
  const std::wstring app = fget(L"CADMNU");
  ASSERT_EQ(api->krt_setenvW(L"CADMNU", L"/elsewhere"), 5100);
  EXPECT_EQ(jxNarrowText(fget(L"CADMNU").c_str()), jxNarrowText(app.c_str()));
  EXPECT_STREQ(qgetenv("CADMNU").constData(), "/elsewhere");
  // Storing an empty value removes the variable, which also keeps it from outliving the test.
  ASSERT_EQ(api->krt_setenvW(L"CADMNU", L""), 5100);
  EXPECT_FALSE(qEnvironmentVariableIsSet("CADMNU"));
}

} // namespace
