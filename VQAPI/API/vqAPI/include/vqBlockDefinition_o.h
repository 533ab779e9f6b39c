#pragma once
// vqBlockDefinition_o: a block definition of a document (type id 6), over a
// record of the drawing's block table. A change writes the record directly,
// opening no undo record of its own; it is refused when the record does not
// open.
#include "vqDbObjectImpl.h"
#include <OdDbBlockTableRecord.h>
#include <vqBlockDefinition_d.h>

class vqBlockDefinition_o : public vqDbObjectImpl<vqBlockDefinition, vqBlockDefinition_d, OdDbBlockTableRecord>
{
public:
  vqBlockDefinition_o(vqObject* parent, OdDbObjectId const& id);

  int GetName(QString* name) override;
  int GetBlockInstances(QList<vqBlockInstance*>* list) override;
  // The external reference whose record this is; 0 for a block of the
  // drawing's own.
  int GetExternalReference(vqExternalReference** reference) override;
  int GetAttributeDefinitions(QList<vqAttributeDefinition*>* list) override;
  int GetBoundingBox(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2) override;
  int get_Explodable(bool* explodable) override;
  int put_Explodable(bool explodable) override;
  int get_ApplyUniformScale(bool* uniform) override;
  int put_ApplyUniformScale(bool uniform) override;
  int get_BlockInsertUnits(vqBlockInsertUnits_e* units) override;
  int put_BlockInsertUnits(vqBlockInsertUnits_e units) override;
  int GetEntities(QList<long>* types, QList<vqObject*>* entities) override;
  int GetBasePoint(double* x, double* y, double* z) override;
  int SetBasePoint(double x, double y, double z) override;
  int AddTemporaryEntity(vqObject* entity) override;
  // The block's hyperlink with its flag, kept as the drawing format keeps a
  // block's link (extended data of "PE_URL": sub-location, then address,
  // description and flag in nested groups); a new value on every read.
  int SetHyperLink(vqHyperLink* link) override;
  int GetHyperLink(vqHyperLink** link) override;
  int DeleteHyperLink() override;

private:
  // Opens the record for write; the change acts on it. False when the
  // record does not open or the kit refuses.
  template <class Change>
  int change(Change apply);
};
