// Second names of system variables: the plain alias file beside the
// program and pairs given one at a time; the name operations answer every
// name unchanged whatever the maps hold.
#include "JxSysVarTestSupport.h"
#include "JxSysVarSignedXML.h"
#include <CJxUtils.h>
#include <OdError.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

// The alias file beside the program while a test runs.
class AliasFile {
public:
  explicit AliasFile(const QByteArray& text)
    : m_path(CJxUtils::applicationDirPath().toQString() + QDir::separator() + QStringLiteral("VqCommandVarsDict.xml"))
  {
    QFile f(m_path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write(text);
  }
  ~AliasFile() { QFile::remove(m_path); }

private:
  QString m_path;
};

TEST(SysVarAliases, TheFileGivesEachAliasItsNameAndTheFirstEntryOfAKeyStays)
{
  CJxHostAppServicesImpl* host = env().host;
  EXPECT_FALSE(host->loadSysVarAliases()) << "no file";
  EXPECT_TRUE(host->FileAliases().empty());

  {
    AliasFile file("<dict><group><CommandVar name=\"filedia\" mappedName=\"fd\"/></group>"
                   "<CommandVar name=\"cmdecho\" mappedName=\"FD\"/>"
                   "<CommandVar name=\"osmode\"/><Other name=\"x\" mappedName=\"y\"/></dict>");
    EXPECT_TRUE(host->loadSysVarAliases());
  }
  const std::map<CJxString, CJxString> expected = {
    {CJxString(L"FD"), CJxString(L"FILEDIA")}, {CJxString(L"FILEDIA"), CJxString(L"FILEDIA")},
    {CJxString(L"CMDECHO"), CJxString(L"CMDECHO")}};
  EXPECT_EQ(host->FileAliases(), expected);
  EXPECT_EQ(host->translateAlias(CJxString(L"fd")), CJxString(L"fd"));
  EXPECT_EQ(host->getRawName(CJxString(L"FD")), CJxString(L"FD"));
  EXPECT_EQ(host->getVqName(CJxString(L"FILEDIA")), CJxString(L"FILEDIA"));

  // A file that is no well-formed document empties what the file gave.
  AliasFile broken("<dict><CommandVar name=\"a\" mappedName=\"b\"/>");
  EXPECT_FALSE(host->loadSysVarAliases());
  EXPECT_TRUE(host->FileAliases().empty());
}

TEST(SysVarAliases, PairsGivenOneByOne)
{
  CJxHostAppServicesImpl* host = env().host;
  host->addSysVarAlias(CJxString(L"noop"), CJxString(L"x"));
  host->addSysVarAlias(CJxString(L"pickbox"), CJxString(L"pb"));
  host->addSysVarAlias(CJxString(L"aperture"), CJxString(L"PB"));
  EXPECT_EQ(host->AliasToName().at(CJxString(L"X")), CJxString(L"NOOP"));
  EXPECT_EQ(host->NameToAlias().count(CJxString(L"NOOP")), 0u);
  EXPECT_EQ(host->AliasToName().at(CJxString(L"PB")), CJxString(L"PICKBOX"));
  EXPECT_EQ(host->NameToAlias().at(CJxString(L"APERTURE")), CJxString(L"PB"));
}

TEST(SysVarAliases, TheFileIsReadWholeAndOnlyARegularFileIs)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.xml"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray bytes(5000, 'x');
  f.write(bytes);
  f.close();
  const std::unique_ptr<QByteArray> read = JxSysVarSignedXML::jxLoadFile(CJxString(path));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  EXPECT_FALSE(JxSysVarSignedXML::jxLoadFile(CJxString(dir.path())));
  EXPECT_FALSE(JxSysVarSignedXML::jxLoadFile(CJxString(dir.filePath(QStringLiteral("none.xml")))));
}

} // namespace

namespace {

// The product's names and the kit's warnings.
TEST(ProductIdentity, NamesAndChecks)
{
  CJxHostAppServicesImpl* host = env().host;
  EXPECT_EQ(host->product(), host->program());
  EXPECT_FALSE(host->doFullCRCCheck());
  EXPECT_FALSE(host->isSysVarAllowed(CJxString(L"FILEDIA"), CJxHostAppServices::kLisp));
  EXPECT_EQ(host->getVqName(CJxString()), CJxString());
}

struct WarningCase {
  const char* name;
  OdResult code;
  const wchar_t* module;   // null: no context
  int reason;
  const char* expected;    // the start of the one line written, null: none
};
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class KitWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(KitWarnings, SayWhatTheErrorSays)
{
  const WarningCase& c = GetParam();
  env().hub.lines.clear();
  const OdError error = c.module ? OdError(c.code, OdString(L"the module's text"),
                                           std::make_shared<TxErrorContext>(c.reason, OdString(c.module)))
                                 : OdError(c.code, OdString(L"the module's text"));
  env().host->warning(error);
  if (!c.expected) {
    EXPECT_TRUE(env().hub.lines.isEmpty()) << env().hub.lines.join(QLatin1Char('|')).toStdString();
    return;
  }
  ASSERT_EQ(env().hub.lines.size(), 1) << env().hub.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(env().hub.lines.front().startsWith(QLatin1String(c.expected))) << env().hub.lines.front().toStdString();
}

const WarningCase kWarnings[] = {
  {"AecBaseEarlierObjects", eTxError, L"AECBASE", 1, "This drawing contains earlier version objects"},
  {"AecBaseOtherReason", eTxError, L"AecBase", 2, nullptr},
  {"AnotherModule", eTxError, L"Other", 1, "the module's text"},
  {"AnotherError", eInvalidInput, nullptr, 0, "the module's text"},
};
INSTANTIATE_TEST_SUITE_P(Errors, KitWarnings, ::testing::ValuesIn(kWarnings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
