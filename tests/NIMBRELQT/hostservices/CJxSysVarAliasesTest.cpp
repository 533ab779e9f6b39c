// Second names of system variables: the plain alias file beside the
// program and pairs given one at a time; the name operations answer every
// name unchanged whatever the maps hold.
#include "JxSysVarTestSupport.h"
#include "JxSysVarSignedXML.h"
#include <CJxUtils.h>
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
