// The kit's entries of the variable dictionary: every header variable of a
// drawing and every host variable, read and written through their virtual
// accessors so that the host's overrides answer, and the variables the kit
// computes from the drawing.
#include "OdSysVarDictionary.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbHostVarAccess.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbDictionary.h"
#include "OdDbComputedVars.h"

namespace {
int restypeOf(int hvType)
{
  switch (hvType) {
  case kHvInt32: return 5010;
  case kHvInt64: return 5031;
  case kHvDouble: case kHvDate: return 5001;
  case kHvString: case kHvCodePage: case kHvHandle: return 5005;
  case kHvPoint2d: return 5002;
  case kHvPoint3d: case kHvVector3d: return 5009;
  case kHvNamedId: case kHvRef: return 5006;
  // The colour kind: its value comes as the index (5003) or, for a true
  // colour, as the packed red, green and blue (420).
  case kHvColor: return 5011;
  default: return 5003;
  }
}
} // namespace

void odDbMapTypeNamedId(OdDbDatabase* pDb, OdResBuf* pValue, int direction)
{
  if (!pValue || direction != OdSysVarInfo::kToExternal || !pDb)
    return;
  // The value as the variable holds it (a handle), or an object's own id
  // for it (a style or layer taken from an object): both by name outside.
  OdDbObjectId id;
  if (pValue->kind() == OdResBuf::kHandle)
    id = pDb->getOdDbObjectId(OdDbHandle(pValue->getHandle()));
  else if (pValue->kind() == OdResBuf::kObjectId)
    id = pValue->getObjectId();
  else
    return;
  OdDbObjectPtr obj = id.openObject(OdDb::kForRead, true);
  OdString name;
  if (OdDbSymbolTableRecord* rec = dynamic_cast<OdDbSymbolTableRecord*>(obj.get())) {
    name = rec->getName();
  } else if (!obj.isNull()) {
    OdDbDictionaryPtr dict = OdDbDictionary::cast(obj->ownerId().openObject().get());
    if (!dict.isNull())
      name = dict->nameAt(obj->objectId());
  }
  pValue->setRestype(5005);
  pValue->setString(name);
}

void odDbRegisterSysVars()
{
  OdSysVarDictionary* dict = odSysVarDictionary();
  if (!dict)
    return;
  for (int i = 0; i < kHvCount; ++i) {
    const OdDbHeaderVarDef& def = g_odDbHeaderVars[i];
    dict->add(def.name, restypeOf(def.type), def.get, def.set, def.type == kHvNamedId ? odDbMapTypeNamedId : nullptr);
  }
  for (const OdDbHostVarDef* def = g_odDbHostVars; def->name; ++def)
    dict->add(def->name, def->restype, def->get, def->set);
  odDbRegisterComputedVars(dict);
}

void odDbUnregisterSysVars()
{
  OdSysVarDictionary* dict = odSysVarDictionary();
  if (!dict)
    return;
  for (int i = 0; i < kHvCount; ++i)
    dict->remove(g_odDbHeaderVars[i].name);
  for (const OdDbHostVarDef* def = g_odDbHostVars; def->name; ++def)
    dict->remove(def->name);
  odDbUnregisterComputedVars(dict);
}
