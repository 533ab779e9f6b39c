// What the script server tests share: a Qt core application in a private
// home, the add-in configuration folder in a temporary folder, a stand-in of
// the application client wrapper with its link, test method wrappers on the
// application ("jsTestEcho" and others, "jsTestPrompt" waiting as a prompt
// does until the running command is cancelled), the configuration file and
// the Python client run with the event loop going.
#pragma once

#include "jsApplicationLink.h"
#include "vqInterfacePtr.h"
#include <QString>
#include <QStringList>
#include <vqObject.h>

namespace jsTest {

// A client wrapper of the given class: a vqObject of that type id that
// counts the live ones.
class Wrapper : public vqObject
{
public:
  explicit Wrapper(vqObjectType_e type = vqApplicationType);
  // A wrapper sharing another's (the client layer's copy constructor).
  explicit Wrapper(Wrapper* other);
  ~Wrapper() override;
  static int live;
};

// The link the client layer will supply, over the stand-in wrapper.
class Link : public jsApplicationLink
{
public:
  explicit Link(Wrapper* application) : m_application(application) {}
  vqObject* newScriptApplication() override { return new Wrapper(m_application.get()); }
  // Ends a waiting "jsTestPrompt", as the application's cancel ends a prompt.
  void abortRunningCommand() override;
  // How often the running command was cancelled, and how many waiting
  // prompts that ended.
  static int aborts;
  static int promptsCancelled;
  // Keeps the line as the program's command line would show it.
  bool printLine(QString const& text) override;
  // The lines written on the command line so far.
  static QStringList printed;

private:
  vqInterfacePtr<Wrapper> m_application;
};

// The add-in configuration folder of the test program.
QString ConfigFolder();
// Writes vqJServerAddin.xml there (an empty text removes it).
void WriteConfig(QString const& xml);
// The file with both ports, and the shared text when one is given.
void WriteConfig(int authPort, int requestPort, QString const& sharedText = QString());
// A loopback port free a moment ago.
int FreePort();

struct ClientRun
{
  int exitCode = -1;
  QString output;
};
// Runs protocol_cases.py with the arguments while the event loop runs; ends
// it after timeoutMs.
ClientRun RunClient(QStringList const& arguments, int timeoutMs = 120000);

// Connects the add-in with a stand-in application and no controller.
bool Connect();

} // namespace jsTest
