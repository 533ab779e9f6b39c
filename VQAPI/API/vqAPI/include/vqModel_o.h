#pragma once
// vqModel_o: the model space of a document (type id 3), over its block
// record: whether it is the current space, and making it so.
#include "vqDbObjectImpl.h"
#include <vqModel_d.h>

class vqSketchManager_o;

class vqModel_o : public vqDbObjectImpl<vqModel, vqModel_d, OdDbObject>
{
public:
  vqModel_o(vqObject* parent, OdDbObjectId const& id);

  int IsSame(vqModel* other) override;
  int IsActive(bool* active) override;
  int Activate() override;
  // The model's sketch manager, made on the first call and kept as the
  // model's child.
  int GetSketchManager(vqSketchManager** manager) override;

private:
  vqSketchManager_o* m_pSketchManager = nullptr;
};
