#pragma once
// The chain of input that every route into the command machinery sends:
// built from (type code, value) pairs, as the framework's senders of
// commands (the hub's SendStringToExecute, JxSendCommand, a document's start
// list) give them.
#include "JxKernelExport.h"
#include <OdResBuf.h>
#include <cstdarg>

// Builds a chain from (type code, value) pairs ended by 5000 or 0: 1000 and
// 5005 take a wide string, 5003 and 5010 an int, 5001 and 5004 a double,
// 5009 the address of a point and 5006 of an object id (both copied), 5007
// a selection set; -5002 (cancel) and other codes take no value. Null when
// the list is empty.
JXKERNEL_API OdResBufPtr CreateRbCommandChain(int type, va_list args);
JXKERNEL_API OdResBufPtr CreateRbCommandChain(int type, ...);
