#pragma once
// vqLeader_o: a leader of a document (vqLeaderType), over the kit's OdDbLeader; the
// common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbLeader.h>
#include <vqLeader_d.h>

class vqLeader_o : public vqEntityImpl<vqLeader, vqLeader_d, OdDbLeader>
{
public:
  vqLeader_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqLeader_o(vqObject* parent, OdSmartPtr<OdDbLeader> const& entity);
};
