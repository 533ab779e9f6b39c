// The add-in's entry points, found by name by the API module's add-in
// loader: the only symbols the library exports.
#include "jsApplicationLink.h"
#include "myApplication.h"
#include <QCoreApplication>
#include <QDebug>

#define JS_ADDIN_EXPORT extern "C" __attribute__((visibility("default")))

JS_ADDIN_EXPORT bool connectToVellmark(bool, vqApplication_c* application)
{
  if (myApp || !application)
    return false;
  jsApplicationLink* link = jsApplicationLink::create(application);
  if (!link) {
    qDebug() << "Script server: no client layer to hold the application; not connected";
    return false;
  }
  jsAddinOptions options = jsAddinOptions::beside(QCoreApplication::applicationDirPath());
  // Test runs keep the machine's own service alone.
  if (!qEnvironmentVariableIsEmpty("TESSARINE_NO_HTTP_SERVICE"))
    options.controllerProgram.clear();
  return jsConnectAddin(link, options);
}

JS_ADDIN_EXPORT bool disconnectFromVellmark()
{
  return jsDisconnectAddin();
}
