#pragma once
// Every route of input into the command machinery ends here: typed lines,
// menu macros, scripts, drops, trackers, LISP, the host C interface, queued
// expressions and the automation interface.
#include <CJxSystemServices.h>
#include <JxRbCommandChain.h>
#include <OdResBuf.h>
#include <cstdarg>

class CJxDocument;

// Wraps the input in a new parser of the document, the command parser
// (true) or the macro parser (false). When a prompt of the document waits,
// the parser is chained to the one the prompt reads from and the input is
// handed over (custom event 1264); the answer is 5000 at once. Otherwise it
// runs now, nested in whatever runs, and the answer is the result of its
// last token (5000 after a command, -5002 after a cancel, -5001 after an
// error). An empty input answers 5000 and does nothing.
OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, int type, ...);
OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, OdResBufPtr chain);
