#pragma once
// vqModel_o: the model space of a document (type id 3), over its block
// record: whether it is the current space, and making it so; the style
// sheet of its layout and the drawing's current plot style; its view tiles.
#include "vqDbObjectImpl.h"
#include <OdDbLayout.h>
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
  // The model layout's style sheet, only while model space is current; "."
  // switches plot styles off.
  int get_PrintStyleTable(QString* name) override;
  int put_PrintStyleTable(QString const& name) override;
  // The drawing's current plot style; set only where plot styles are named.
  int get_PrintStyle(QString* name) override;
  int put_PrintStyle(QString const& name) override;
  // The current tile of model space, and every record of the viewport table.
  int GetActiveViewTile(vqViewTile** tile) override;
  int GetViewTiles(QList<vqViewTile*>* tiles) override;
  // Divides the active tile (or every current tile) into one of the twelve
  // standard tilings; the new tiles keep the old view's scale, the first is
  // active. No undo record of its own; a mode outside the table changes
  // nothing.
  int InsertViewTiles(vqViewTilesMode_e mode, vqViewTilesApplyTo_e applyTo, QList<vqViewTile*>* tiles) override;

private:
  // The model layout, opened as asked; null when the record is no layout
  // block or it does not open.
  OdDbLayoutPtr layout(bool forWrite);

  vqSketchManager_o* m_pSketchManager = nullptr;
};
