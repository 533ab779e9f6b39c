#pragma once
// Every route of text into the command machinery ends here: typed input,
// menu macros, scripts, LISP and the automation interface.
#include <CJxSystemServices.h>
#include <OdResBuf.h>
#include <cstdarg>

class CJxDocument;

// Builds a chain from (type code, value) pairs ended by 5000: strings for
// 5005 and 1000-range string codes, reals, integers, points. Null when the
// list is empty.
OdResBufPtr CreateRbCommandChain(int type, va_list args);
OdResBufPtr CreateRbCommandChain(int type, ...);

// Sends the chain to the document's command parser (true) or macro parser
// (false). Answers a buffer of type 5100 when the command ran, 5000 when it
// was handed on, -5002 when it was cancelled, another code when it failed.
OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, int type, ...);
OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, OdResBufPtr chain);
