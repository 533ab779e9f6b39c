/*
 * Each wrapper reads its one argument, answers the argument error before the client is called if
 * that fails, and otherwise builds the reply from the client's status and outputs.
 */
#include "jsSpecialWrappers.h"
#include "jsCommand.h"
#include "jsEnumConversion.h"
#include "jsResult.h"
#include "vqEnumMaps.h"
#include <vqApplication_c.h>
#include <vqDocument_c.h>

QVariant jsSpecialWrappers::vqApplication_GetObjectType(jsCommand& command, vqObject* owner)
{
  vqObject* object = nullptr;
  if (!command.getArgumentVQObject<vqObject>(0, QStringLiteral("Obj"), &object))
    return command.getArgumentError();
  // Starts at 0 so that the reply has a defined type even if the call leaves it unset.
  vqObjectType_e type = vqObjectType_e(0);
  // The cast is unchecked: the wrapper must be called with an application as owner.
  const int status = static_cast<vqApplication_c*>(owner)->GetObjectType(object, &type);
  jsResult reply(command, status);
  vqString text = jsEnumConversion::text(getEnumMaps()->get_vqObjectType_map(), type);
  reply.addReturn(text);
  return reply;
}

QVariant jsSpecialWrappers::vqDocument_GetObjectByHandle(jsCommand& command, vqObject* owner)
{
  vqString handle;
  if (!command.getArgumentString(0, QStringLiteral("Handle"), handle))
    return command.getArgumentError();
  vqObjectType_e type = vqObjectType_e(0);
  vqObject* object = nullptr;
  const int status = static_cast<vqDocument_c*>(owner)->GetObjectByHandle(handle, &type, &object);
  // An object the client couldn't give a class to can't travel as a reference.
  if (object && object->getVqType() == vqObjectUndefinedType) {
    // Deleted and set to null before the reply is built; the type found is still reported in
    // ObjType.
    delete object;
    object = nullptr;
  }
  jsResult reply(command, status);
  reply.addArgumentOut(QStringLiteral("ObjType"), jsEnumConversion::text(getEnumMaps()->get_vqObjectType_map(), type));
  reply.addArgumentOut(QStringLiteral("DispObj"), object);
  return reply;
}
