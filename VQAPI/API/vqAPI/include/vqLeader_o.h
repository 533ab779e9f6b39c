#pragma once
// vqLeader_o: a leader of a document (vqLeaderType), over the kit's OdDbLeader; the
// common entity members are the entity layer's.
#include "vqDimensionStyleUserData_o.h"
#include "vqEntityImpl.h"
#include <OdDbLeader.h>
#include <vqLeader_d.h>

class vqLeader_o : public vqEntityImpl<vqLeader, vqLeader_d, OdDbLeader>
{
public:
  vqLeader_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqLeader_o(vqObject* parent, OdSmartPtr<OdDbLeader> const& entity);
  // The object's style overrides, made on the first call and kept as its
  // child; a temporary one has none (null, 1).
  int GetDimensionStyleUserData(vqDimensionStyleUserData** root) override
  {
    if (!root)
      return 0;
    if (!m_pUserData && !GetObjectId().isNull())
      m_pUserData = new vqDimensionStyleUserData_o(this);
    *root = m_pUserData;
    return 1;
  }

private:
  vqDimensionStyleUserData_o* m_pUserData = nullptr;
};
