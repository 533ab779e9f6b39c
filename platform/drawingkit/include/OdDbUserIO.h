#pragma once
// How a command asks the user of a drawing for what only a drawing has:
// a selection of its objects and a colour as the drawing gives colours.
#include "OdEdUserIO.h"
#include "OdSelectionSet.h"
#include "OdSharedPtr.h"

class ODKIT_API OdDbUserIO : public OdEdUserIO {
  KIT_RX_DECLARE(OdDbUserIO)
public:
  // A colour: by layer, by block, an index or a true colour.
  virtual OdSharedPtr<OdCmColorBase> getCmColor(const OdString& prompt, int options = OdEd::kInpDefault,
                                                const OdCmColorBase* pDefaultValue = nullptr,
                                                const OdString& keywords = OdString(),
                                                OdEdColorTracker* pTracker = nullptr) = 0;
  // A selection of the drawing's entities (an OdDbSelectionSet); Enter
  // alone answers an empty one.
  virtual OdSelectionSetPtr select(const OdString& prompt = OdString(), int options = OdEd::kInpDefault,
                                   const OdSelectionSet* pDefVal = nullptr, const OdString& keywords = OdString(),
                                   OdSSetTracker* pTracker = nullptr) = 0;
};
typedef OdSmartPtr<OdDbUserIO> OdDbUserIOPtr;
