#include "OdEdUserIO.h"
#include "OdDbUserIO.h"
#include "OdError.h"
#include "OdRxClass.h"

OdEdEmptyInput::~OdEdEmptyInput() = default;

KIT_RX_DEFINE(OdDbUserIO, OdEdUserIO, KIT_RX_NO_CREATOR)
