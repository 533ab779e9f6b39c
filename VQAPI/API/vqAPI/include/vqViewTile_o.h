#pragma once
// vqViewTile_o: one tile of model space (type id 121), over a record of
// the drawing's viewport table. Its handle, custom data and extension
// dictionary are the drawing-object layer's.
#include "vqDbObjectImpl.h"
#include <OdDbViewportTableRecord.h>
#include <vqViewTile_d.h>

class vqViewTile_o : public vqDbObjectImpl<vqViewTile, vqViewTile_d, OdDbViewportTableRecord>
{
public:
  vqViewTile_o(vqObject* parent, OdDbObjectId const& id);

  int get_Active(bool* active) override;
  // False passes the activity to the next record (after the last, the first).
  int put_Active(bool active) override;
  int get_CCSPerViewTile(bool* on) override;
  int put_CCSPerViewTile(bool on) override;
  int get_CSIconAtOrigin(bool* on) override;
  int put_CSIconAtOrigin(bool on) override;
  int get_CSIconIsOn(bool* on) override;
  int put_CSIconIsOn(bool on) override;
  // Makes the viewport record of the name active.
  int ActivateView(QString const& name) override;
  // Merges a tile sharing one whole edge with this one into it; the other
  // record is erased. Only while model space is current.
  int Join(vqViewTile* other) override;

private:
  // The viewport table of the tile's drawing, opened as asked.
  OdSmartPtr<OdDbObject> table(bool forWrite);
  // Sets bits of the record's coordinate-system icon setting.
  int setIconBit(OdInt16 bit, bool on);
};
