#include "jsClassHandler.h"
#include "jsCommand.h"

void jsClassHandler::run(QVariant& request, jsFunctionMap const& functionMap)
{
  jsCommand command(request);
  vqObject* owner = command.getObject();
  if (!owner)
    return;
  const jsMethodWrapper wrapper = functionMap.value(command.functionName(), nullptr);
  if (wrapper)
    m_reply = wrapper(command, owner);
}
