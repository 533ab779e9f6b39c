/*
 * Defines the attachment's runtime class and the creator that instantiates it.
 */
#include "CJxObjectAttachment.h"
#include <OdError.h>

KIT_RX_DEFINE(CJxObjectAttachment, OdDbObjectReactor,
              KIT_RX_CREATOR((OdRxObjectImpl<CJxObjectAttachment, CJxObjectAttachment>)))
