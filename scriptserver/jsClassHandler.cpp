#include "jsClassHandler.h"
#include "jsCommand.h"
#include <QVariantMap>

QVariant jsClassHandler::noSuchFunction(QString const& ownerType, QString const& functionName)
{
  QVariantMap error;
  error.insert(QStringLiteral("name"), QStringLiteral("vqJServerError"));
  error.insert(QStringLiteral("message"), ownerType + QLatin1Char('.') + functionName + QLatin1String(": no such function"));
  return error;
}

void jsClassHandler::run(QVariant& request, jsFunctionMap const& functionMap)
{
  jsCommand command(request);
  vqObject* owner = command.getObject();
  if (!owner)
    return;
  const jsMethodWrapper wrapper = functionMap.value(command.functionName(), nullptr);
  m_reply = wrapper ? wrapper(command, owner) : noSuchFunction(command.ownerType(), command.functionName());
}
