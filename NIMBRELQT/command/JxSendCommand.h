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

// A whole macro of the user interface (a menu item, a toolbar or mouse
// button, a key, a button of the status or tab bar) through the macro
// parser: the last word of each of its texts is entered as if a blank
// followed it, so "^C^C_LINE" starts LINE, where input sent otherwise
// leaves a last word without its blank waiting on the command line.
OdResBufPtr JxSendMacro(CJxDocument* document, const CJxSystemServices::CJxExpressionParserData* data,
                        OdResBufPtr chain);
OdResBufPtr JxSendMacro(CJxDocument* document, const CJxSystemServices::CJxExpressionParserData* data,
                        const CJxString& macro);
