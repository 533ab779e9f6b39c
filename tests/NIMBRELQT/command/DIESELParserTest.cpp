// DIESEL texts evaluated by the document's DIESEL parser against a real
// drawing of a started application: the functions, their error marks, the
// bounds of every text, GETVAR through the kit's variable dictionary and
// GETENV of any name of the environment.
#include "DocumentTestSupport.h"
#include "CJxDIESELParser.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include "OdDbDieselEngineEx.h"
#include <CJxDatabase.h>
#include <OdTimeStamp.h>
#include <cstdlib>
#include <ctime>
#include <string>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

// The pictures of EDTIME are read in universal time.
class StartedInUniversalTime : public StartedApplication {
public:
  void SetUp() override
  {
    setenv("TZ", "UTC", 1);
    tzset();
    StartedApplication::SetUp();
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedInUniversalTime);

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

class DIESELParser : public ::testing::Test {
protected:
  void SetUp() override
  {
    document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(document, nullptr);
  }
  void TearDown() override { manager().Destroy(); }
  std::wstring eval(const std::wstring& text, CJxDocument* of = nullptr)
  {
    CJxDIESELParser parser(of ? of : document, true);
    OdResBufPtr untouched;
    return parser.ParseString(CJxString(text), untouched).str();
  }
  CJxDocument* document = nullptr;
};

struct Case {
  const wchar_t* text;
  const wchar_t* result;
};

const Case kCases[] = {
  // Text without calls: quotes go, a doubled quote inside quotes is one.
  {L"plain text", L"plain text"},
  {L"a\"b\"c", L"abc"},
  {L"\"say \"\"hi\"\"\"", L"say \"hi\""},
  {L"\"$(+,1,2)\" is text", L"$(+,1,2) is text"},
  // Arithmetic and its number format.
  {L"$(+,1,2)", L"3"},
  {L"$(/,1,4)", L"0.25"},
  {L"$(*,2,2.5)", L"5"},
  {L"$(-,10,2,3)", L"5"},
  {L"$(*)", L"1"},
  {L"$(+)", L"0"},
  {L"$(-,0.5,0.5)", L"0"},
  {L"$(+,1,x)", L" $(+,??) "},
  {L"$(/,1,0)", L" $(/,??) "},
  {L"$(+,$(*,2,3),1) and $(-,1)", L"7 and 1"},
  // Comparisons and bits.
  {L"$(=,1,1.00000000001)", L"1"},
  {L"$(!=,1,1.001)", L"1"},
  {L"$(<,1,2)$(>,1,2)$(<=,2,2)$(>=,1,2)", L"1010"},
  {L"$(and,12,10)", L"8"},
  {L"$(or,0x10,1)", L"17"},
  {L"$(xor,5,1)", L"4"},
  {L"$(and)", L"1"},
  {L"$(or,010)", L"8"},
  {L"$(eq,Ab,Ab)$(eq,Ab,ab)", L"10"},
  {L"$(fix,-2.7)", L"-2"},
  {L"$(fix,1e20)", L" $(FIX,??) "},
  // Texts.
  {L"$(upper,abc)", L"ABC"},
  {L"$(UpPeR,x)", L"X"},
  {L"$(strlen,hello)", L"5"},
  {L"$(substr,hello,2,3)", L"ell"},
  {L"$(substr,hello,2)", L"ello"},
  {L"$(substr,hello,9)", L""},
  {L"$(substr,hello,0,2)", L""},
  {L"$(strfill,ab,3)", L"ababab"},
  {L"$(strfill,ab,0)", L""},
  {L"$(nth,1,a,b,c)", L"b"},
  {L"$(nth,3,a,b,c)", L" $(NTH,??) "},
  {L"$(index,1,\"a,b,c\")", L"b"},
  {L"$(index,5,\"a,b,c\")", L""},
  {L"$(index,1,a,b,c)", L" $(INDEX,??) "},
  {L"$(index,-1,\"a,b\")", L" $(INDEX,??) "},
  // Branches: only the chosen one is evaluated.
  {L"$(if,0,yes)", L""},
  {L"$(if,1,yes,no)", L"yes"},
  {L"$(if,1,yes,$(foo))", L"yes"},
  {L"$(if,0,$(foo),no)", L"no"},
  {L"$(eval,$(+,1,2))", L"3"},
  {L"$(eval,a,b)", L" $(EVAL,??) "},
  // Marks: nothing after a mark is evaluated.
  {L"$(foo,1)", L" $(FOO)?? "},
  {L"$(strlen)", L" $(STRLEN,??) "},
  {L"$(strlen) then $(+,1,2)", L" $(STRLEN,??) "},
  {L"abc$(", L"abc$?"},
  {L"$(+,1", L"$?"},
  {L"$($(foo),1)", L"$?"},
  {L"$(+,1,1,1,1,1,1,1,1,1)", L"9"},
  {L"$(+,1,1,1,1,1,1,1,1,1,1)", L"$?"},
  {L"$(time,1)", L" $(TIME,??) "},
  // The bounds.
  {L"$(strfill,a,236)", L" $(++)"},
  {L"$(getvar,nosuchvariable)", L" $(GETVAR,??) "},
};

TEST_F(DIESELParser, EvaluatesTheTableOfCases)
{
  for (const Case& c : kCases)
    EXPECT_EQ(eval(c.text), std::wstring(c.result)) << CJxString(c.text).toQString().toStdString();
}

TEST_F(DIESELParser, BoundsEveryTextItWrites)
{
  // 235 characters are a fill; one more overflows.
  EXPECT_EQ(eval(L"$(strfill,a,235)"), std::wstring(235, L'a'));
  // Copied text past 236 characters ends in the overflow mark.
  const std::wstring longText(600, L'x');
  const std::wstring copied = eval(longText);
  EXPECT_EQ(copied, std::wstring(237, L'x') + L" $(++)");
  // A value that would pass 236 characters is not appended.
  EXPECT_EQ(eval(std::wstring(200, L'y') + L"$(strfill,ab,30)"), std::wstring(200, L'y') + L" $(++)");
  // A call whose fields pass 236 characters is malformed.
  EXPECT_EQ(eval(L"$(strlen," + std::wstring(300, L'z') + L")"), L"$?");
  // Deep nesting inside one field stays on the stack's budget.
  std::wstring nested = L"1";
  for (int i = 0; i < 70; ++i)
    nested = L"$(+," + nested + L")";
  EXPECT_EQ(eval(nested), L"$?");
  // A huge real is written whole or not at all.
  EXPECT_EQ(eval(L"$(*,1e300,1e300)"), L"inf");
  EXPECT_EQ(eval(L"$(+,1e300)"), L" $(++)");
}

TEST_F(DIESELParser, GetvarReadsTheDrawingsVariables)
{
  EXPECT_EQ(eval(L"$(getvar,clayer)"), L"0");
  EXPECT_EQ(eval(L"$(getvar,\" 'CLAYER' \")"), L"0");
  OdResBufPtr on = OdResBuf::newRb(5003);
  on->setInt16(1);
  document->GetJxDatabase()->setSysVar(OdString(L"ORTHOMODE"), on.get());
  EXPECT_EQ(eval(L"$(getvar,orthomode)"), L"1");
  EXPECT_EQ(eval(L"$(if,$(getvar,orthomode),ortho,free)"), L"ortho");
  // Without a document a drawing is made for the evaluation.
  CJxDIESELParser alone(nullptr, true);
  OdResBufPtr untouched;
  EXPECT_EQ(alone.ParseString(CJxString(L"$(getvar,clayer)"), untouched).str(), L"0");
  EXPECT_TRUE(untouched.isNull());
}

TEST_F(DIESELParser, GetenvReadsAnyName)
{
  setenv("TESS_DIESEL_OPEN", "shown", 1);
  unsetenv("TESS_DIESEL_NONE");
  EXPECT_EQ(eval(L"$(getenv,TESS_DIESEL_OPEN)"), L"shown");
  EXPECT_EQ(eval(L"$(getenv,HOME)"), CJxString(QString::fromLocal8Bit(qgetenv("HOME"))).str());
  EXPECT_EQ(eval(L"[$(getenv,TESS_DIESEL_NONE)]"), L"[]");
  EXPECT_EQ(eval(L"[$(getenv,tess_diesel_open)]"), L"[]") << "names are compared exactly";
  // A value that evaluates itself again stops at the depth limit of EVAL.
  setenv("TESS_DIESEL_OPEN", "$(eval,$(getenv,TESS_DIESEL_OPEN))", 1);
  EXPECT_EQ(eval(L"$(eval,$(getenv,TESS_DIESEL_OPEN))"), L" $(EVAL,??) ");
  EXPECT_EQ(eval(L"$(eval,$(+,1,2))"), L"3") << "the depth is back to 0 afterwards";
  // A value too long for a text is an overflow.
  setenv("TESS_DIESEL_OPEN", std::string(300, 'v').c_str(), 1);
  EXPECT_EQ(eval(L"$(getenv,TESS_DIESEL_OPEN)"), L" $(++)");
  setenv("TESS_DIESEL_OPEN", std::string(235, 'v').c_str(), 1);
  EXPECT_EQ(eval(L"$(getenv,TESS_DIESEL_OPEN)"), std::wstring(235, L'v'));
}

TEST_F(DIESELParser, EdtimeWritesThePicture)
{
  const OdTimeStamp stamp(1, 1, 2000, 18, 5, 9, 0);
  wchar_t date[64];
  std::swprintf(date, 64, L"%.8f", stamp.julianFraction());
  const std::wstring d(date);
  const Case pictures[] = {
    {L"DD/MO/YYYY", L"01/01/2000"},
    {L"DDDD, MONTH D, YY", L"Saturday, January 1, 00"},
    {L"DDD MON", L"Sat Jan"},
    {L"HH:MM:SS", L"18:05:09"},
    {L"H:MM am/pm", L"6:05 pm"},
    {L"H:MMA/P", L"6:05P"},
    {L"M-D", L"1-1"},
  };
  // Quoted, a picture may hold commas.
  for (const Case& p : pictures)
    EXPECT_EQ(eval(L"$(edtime," + d + L",\"" + p.text + L"\")"), std::wstring(p.result))
      << CJxString(p.text).toQString().toStdString();
  // Date 0 is now.
  char today[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(today, sizeof today, "%d/%m/%Y", std::gmtime(&now));
  EXPECT_EQ(eval(L"$(edtime,0,DD/MO/YYYY)"), CJxString(QString::fromLatin1(today)).str());
  EXPECT_EQ(eval(L"$(edtime,x,DD)"), L" $(EDTIME,??) ");
}

} // namespace
