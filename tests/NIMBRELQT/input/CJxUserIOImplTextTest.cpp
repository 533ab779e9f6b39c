// The string, keyword and file-name prompts and the message box of the
// command line.
#include "InputTestSupport.h"
#include <CJxFileDialog.h>
#include <CJxMessageBox.h>
#include <gtest/gtest.h>

namespace {

// One row of the string prompt's table. The input is a function and not a ready chain, because the
// table is built before the test environment has started the kit; the buffers are made only when
// the test body calls it. A null message leaves the transcript unchecked.
struct StringCase {
  const char* name;
  bool spaces;
  const wchar_t* defaultText;
  OdResBufPtr (*input)();
  int rc;
  const wchar_t* result;
  const char* message;
};

// Code 1000 carries raw command-line text that the parser still has to split, whereas the rows
// that build a 5005 buffer hand the prompt a finished string.
OdResBufPtr lines(const wchar_t* text) { return OdResBuf::newRb(1000, OdString(text)); }

class StringPromptTable : public ::testing::TestWithParam<StringCase>, public PromptFixture {};

TEST_P(StringPromptTable, Answers)
{
  const StringCase& c = GetParam();
  Script(c.input());
  // The result starts with a text no row expects, so the rows that expect an empty string also
  // prove that GetString clears what the caller passed in.
  CJxString result(L"old");
  const int rc = io().GetString(c.spaces, CJxString(L"\nText: "), CJxString(c.defaultText), &result, nullptr, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  EXPECT_EQ(result, CJxString(c.result));
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
}

// Raw text without spaces allowed ends at the first blank, so "two words" gives "two", while the
// 5005 string with spaces allowed keeps its trailing blank and loses only the line feed. A pair of
// quotes is removed but a lone one stays. Enter gives the default with 5100, or -5005 and an empty
// result when there is none, and the integer 7 arrives as the text "7".
INSTANTIATE_TEST_SUITE_P(Cases, StringPromptTable, ::testing::Values(
  StringCase{"Word", false, L"", [] { return lines(L"hello\n"); }, 5100, L"hello", nullptr},
  StringCase{"BlankEndsTheAnswer", false, L"", [] { return lines(L"two words\n"); }, 5100, L"two", nullptr},
  StringCase{"SpacesAllowed", true, L"", [] { return OdResBuf::newRb(5005, OdString(L"two words \n")); }, 5100, L"two words ", nullptr},
  StringCase{"QuotesRemoved", false, L"", [] { return lines(L"\"quoted\"\n"); }, 5100, L"quoted", nullptr},
  StringCase{"SingleQuoteKept", false, L"", [] { return lines(L"\"\n"); }, 5100, L"\"", nullptr},
  StringCase{"DefaultOnEnter", false, L"dflt", [] { return lines(L"\n"); }, 5100, L"dflt", nullptr},
  StringCase{"EnterWithoutDefault", false, L"", [] { return lines(L"\n"); }, -5005, L"", nullptr},
  StringCase{"Integer", false, L"", [] { OdResBufPtr r = OdResBuf::newRb(5003); r->setInt16(7); return r; }, 5100, L"7", nullptr},
  StringCase{"PointRefused", false, L"", [] {
    // The first buffer is a point, which is refused with the message; the prompt then asks again
    // and takes the linked string "ok", so the call still ends with 5100.
    OdResBufPtr r = OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3));
    r->setNext(OdResBuf::newRb(5005, OdString(L"ok")).get());
    return r; }, 5100, L"ok", "\nInvalid string value."},
  StringCase{"Cancel", false, L"", [] { return OdResBuf::newRb(-5002); }, -5002, L"", nullptr}),
  [](const ::testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// One row of the keyword prompt's table: the flags and keywords go to Initget, the input is raw
// text, and a chosen keyword is expected in its global form with a leading underscore.
struct KeywordCase {
  const char* name;
  int flags;
  const wchar_t* keywords;
  const wchar_t* defaultKeyword;
  const wchar_t* input;
  int rc;
  const wchar_t* result;
  const char* message;
};

class KeywordPromptTable : public ::testing::TestWithParam<KeywordCase>, public PromptFixture {};

TEST_P(KeywordPromptTable, Answers)
{
  const KeywordCase& c = GetParam();
  // The keywords must be set before the call below, since both the prompt text and the matching of
  // the answer draw on them.
  Keywords(c.flags, c.keywords);
  Script(c.input);
  CJxString result;
  const int rc = io().GetKeyword(io().GetPromptKeyword(nullptr, nullptr), CJxString(c.defaultKeyword), &result, nullptr, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  EXPECT_EQ(result, CJxString(c.result));
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
  // The keywords hold for one prompt only. They must be gone after an answer, an Enter or a
  // refusal alike, or the next prompt would still accept them.
  EXPECT_TRUE(io().GetActiveGlobalKeywords().empty());
}

// "y" is enough for Yes and comes back as "_Yes"; in "Ja Nein _Yes No" the answer "_no" picks Nein
// by its global name. A default is returned in upper case without an underscore. Flag 1 refuses
// Enter and asks again, and flag 128 lets "maybe" through as typed. "r" fits both Rotate and
// Radius, so a second question follows; Enter there is refused, not taken as an end, and "ra" then
// decides.
INSTANTIATE_TEST_SUITE_P(Cases, KeywordPromptTable, ::testing::Values(
  KeywordCase{"Abbreviation", 0, L"Yes No", L"", L"y\n", 5100, L"_Yes", nullptr},
  KeywordCase{"GlobalForm", 0, L"Ja Nein _Yes No", L"", L"_no\n", 5100, L"_No", nullptr},
  KeywordCase{"DefaultUpperCase", 0, L"Yes No", L"yes", L"\n", 5100, L"YES", nullptr},
  KeywordCase{"EnterWithoutBit1", 0, L"Yes No", L"", L"\n", -5005, L"", nullptr},
  KeywordCase{"EnterWithBit1", 1, L"Yes No", L"", L"\nn\n", 5100, L"_No", "\nInvalid option keyword."},
  KeywordCase{"NoKeyword", 0, L"Yes No", L"", L"maybe\nn\n", 5100, L"_No", "\nInvalid option keyword."},
  KeywordCase{"NoKeywordThenEnter", 0, L"Yes No", L"", L"maybe\n\n", -5005, L"", "\nInvalid option keyword."},
  KeywordCase{"FreeText", 128, L"Yes No", L"", L"maybe\n", 5100, L"maybe", nullptr},
  KeywordCase{"Ambiguous", 0, L"Rotate Radius", L"", L"r\nro\n", 5100, L"_Rotate", "\nAmbiguous response, please clarify..."},
  KeywordCase{"AmbiguousThenEnter", 0, L"Rotate Radius", L"", L"r\n\nra\n", 5100, L"_Radius", "\nInvalid option keyword."}),
  [](const ::testing::TestParamInfo<KeywordCase>& info) { return std::string(info.param.name); });

class TextPrompt : public ::testing::Test, public PromptFixture {};

TEST_F(TextPrompt, AmbiguousAnswerCancelledCancelsThePrompt)
{
  Keywords(0, L"Rotate Radius");
  // The ambiguous "r" makes the prompt ask which keyword is meant, and the linked cancel answers
  // that second question. The cancel has to end the whole prompt and not just return to the first
  // question.
  OdResBufPtr chain = OdResBuf::newRb(1000, OdString(L"r\n"));
  chain->setNext(OdResBuf::newRb(-5002).get());
  Script(chain);
  CJxString result;
  EXPECT_EQ(io().GetKeyword(CJxString(L"\nK: "), CJxString(), &result, nullptr, nullptr), -5002);
  // The order in which the matching keywords are listed is left open, so either one passes.
  EXPECT_TRUE(transcript().contains(QStringLiteral("\nRotate or Radius? ")) ||
              transcript().contains(QStringLiteral("\nRadius or Rotate? ")));
}

// One row of the message box's table. A null userInput means that the stored answer is not
// checked, as for the cancelled box.
struct BoxCase {
  const char* name;
  unsigned type;
  const wchar_t* input;
  int rc;
  const wchar_t* userInput;
};

class MessageBoxTable : public ::testing::TestWithParam<BoxCase>, public PromptFixture {};

TEST_P(MessageBoxTable, CommandLineAnswers)
{
  const BoxCase& c = GetParam();
  Script(c.input);
  // The first argument false asks on the command line; with true the answer comes from the dialog
  // of the system services.
  EXPECT_EQ(io().MessageBox(false, CJxString(L"Save changes?"), CJxString(L"Caption"), c.type), c.rc) << transcript().toStdString();
  if (c.userInput) {
    EXPECT_EQ(io().GetUserInput(), CJxString(c.userInput));
  }
  // The command line shows the question alone, and the caption belongs to the dialog form.
  EXPECT_FALSE(transcript().contains(QStringLiteral("Caption")));
}

// The return code does not tell the buttons apart: y, s, d and r all give -5005, and the choice
// has to be read from GetUserInput. Enter gives -5005 too but leaves that text empty, while "c"
// gives -5002. Type 9 accepts "yes" although its list does not offer it.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxTable, ::testing::Values(
  BoxCase{"YesNo", 4, L"y\n", -5005, L"_Yes"},
  BoxCase{"YesNoEnter", 4, L"\n", -5005, L""},
  BoxCase{"CancelYesNo", 3, L"c\n", -5002, nullptr},
  BoxCase{"SaveListedYesAccepted", 9, L"yes\n", -5005, L"_Yes"},
  BoxCase{"Save", 9, L"s\n", -5005, L"_Save"},
  BoxCase{"Discard", 9, L"d\n", -5005, L"_Discard"},
  BoxCase{"RetryCancel", 5, L"r\n", -5005, L"_Retry"},
  BoxCase{"NoAnswersAtAll", 6, L"what\n\n", -5005, L""}),
  [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Text from outside (a file name, a default text) reaches the rich-text
// command line as text: its markup characters are written as entities.
TEST_F(TextPrompt, TextFromOutsideIsShownAsWritten)
{
  Script(L"y\n");
  // The text already holds an entity. Its ampersand must be escaped as well, giving "&amp;amp;",
  // or the user would see a plain "&" where the file name has "&amp;".
  io().MessageBox(false, CJxString(L"Save changes to x<b>y<i>&amp;z.dxf?"), CJxString(), 4);
  EXPECT_TRUE(transcript().contains(QStringLiteral("Save changes to x&lt;b&gt;y&lt;i&gt;&amp;amp;z.dxf?")))
    << transcript().toStdString();
  const CJxString name(L"a<b>.dxf");
  // The prompt adds bold tags of its own around the default, so only the name may be escaped and
  // not the finished prompt.
  EXPECT_TRUE(io().GetPromptString(CJxString(L"File name"), &name).toQString().contains(QStringLiteral("<b>a&lt;b&gt;.dxf</b>")));
  // A message box of its own shows its text plainly.
  CJxMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x<b>y</b>"), QMessageBox::Ok);
  EXPECT_EQ(box.textFormat(), Qt::PlainText);
}

TEST_F(TextPrompt, MessageBoxListsSaveDiscardCancelOnly)
{
  Script(L"s\n");
  io().MessageBox(false, CJxString(L"Save?"), CJxString(), 9);
  // The brackets are part of the match, so a further word in the list would fail here even if it
  // is an accepted answer.
  EXPECT_TRUE(transcript().contains(QStringLiteral("[Save/Discard/Cancel]"))) << transcript().toStdString();
}

TEST_F(TextPrompt, MessageBoxDialogAnswers)
{
  // The button is the number the services' MessageBox returns. Answers from the dialog are stored
  // in upper case, "_YES" where the command line stores "_Yes". Button 2 is the cancel with -5002,
  // and 8 has no answer of its own and gives -5001.
  struct Case { int button; int rc; const wchar_t* ui; };
  for (const Case& c : {Case{1, -5005, L"_OK"}, Case{2, -5002, nullptr}, Case{3, -5005, L"_ABORT"},
                        Case{4, -5005, L"_RETRY"}, Case{5, -5005, L"_IGNORE"}, Case{6, -5005, L"_YES"},
                        Case{7, -5005, L"_NO"}, Case{8, -5001, nullptr}}) {
    // The services object is shared by all tests, so the former button is kept and put back at the
    // end of the round.
    const int old = InputTest_MessageBoxButton(c.button);
    EXPECT_EQ(io().MessageBox(true, CJxString(L"?"), CJxString(), 2), c.rc) << c.button;
    if (c.ui) {
      EXPECT_EQ(io().GetUserInput(), CJxString(c.ui));
    }
    InputTest_MessageBoxButton(old);
  }
}

// The dialog answers from the test; the request it was given is kept.
struct DialogAnswer {
  std::vector<CJxString> files;
  CJxFileDialog::Request seen;
  int asked = 0;
  DialogAnswer()
  {
    // The callback holds a pointer to this object, so the object must stay where it is and alive
    // for as long as the answerer is set.
    CJxFileDialog::SetAnswerer([this](const CJxFileDialog::Request& r) {
      seen = r;
      ++asked;
      return files;
    });
  }
  // The answerer is taken away before the members it uses are destroyed.
  ~DialogAnswer() { CJxFileDialog::SetAnswerer(nullptr); }
};

TEST_F(TextPrompt, FileNameOnTheCommandLineAndTildeOpensTheDialog)
{
  bool dialog = false;
  CJxString name;
  Script(L"plan.dxf\n");
  EXPECT_EQ(io().GetFileName(dialog, CJxString(L"File"), CJxString(), nullptr, &name, 0, CJxUserIO::eFileNameOpen,
                             CJxString(L"Open"), CJxString(L"dxf"), CJxString(L"Drawing&*.dxf"), CJxString(), nullptr,
                             nullptr, CJxUserIO::eFileNameNoFlags, nullptr), 5100);
  EXPECT_EQ(name, CJxString(L"plan.dxf"));
  EXPECT_FALSE(dialog);

  DialogAnswer answer;
  answer.files = {CJxString(L"/tmp/chosen.dxf")};
  // A tilde as the answer opens the dialog and also sets the caller's flag to true, which the call
  // after this one relies on.
  Script(L"~\n");
  EXPECT_EQ(io().GetFileName(dialog, CJxString(L"File"), CJxString(), nullptr, &name, 0, CJxUserIO::eFileNameSave,
                             CJxString(L"Save"), CJxString(L"dxf"), CJxString(L"Drawing&*.dxf&All&*.*"), CJxString(),
                             nullptr, nullptr, CJxUserIO::eFileNameNoFlags, nullptr), 5100);
  EXPECT_TRUE(dialog);
  EXPECT_EQ(name, CJxString(L"/tmp/chosen.dxf"));
  EXPECT_EQ(answer.seen.type, CJxUserIO::eFileNameSave);
  // The name and pattern pairs separated by "&" become Qt's filter form, joined by ";;", and the
  // pattern "*.*" becomes "*".
  EXPECT_EQ(answer.seen.filter, CJxString(L"Drawing (*.dxf);;All (*)"));

  // Closing the dialog without a file cancels; nothing waits in the script.
  answer.files.clear();
  // Script cannot be used here: it needs a chain to append to, and its closing cancel would be
  // taken before the dialog is asked.
  context.SetInput(&doc, OdResBufPtr());
  EXPECT_EQ(io().GetFileName(dialog, CJxString(L"File"), CJxString(), nullptr, &name, 0, CJxUserIO::eFileNameOpen,
                             CJxString(), CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                             CJxUserIO::eFileNameNoFlags, nullptr), -5002);
}

TEST_F(TextPrompt, FileNameWithDialogTakesTheScriptsTokenFirst)
{
  DialogAnswer answer;
  bool dialog = true;
  CJxString name;
  Script(OdResBuf::newRb(5005, OdString(L"\"my plan.dxf\"")));
  EXPECT_EQ(io().GetFileName(dialog, CJxString(L"File"), CJxString(), nullptr, &name, 0, CJxUserIO::eFileNameOpen,
                             CJxString(), CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                             CJxUserIO::eFileNameNoFlags, nullptr), 5100);
  // GetFileName hands the token on with its quotes, whereas GetFileNames below strips them from
  // the same token.
  EXPECT_EQ(name, CJxString(L"\"my plan.dxf\""));
  std::vector<CJxString> names;
  Script(OdResBuf::newRb(5005, OdString(L"\"my plan.dxf\"")));
  EXPECT_EQ(io().GetFileNames(dialog, CJxString(L"Files"), CJxString(), nullptr, &names, 0, CJxUserIO::eFileNameOpen,
                              CJxString(), CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                              CJxUserIO::eFileNameNoFlags, nullptr), 5100);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], CJxString(L"my plan.dxf"));
  EXPECT_EQ(answer.asked, 0);
  // A cancel found in the script gives -5001 while the dialog flag is set, unlike a dialog closed
  // without a file, which gives -5002.
  Script(OdResBuf::newRb(-5002));
  EXPECT_EQ(io().GetFileName(dialog, CJxString(L"File"), CJxString(), nullptr, &name, 0, CJxUserIO::eFileNameOpen,
                             CJxString(), CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                             CJxUserIO::eFileNameNoFlags, nullptr), -5001);
}

TEST_F(TextPrompt, FileNamesCodePageAndNoDuplicates)
{
  bool dialog = false;
  std::vector<CJxString> names{CJxString(L"a.dxf")};
  OdCodePageId* codePage = nullptr;
  // The script asks for the code page, names ANSI_1251 and then gives a.dxf, which the list
  // already holds, so the list must stay at one name.
  Script(L"codepage\nANSI_1251\n\na.dxf\n");
  EXPECT_EQ(io().GetFileNames(dialog, CJxString(L"Files"), CJxString(), nullptr, &names, 0, CJxUserIO::eFileNameOpen,
                              CJxString(), CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                              CJxUserIO::eFileNameNoFlags, &codePage), 5100) << transcript().toStdString();
  EXPECT_EQ(names.size(), 1u);
  ASSERT_NE(codePage, nullptr);
  EXPECT_EQ(*codePage, CP_ANSI_1251);
  EXPECT_TRUE(transcript().contains(QStringLiteral("Input codepage")));
  // The script does not contain this name, so it can only come from the prompts' own text.
  EXPECT_TRUE(transcript().contains(QStringLiteral("ANSI_1252")));
}

TEST_F(TextPrompt, FileNameNullResultIsAnError)
{
  bool dialog = false;
  EXPECT_EQ(io().GetFileName(dialog, CJxString(L"F"), CJxString(), nullptr, nullptr, 0, CJxUserIO::eFileNameOpen,
                             CJxString(), CJxString(), CJxString(), CJxString(), nullptr, nullptr,
                             CJxUserIO::eFileNameNoFlags, nullptr), -5001);
  // A call refused for its null result must not leave an input context of its own behind.
  EXPECT_EQ(io().GetInputContextCount(), 1);
}
}
