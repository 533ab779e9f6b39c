#include "vqLeader_o.h"

vqLeader_o::vqLeader_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqLeaderType);
}

vqLeader_o::vqLeader_o(vqObject* parent, OdSmartPtr<OdDbLeader> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqLeaderType);
}
