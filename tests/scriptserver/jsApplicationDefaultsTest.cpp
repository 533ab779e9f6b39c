// The script server in the program where it listens on the default ports
// (65535 and 7775): no configuration, one that cannot be read, one that
// another user may change. Ports that fixed are one resource on the
// machine: CTest runs these cases one at a time (RESOURCE_LOCK), and a row
// whose default ports another program holds says so and is not run.
#include "ScriptServerProgram.h"

namespace {

using namespace jsProgramTest;

// The cases of the program on the default ports.
class ScriptServerOnTheDefaultPorts : public ScriptServerInTheProgram
{
};

// A configuration file of 100,000 nested elements: the program starts,
// the script server says the file cannot be read and does not listen where
// the file would have put it; the program ends normally.
TEST_F(ScriptServerOnTheDefaultPorts, AConfigurationNested100000DeepIsReportedAndTheDefaultsHold)
{
  WriteServerConfig(Webservice(m_auth, m_request) + QStringLiteral("<a>").repeated(100000) +
                    QStringLiteral("</a>").repeated(100000));
  ASSERT_TRUE(StartOnly());
  EXPECT_TRUE(Says("vqJServerAddin.xml cannot be read, the defaults are used", 60000)) << Said();
  EXPECT_TRUE(Running()) << Said();
  EXPECT_FALSE(Listening(m_auth));
  ExpectToEndNormallyWhenAsked();
}

// Which ports the program listens on, by what vqJServerAddin.xml holds.
TEST_F(ScriptServerOnTheDefaultPorts, PortsFollowTheConfigurationFile)
{
  struct Row
  {
    const char* name;
    QString file;  // vqJServerAddin.xml; empty: no file
    QString root;
    int auth, request;
  };
  const int otherAuth = FreePort();
  int otherRequest = FreePort();
  while (otherRequest == otherAuth || otherRequest == m_auth || otherRequest == m_request)
    otherRequest = FreePort();
  const Row rows[] = {
    {"the later webservice element wins", Webservice(otherAuth, otherRequest) + Webservice(m_auth, m_request),
     QStringLiteral("addinmanager"), m_auth, m_request},
    {"no file: the defaults", QString(), QString(), 65535, 7775},
    {"root AddInManager: the defaults", Webservice(m_auth, m_request), QStringLiteral("AddInManager"), 65535, 7775},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.auth == 65535 && (!PortFree(65535) || !PortFree(7775))) {
      // Another program has the default ports; the row can't tell them apart.
      std::cout << "[ NOTE ] " << row.name << ": ports 65535 and 7775 are in use here; row not run\n";
      continue;
    }
    QFile::remove(m_folder + QStringLiteral("/vqJServerAddin.xml"));
    if (!row.file.isEmpty())
      WriteServerConfig(row.file, row.root);
    ASSERT_TRUE(Start(row.auth)) << Said();
    Run("handshake_forms", row.auth, row.request);
    if (row.auth != otherAuth) {
      EXPECT_FALSE(Listening(otherAuth));
    }
    Stop();
  }
}

// A vqJServerAddin.xml that everyone may write is not read: the program
// says so and listens where no file would have it, not where the file says.
TEST_F(ScriptServerOnTheDefaultPorts, AConfigurationEveryoneMayWriteIsNotRead)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ::chmod(QFile::encodeName(m_folder + QStringLiteral("/vqJServerAddin.xml")).constData(), 0666);
  ASSERT_TRUE(StartOnly());
  EXPECT_TRUE(Says("vqJServerAddin.xml cannot be read, the defaults are used: it can be changed by other users", 60000))
      << Said();
  EXPECT_TRUE(Running()) << Said();
  EXPECT_FALSE(Listening(m_auth));
}

} // namespace
