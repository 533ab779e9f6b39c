#pragma once
// vqBlockInstance_o: an insertion of a block definition of a document
// (vqBlockInstanceType), over the kit's OdDbBlockReference: the block it
// shows, its attributes, the space that owns it, its insertion point,
// scales (in the block's insertion units), rotation and normal, and its
// explosion into pieces that become the selection. The common entity
// members are the entity layer's. Reads see erased instances too; every
// change asks the layer lock and starts one undo record.
#include "vqEntityImpl.h"
#include <OdDbBlockReference.h>
#include <vqBlockInstance_d.h>

class vqBlockInstance_o : public vqEntityImpl<vqBlockInstance, vqBlockInstance_d, OdDbBlockReference>
{
public:
  vqBlockInstance_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary block instance, of no drawing.
  vqBlockInstance_o(vqObject* parent, OdSmartPtr<OdDbBlockReference> const& reference);

  // The handle of the instance's id as a number.
  int GetID(long* id) override;
  int GetBlockDefinition(vqBlockDefinition** block) override;
  // Appends the attribute objects in the instance's order; an attribute of
  // a temporary instance gives a null entry.
  int GetAttributeInstances(QList<vqAttributeInstance*>* attributes) override;
  // The model (type 3), a layout's sheet (type 4) or the block definition
  // (type 6) that owns the instance.
  int GetWorkingSpace(vqObjectType_e* type, vqObject** space) override;
  int GetPosition(double* x, double* y, double* z) override;
  // Moves the instance, its attributes with it, to the point.
  int SetPosition(double x, double y, double z) override;
  // The kit's factors in the block definition's insertion units.
  int GetScales(double* x, double* y, double* z) override;
  // A 0 keeps that axis; all three 0 is refused. The attributes follow by
  // the ratio of the new factors to the current ones.
  int SetScales(double x, double y, double z) override;
  int get_Rotation(double* rotation) override;
  int put_Rotation(double rotation) override;
  // Replaces the instance by its pieces in its own space; the pieces become
  // the previous selection. 0, with nothing added, when the kit refuses.
  int Explode() override;
  int GetNormal(vqMathVector** normal) override;
  int SetNormal(vqMathVector* normal) override;

  // Kit factors per API factor: the block definition's insertion units
  // over the drawing's, 1 when either is unitless.
  double UnitFactor();

private:
  OdDbBlockReferencePtr reference();
  template <class Change>
  int changeReference(Change&& apply);
};
