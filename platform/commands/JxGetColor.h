#pragma once
// The command line's colour question: a colour by its number (1 to 255)
// or its name ("red" to "white"), ByLayer and ByBlock (also as 256 and 0)
// when allowed, and a true colour ("r,g,b") after the keyword Truecolor
// when allowed.
#include <CJxString.h>
#include <OdCmColor.h>

class CJxUserIO;

// Asks through the user-input object with the prompt (plain text; empty:
// "Enter a color name or number (1-255)"). Answers 5100 with the colour
// written; -5005 for Enter alone (the colour as it was); -5002 when
// cancelled; -5001 when the answer names no colour and askAgain is false
// (with askAgain the question is asked again after a message).
int GetColor(CJxUserIO* io, OdCmColor& color, bool byLayerAndBlock, bool trueColor, const CJxString& prompt,
             bool askAgain);
