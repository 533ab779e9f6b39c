// The rows of the wire table that the generator doesn't write: the ones whose
// reply depends on more than the client call's outputs. ("release" and
// "releaseAll" are the script server's own, see jsMethodWrappers.)
#ifndef JSSPECIALWRAPPERS_H
#define JSSPECIALWRAPPERS_H

#include <QVariant>

class jsCommand;
class vqObject;

class jsSpecialWrappers
{
public:
  // "GetObjectType" ["Obj"]: the type name of an object of any class, that
  // of the value 0 for no object. The client answers it alone.
  static QVariant vqApplication_GetObjectType(jsCommand& command, vqObject* owner);
  // "GetObjectByHandle" ["Handle"]: the outs "ObjType" (the found object's
  // type name) and "DispObj" (the object, of its own class; left out when
  // there is none).
  static QVariant vqDocument_GetObjectByHandle(jsCommand& command, vqObject* owner);
};

#endif
