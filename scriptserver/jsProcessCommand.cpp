/*
 * Runs a request completely inside the constructor: parse, dispatch by owner type, serialize,
 * after which reply() only hands out the stored bytes. The dispatch table is shared by all
 * requests and filled once by initMap(), which must have run before executeCommand() is called
 * directly, or no type is found.
 */
#include "jsProcessCommand.h"
#include "jsClassHandlers.h"
#include "jsScriptManager_j.h"
#include "vqJasonParser.h"
#include "vqJasonSerializer.h"
#include <QDebug>
#include <QMap>
#include <QVariantMap>

namespace {

QMap<QString, jsProcessFunction> interfaceCmdMap;

QVariant processjsScriptManager(QVariant& request)
{
  jsScriptManager_j handler(request);
  return handler.reply();
}

} // namespace

jsProcessCommand::jsProcessCommand(QString const& request) : m_request(request)
{
  initMap();
  QVariant value;
  try {
    bool ok = false;
    QVariant decoded = vqJasonParser::parse(m_request, &ok);
    value = executeCommand(decoded);
    m_reply = vqJasonSerializer::serializeUtf8(value);
  } catch (...) {
    qDebug() << "Script server: a request ended in an exception; answered null";
    // Written as a literal, since the serializer itself may be what threw.
    m_reply = QByteArrayLiteral("null");
  }
}

void jsProcessCommand::initMap()
{
  if (!interfaceCmdMap.isEmpty())
    return;
  interfaceCmdMap.insert(QStringLiteral("jsScriptManager"), &processjsScriptManager);
  jsRegisterClassHandlers(interfaceCmdMap);
}

QVariant jsProcessCommand::executeCommand(QVariant& request)
{
  // A missing or wrongly typed level turns into an empty map or string here, so a malformed
  // request ends as an unknown type, not as an error.
  const QString type =
      request.toMap().value(QStringLiteral("owner")).toMap().value(QStringLiteral("type")).toString();
  const jsProcessFunction process = interfaceCmdMap.value(type, nullptr);
  return process ? process(request) : QVariant();
}

QStringList jsProcessCommand::registeredTypes()
{
  initMap();
  return interfaceCmdMap.keys();
}
