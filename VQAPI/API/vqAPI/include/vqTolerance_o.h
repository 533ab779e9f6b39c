#pragma once
// vqTolerance_o: a feature control frame of a document (vqToleranceType), over the kit's OdDbFcf; the
// common entity members are the entity layer's.
#include "vqDimensionStyleUserData_o.h"
#include "vqEntityImpl.h"
#include <OdDbFcf.h>
#include <vqTolerance_d.h>

class vqTolerance_o : public vqEntityImpl<vqTolerance, vqTolerance_d, OdDbFcf>
{
public:
  vqTolerance_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqTolerance_o(vqObject* parent, OdSmartPtr<OdDbFcf> const& entity);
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
