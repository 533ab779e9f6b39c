#pragma once
// vqDimensionStyleUserData_o: the style overrides of one object (type id
// 106), a child of that object's API object (its owner): a dimension (the
// general view or a kind object), a leader or a tolerance. Its nine option
// groups are made on first request and kept as its children; they read the
// owner's values in effect and write the owner's overrides.
#include <OdDbObject.h>
#include <vqDimensionStyleUserData_d.h>

class vqDocument_o;

class vqDimensionStyleUserData_o : public vqDimensionStyleUserData_d
{
public:
  enum OwnerKind { None, Dimension, Leader, Tolerance };

  explicit vqDimensionStyleUserData_o(vqObject* parent);

  int IsSame(vqDimensionStyleUserData* other) override;
  int GetDimensionStyleAngularDimensionOptions(vqDimensionStyleAngularDimensionOptions** group) override;
  int GetDimensionStyleArrowsOptions(vqDimensionStyleArrowsOptions** group) override;
  int GetDimensionStyleDualDimensionOptions(vqDimensionStyleDualDimensionOptions** group) override;
  int GetDimensionStyleLinearDimensionOptions(vqDimensionStyleLinearDimensionOptions** group) override;
  int GetDimensionStyleRadialDiameterDimensionOptions(vqDimensionStyleRadialDiameterDimensionOptions** group) override;
  int GetDimensionStyleFitOptions(vqDimensionStyleFitOptions** group) override;
  int GetDimensionStyleLineOptions(vqDimensionStyleLineOptions** group) override;
  int GetDimensionStyleTextOptions(vqDimensionStyleTextOptions** group) override;
  int GetDimensionStyleToleranceOptions(vqDimensionStyleToleranceOptions** group) override;

  // The owner's kind by its type id; None for any other owner.
  OwnerKind ownerKind() const;
  vqDocument_o* getDocument() const;
  // The owner's kit object opened for read or write (an entity on a locked
  // layer does not open for write, an erased one opens for neither); null
  // when the owner is not of that kind.
  OdDbObjectPtr getDimension(bool forWrite) const;
  OdDbObjectPtr getLeader(bool forWrite) const;
  OdDbObjectPtr getTolerance(bool forWrite) const;

private:
  OdDbObjectPtr openOwner(OwnerKind kind, bool forWrite) const;

  vqObject* m_groups[9] = {};
};
