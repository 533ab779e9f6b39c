#pragma once
// vqSolid_o: a filled plane solid of a document (vqSolidType), over the kit's OdDbSolid, or
// over a temporary one of no drawing: its corners, thickness and normal
// (vqCornerEntityImpl); the common entity members are the entity layer's.
#include "vqCornerEntityImpl.h"
#include <OdDbSolid.h>
#include <vqSolid_d.h>

class vqSolid_o : public vqCornerEntityImpl<vqSolid, vqSolid_d, OdDbSolid>
{
public:
  vqSolid_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one of no drawing.
  vqSolid_o(vqObject* parent, OdSmartPtr<OdDbSolid> const& entity);

protected:
  const wchar_t* normalAssertion() const override { return L"!pSolid.isNull()"; }
};
