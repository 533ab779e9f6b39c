// The script server add-in object: one per process while the add-in is
// connected. It holds the link to the application wrapper, the script
// server and the depot manager, and starts the local HTTP service through
// its controller program without blocking.
#ifndef MYAPPLICATION_H
#define MYAPPLICATION_H

#include "jsControllerChain.h"
#include "jsDepotManager.h"
#include <vqEventReceivers.h>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QTimer;

class jsApplicationLink;
class jsServer;

// Where the add-in finds the controller and the service, and how long a
// controller run may take.
struct jsAddinOptions
{
  QString controllerProgram;  // empty: no controller runs
  QString serviceProgram;
  int controllerTimeoutMs = 30000;
  // vqHttpApiController and vqHttpApiService beside the running program.
  static jsAddinOptions beside(QString const& programFolder);
};

// A receiver of application and command events by its bases; it overrides
// no handler and registers no event hook, so no event reaches the script
// server. What the controller refuses on the way to the HTTP service (its
// reason, as the controller prints it) is written on the program's command
// line, once a drawing is open to take it, and to the log.
class myApplication : public vqApplicationEvents_c, public vqCommandEvents_c
{
public:
  // Takes over application; builds the depot manager, reads the request port,
  // starts the script server (its handshake port listens at once) and then
  // the controller runs.
  myApplication(jsApplicationLink* application, jsAddinOptions const& options);
  // Deletes the script server, stops the HTTP service, deletes every depot
  // and then the application link.
  ~myApplication() override;
  myApplication(myApplication const&) = delete;
  myApplication& operator=(myApplication const&) = delete;

  jsDepotManager* getDepotManager() { return &m_depots; }
  jsApplicationLink* applicationLink() const { return m_application.get(); }
  jsServer* server() const { return m_server; }
  jsControllerChain* controllerChain() const { return m_controller; }

  QString getHttpApiControllerExe() const { return m_options.controllerProgram; }
  QString getHttpApiServiceExe() const { return m_options.serviceProgram; }
  // Installs, stops and starts the service: three controller runs, chained.
  void launchHttpApiService();
  // One controller run that stops the service, started detached.
  void stopHttpApiService();
  static QString getPluginsXmlFolder();
  // The request port of the configuration, 7775 without one.
  static int getServerPortNumber();

private:
  // Tells the user what a controller run refused; nothing for a run that
  // did its work, or a stop that found no service running.
  void reportControllerRun(jsControllerChain::Outcome const& run);
  // Writes the line on the command line, or keeps it until it can be.
  void tell(QString const& text);
  void tellPending();

  std::unique_ptr<jsApplicationLink> m_application;
  jsServer* m_server = nullptr;
  jsControllerChain* m_controller = nullptr;
  QSet<QString> m_told;
  QStringList m_pending;
  QTimer* m_tellTimer = nullptr;
  int m_tellTries = 0;
  jsAddinOptions m_options;
  jsDepotManager m_depots;
};

// The connected add-in object, null while not connected.
extern myApplication* myApp;

// The depot manager of the connected add-in, null while not connected.
jsDepotManager* getDepotManager();
// The application link of the connected add-in, null while not connected.
jsApplicationLink* getApplicationLink();

// Connects the add-in with a link to the application: false, and the link
// left to the caller, when it is connected already.
bool jsConnectAddin(jsApplicationLink* application, jsAddinOptions const& options);
// Destroys the add-in object when there is one; true in every case.
bool jsDisconnectAddin();

#endif
