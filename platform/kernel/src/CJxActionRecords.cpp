/*
 * Defines the runtime class data of the action records: CJxActionRecord derives from OdRxObject,
 * and the other records derive directly from CJxActionRecord. They are all defined with
 * KIT_RX_NO_CREATOR.
 */
#include "CJxActionRecords.h"
#include <OdError.h>

KIT_RX_DEFINE(CJxActionRecord, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxUserCommand, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxUserInteraction, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxUserSelection, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxPropertyChanged, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxObjectAdded, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxObjectModified, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxSysVarChanged, CJxActionRecord, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxCustomAction, CJxActionRecord, KIT_RX_NO_CREATOR)
