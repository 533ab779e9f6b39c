#pragma once
// vqRichLine_o: a rich line (multiline) of a document (vqRichLineType), over the kit's OdDbMline, or
// over a temporary one of no drawing; the common entity members are the
// entity layer's.
#include "vqEntityImpl.h"
#include <OdDbMline.h>
#include <vqRichLine_d.h>

class vqRichLine_o : public vqEntityImpl<vqRichLine, vqRichLine_d, OdDbMline>
{
public:
  vqRichLine_o(vqObject* parent, OdDbObjectId const& id);
  vqRichLine_o(vqObject* parent, OdSmartPtr<OdDbMline> const& entity);
};
