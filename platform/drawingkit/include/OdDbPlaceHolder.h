#pragma once
// An object without data that only holds an entry of a dictionary (the
// "Normal" plot style of the plot-style-name dictionary).
#include "OdDbObject.h"

class ODKIT_API OdDbPlaceHolder : public OdDbObject {
  KIT_RX_DECLARE(OdDbPlaceHolder)
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;
