#pragma once
// The variable command: asks for a variable's name (typing a variable's
// name at the command line runs it with the name as the first answer),
// shows the value and asks for a new one, which it converts to the
// variable's kind and sets through the kit's variable dictionary.
#include <CJxString.h>
#include <OdEdCommand.h>
#include <OdResBuf.h>

class CJxUserIO;
class OdDbDatabase;

class CJxSetVarCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JXCOMMANDS"); }
  const OdString globalName() const override { return OdString(L"SETVAR"); }
  OdInt32 flags() const override { return kTransparent | kNoUndoMarker; }
  void execute(OdEdCommandContext* pCmdCtx) override;

  // Asks for the name and the value on the user input, for the drawing.
  // A typed name, when given, is the first answer.
  static void Run(CJxUserIO* io, OdDbDatabase* drawing, const CJxString& typedName = CJxString());

  // The value as the command line shows it: numbers in their shortest exact
  // form, points as x,y[,z], texts as they are.
  static CJxString FormatValue(const OdResBuf* value);
  // The typed text as a value of the same kind as the current value; null
  // when the text is no such value.
  static OdResBufPtr ParseValue(const CJxString& text, const OdResBuf* current);
};
