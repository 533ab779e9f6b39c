#include "vqViewTile_o.h"

vqViewTile_o::vqViewTile_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqViewTileType);
}
