/*
 * Answers getApplication with the reference of a new application object, and any other function
 * name with the handler's no-such-function reply.
 */
#include "jsScriptManager_j.h"
#include "jsApplicationLink.h"
#include "jsDepotManager.h"
#include "jsResult.h"
#include "myApplication.h"
#include <QVariantMap>

jsScriptManager_j::jsScriptManager_j(QVariant& request)
{
  const QString function = request.toMap().value(QStringLiteral("functionName")).toString();
  if (function != QLatin1String("getApplication")) {
    m_reply = jsClassHandler::noSuchFunction(QStringLiteral("jsScriptManager"), function);
    return;
  }
  jsDepotManager* depots = getDepotManager();
  jsApplicationLink* application = getApplicationLink();
  if (!depots || !application)
    return;
  vqObject* object = application->newScriptApplication();
  if (!object)
    return;
  // Made only once the object exists, so a failed creation leaves no empty depot behind.
  const int depotId = depots->createDepot();
  jsResult result(depotId, 1);
  result.addReturn(object);
  m_reply = result;
}
