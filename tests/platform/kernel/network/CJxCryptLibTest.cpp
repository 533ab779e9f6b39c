// Pass-phrase encryption in the form of "openssl enc -aes-256-cbc -pbkdf2":
// what the openssl tool wrote is read, what is written the tool reads, and a
// wrong pass phrase, another form or damaged bytes give nothing.
#include <CJxCryptLib.h>
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Runs "openssl enc" with the arguments on the input; false when the tool
// fails.
bool openssl(const QStringList& args, const QByteArray& input, QByteArray& output)
{
  QProcess tool;
  tool.start(QStringLiteral("openssl"), QStringList{QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"),
                                                    QStringLiteral("-pbkdf2")} + args);
  if (!tool.waitForStarted(10000))
    return false;
  tool.write(input);
  tool.closeWriteChannel();
  if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    return false;
  output = tool.readAllStandardOutput();
  return true;
}

TEST(CryptLib, ReadsWhatTheOpensslToolWrote)
{
  for (const QByteArray& text : {QByteArray("alice"), QByteArray(""), QByteArray(40, 'z'), QByteArray("\0x\xff", 3)}) {
    SCOPED_TRACE(text.toHex().toStdString());
    QByteArray cipher, plain;
    ASSERT_TRUE(openssl({QStringLiteral("-pass"), QStringLiteral("pass:the key")}, text, cipher));
    EXPECT_TRUE(GetCJxCryptLib()->DecryptWithPassphrase("the key", cipher, plain));
    EXPECT_EQ(plain, text);
    EXPECT_FALSE(GetCJxCryptLib()->DecryptWithPassphrase("another key", cipher, plain) && plain == text);
  }
}

TEST(CryptLib, WritesWhatTheOpensslToolReads)
{
  QByteArray cipher, plain, again;
  ASSERT_TRUE(GetCJxCryptLib()->EncryptWithPassphrase("the key", "bob's secret", cipher));
  EXPECT_TRUE(cipher.startsWith("Salted__"));
  ASSERT_TRUE(openssl({QStringLiteral("-d"), QStringLiteral("-pass"), QStringLiteral("pass:the key")}, cipher, plain));
  EXPECT_EQ(plain, QByteArray("bob's secret"));
  // A fresh salt each time.
  ASSERT_TRUE(GetCJxCryptLib()->EncryptWithPassphrase("the key", "bob's secret", again));
  EXPECT_NE(again, cipher);
}

TEST(CryptLib, RefusesWhatItCannotRead)
{
  QByteArray cipher, out("x");
  ASSERT_TRUE(GetCJxCryptLib()->EncryptWithPassphrase("k", "some text", cipher));
  struct {
    const char* what;
    QByteArray key, input;
  } cases[] = {
    {"no pass phrase", "", cipher},
    {"no header", "k", cipher.mid(8)},
    {"header only", "k", cipher.left(16)},
    {"cut short", "k", cipher.left(cipher.size() - 3)},
    {"plain text", "k", "Salted__ but not really encrypted"},
    {"empty", "k", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(GetCJxCryptLib()->DecryptWithPassphrase(c.key, c.input, out));
    EXPECT_TRUE(out.isEmpty());
  }
  EXPECT_FALSE(GetCJxCryptLib()->EncryptWithPassphrase("", "text", out));
}

} // namespace
