// Second names of system variables: the signed and encrypted alias file
// beside the program and pairs given one at a time; the name operations
// answer every name unchanged whatever the maps hold.
#include "JxSysVarTestSupport.h"
#include "JxSysVarSignedXML.h"
#include <CJxCryptLib.h>
#include <CJxResources.h>
#include <CJxUtils.h>
#include <OdError.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests below share this one environment, so the alias maps and the recorded output lines
// carry over from one test to the next.
CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

// The alias file beside the program while a test runs.
class AliasFile {
public:
  explicit AliasFile(const QByteArray& bytes)
    : m_path(CJxUtils::applicationDirPath().toQString() + QDir::separator() + QStringLiteral("VqCommandVarsDict.xml"))
  {
    // The local QFile closes when the constructor ends, so the bytes are on disk before the loader
    // opens the path.
    QFile f(m_path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write(bytes);
  }
  // The object's scope is the file's lifetime. Two of them alive at once would share the path, and
  // the first to go would delete the other's file.
  ~AliasFile() { QFile::remove(m_path); }

private:
  QString m_path;
};

// Used for encrypting and written into the settings as SysVarAliasKey, so both sides stay in step
// when it changes.
const QByteArray kPassword = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";

// Two signing keys with their certificates, made with the openssl tool, and
// product settings that name the first certificate and the password while
// a test runs.
class SignedAliasFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    // Both certificates are self-signed, and only "signer" goes into the settings; "stranger"
    // makes signatures that are valid in themselves but come from the wrong key. With -nodes the
    // keys are stored unencrypted, so signing later asks for no passphrase.
    for (const char* name : {"signer", "stranger"})
      ASSERT_TRUE(tool({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                        QStringLiteral("-nodes"), QStringLiteral("-subj"), QStringLiteral("/CN=%1").arg(QLatin1String(name)),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-keyout"), path(name, ".key"),
                        QStringLiteral("-out"), path(name, ".pem")}));
    // The settings take the certificate as base64 of its DER form, which fits on one ini line; PEM
    // has header lines and line breaks.
    ASSERT_TRUE(tool({QStringLiteral("x509"), QStringLiteral("-in"), path("signer", ".pem"), QStringLiteral("-outform"),
                      QStringLiteral("DER"), QStringLiteral("-out"), path("signer", ".der")}));
    QFile der(path("signer", ".der"));
    ASSERT_TRUE(der.open(QIODevice::ReadOnly));
    certificate = der.readAll();
    ASSERT_FALSE(certificate.isEmpty());
    useSettings(QStringLiteral("SysVarAliasCertificate=%1\nSysVarAliasKey=%2\n")
                  .arg(QLatin1String(certificate.toBase64()), QLatin1String(kPassword)));
  }
  // Runs before the fixture's members are destroyed, so the global pointer has left the test's
  // resources by the time they are deleted.
  void TearDown() override { SetJxResources(previous); }

  void useSettings(const QString& ini)
  {
    // Each call gets a folder of its own (app0, app1 and so on), so a product.ini already in use
    // is not written over.
    const QString folder = dir.filePath(QStringLiteral("app%1").arg(settingsMade));
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/product.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini.toUtf8());
    f.close();
    // Only the first call saves the pointer. A later call would save the test's own object, and
    // TearDown would put back one about to be deleted.
    if (!settingsMade++)
      previous = GetJxResources();
    auto made = std::make_unique<CJxResourcesImpl>(CJxString(folder));
    SetJxResources(made.get());
    // The assignment deletes the object of the call before, so it has to follow SetJxResources;
    // the other way round the global pointer would dangle in between.
    resources = std::move(made);
  }

  QString path(const char* name, const char* suffix) const
  {
    return dir.filePath(QLatin1String(name) + QLatin1String(suffix));
  }

  bool tool(const QStringList& args, const QByteArray& input = QByteArray(), QByteArray* output = nullptr) const
  {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    if (!openssl.waitForStarted())
      return false;
    openssl.write(input);
    // Signing reads its content from standard input up to the end of file. Left open, the channel
    // would keep openssl waiting, and the wait below has no time limit.
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(-1) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
      ADD_FAILURE() << "openssl " << args.join(QLatin1Char(' ')).toStdString() << ": "
                    << openssl.readAllStandardError().toStdString();
      return false;
    }
    if (output)
      *output = openssl.readAllStandardOutput();
    return true;
  }

  // The text encrypted under the password and signed by the key named.
  QByteArray signedFile(const QByteArray& text, const char* signer = "signer", const QByteArray& password = kPassword)
  {
    // Encryption comes first, so the signature covers the encrypted bytes and can be checked
    // without the password. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QByteArray encrypted, signedData;
    EXPECT_TRUE(GetCJxCryptLib()->EncryptWithPassphrase(password, text, encrypted));
    // -nodetach puts the content inside the signed message, so one file carries both; -binary
    // keeps openssl from converting line endings, which would damage the encrypted bytes.
    EXPECT_TRUE(tool({QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"), QStringLiteral("-nodetach"),
                      QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-signer"), path(signer, ".pem"),
                      QStringLiteral("-inkey"), path(signer, ".key")},
                     encrypted, &signedData));
    return signedData;
  }

  QTemporaryDir dir;
  QByteArray certificate;
  // Declared after dir, so it is destroyed before the folder holding its product.ini is removed.
  std::unique_ptr<CJxResourcesImpl> resources;
  CJxResources* previous = nullptr;
  int settingsMade = 0;
};

// One entry is nested in a group, a second claims the same alias in other case, a third has no
// mappedName, and the last is a different element.
const QByteArray kAliases = "<dict><group><CommandVar name=\"filedia\" mappedName=\"fd\"/></group>"
                            "<CommandVar name=\"cmdecho\" mappedName=\"FD\"/>"
                            "<CommandVar name=\"osmode\"/><Other name=\"x\" mappedName=\"y\"/></dict>";

TEST_F(SignedAliasFile, GivesEachAliasItsNameAndTheFirstEntryOfAKeyStays)
{
  CJxHostAppServicesImpl* host = env().host;
  EXPECT_FALSE(host->loadSysVarAliases()) << "no file";
  EXPECT_TRUE(host->FileAliases().empty());

  {
    AliasFile file(signedFile(kAliases));
    EXPECT_TRUE(host->loadSysVarAliases());
  }
  // "fd" is stored in upper case and leads to FILEDIA, and each name with an alias also leads to
  // itself. CMDECHO keeps its own entry although FD was already taken; osmode, without a
  // mappedName, and the Other element leave nothing.
  const std::map<CJxString, CJxString> expected = {
    {CJxString(L"FD"), CJxString(L"FILEDIA")}, {CJxString(L"FILEDIA"), CJxString(L"FILEDIA")},
    {CJxString(L"CMDECHO"), CJxString(L"CMDECHO")}};
  EXPECT_EQ(host->FileAliases(), expected);
  EXPECT_EQ(host->translateAlias(CJxString(L"fd")), CJxString(L"fd"));
  EXPECT_EQ(host->getRawName(CJxString(L"FD")), CJxString(L"FD"));
  EXPECT_EQ(host->getVqName(CJxString(L"FILEDIA")), CJxString(L"FILEDIA"));

  // Files that fail the signature check or the decryption leave the map
  // as it was.
  const QByteArray other = "<dict><CommandVar name=\"pickbox\" mappedName=\"pb\"/></dict>";
  // Each row carries the same well-formed document with a new alias, PB, so a file taken by
  // mistake would change the map. The last row has the right signer and fails only at the
  // decryption.
  const struct {
    const char* name;
    QByteArray bytes;
  } refused[] = {
    {"plain text", other},
    {"encrypted, not signed", [&] { QByteArray e; GetCJxCryptLib()->EncryptWithPassphrase(kPassword, other, e); return e; }()},
    {"signed by another key", signedFile(other, "stranger")},
    {"under another password", signedFile(other, "signer", "{00000000-0000-0000-0000-000000000000}")},
  };
  for (const auto& c : refused) {
    AliasFile file(c.bytes);
    EXPECT_FALSE(host->loadSysVarAliases()) << c.name;
    EXPECT_EQ(host->FileAliases(), expected) << c.name;
  }

  // Without the certificate or the password in the settings nothing is read.
  {
    // The file stays valid throughout this block; only the settings change, so each refusal comes
    // from the missing entry.
    AliasFile file(signedFile(other));
    useSettings(QStringLiteral("SysVarAliasKey=%1\n").arg(QLatin1String(kPassword)));
    EXPECT_FALSE(host->loadSysVarAliases()) << "no certificate";
    useSettings(QStringLiteral("SysVarAliasCertificate=%1\n").arg(QLatin1String(certificate.toBase64())));
    EXPECT_FALSE(host->loadSysVarAliases()) << "no password";
    EXPECT_EQ(host->FileAliases(), expected);
  }

  // A signed document that is not well-formed empties what the file gave.
  useSettings(QStringLiteral("SysVarAliasCertificate=%1\nSysVarAliasKey=%2\n")
                .arg(QLatin1String(certificate.toBase64()), QLatin1String(kPassword)));
  // The closing dict tag is missing. The full settings had to be put back first: without the
  // password the load would stop earlier and leave the map filled.
  AliasFile broken(signedFile("<dict><CommandVar name=\"a\" mappedName=\"b\"/>"));
  EXPECT_FALSE(host->loadSysVarAliases());
  EXPECT_TRUE(host->FileAliases().empty());
}

TEST(SysVarAliases, PairsGivenOneByOne)
{
  CJxHostAppServicesImpl* host = env().host;
  host->addSysVarAlias(CJxString(L"noop"), CJxString(L"x"));
  host->addSysVarAlias(CJxString(L"pickbox"), CJxString(L"pb"));
  // PB already belongs to PICKBOX and stays so in the alias-to-name map, yet APERTURE still gets
  // PB in the name-to-alias map. The two maps are therefore not exact inverses.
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
  // Closing flushes the buffered bytes; the loader could otherwise see a shorter file.
  f.close();
  const std::unique_ptr<QByteArray> read = JxSysVarSignedXML::jxLoadFile(CJxString(path));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, bytes);
  // A directory exists but gives a null result, just as the missing file below does.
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
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WarningCase; without it a failure would print the struct's raw bytes.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class KitWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(KitWarnings, SayWhatTheErrorSays)
{
  const WarningCase& c = GetParam();
  // Lines left by earlier tests would upset the count below.
  env().hub.lines.clear();
  // Only a row with a module gets a context holding the reason and the module name.
  const OdError error = c.module ? OdError(c.code, OdString(L"the module's text"),
                                           std::make_shared<TxErrorContext>(c.reason, OdString(c.module)))
                                 : OdError(c.code, OdString(L"the module's text"));
  env().host->warning(error);
  if (!c.expected) {
    EXPECT_TRUE(env().hub.lines.isEmpty()) << env().hub.lines.join(QLatin1Char('|')).toStdString();
    return;
  }
  // ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(env().hub.lines.size(), 1) << env().hub.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(env().hub.lines.front().startsWith(QLatin1String(c.expected))) << env().hub.lines.front().toStdString();
}

// AECBASE with reason 1 replaces the error's text, and AecBase with reason 2 is silent, so the
// module is recognised in either spelling. Reason 1 from another module, or an error without
// context, gives the error's own text.
const WarningCase kWarnings[] = {
  {"AecBaseEarlierObjects", eTxError, L"AECBASE", 1, "This drawing contains earlier version objects"},
  {"AecBaseOtherReason", eTxError, L"AecBase", 2, nullptr},
  {"AnotherModule", eTxError, L"Other", 1, "the module's text"},
  {"AnotherError", eInvalidInput, nullptr, 0, "the module's text"},
};
// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Errors, KitWarnings, ::testing::ValuesIn(kWarnings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
