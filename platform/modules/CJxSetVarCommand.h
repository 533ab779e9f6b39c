#pragma once
// The variable command: asks for a variable's name (typing a variable's
// name at the command line runs it with the name as the first answer),
// shows the value and asks for a new one through the prompt of the
// variable's kind (integer, real, distance, angle, point or text, with the
// prompt's own messages for a wrong answer), and sets it through the kit's
// variable dictionary. A value the variable refuses is reported and leaves
// it unchanged; Enter keeps the value.
#include <CJxString.h>
#include <OdEdCommand.h>
#include <OdResBuf.h>

class CJxUserIO;
class OdDbDatabase;

class CJxSetVarCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JXCOMMANDS"); }
  const OdString globalName() const override { return OdString(L"SETVAR"); }
  // A step of its own when typed alone, so that U takes the change back; run
  // inside another command (quoted) the change joins that command's step.
  OdInt32 flags() const override { return kTransparent; }
  void execute(OdEdCommandContext* pCmdCtx) override;

  // Asks for the name and the value on the user input, for the drawing.
  // A typed name, when given, is the first answer.
  static void Run(CJxUserIO* io, OdDbDatabase* drawing, const CJxString& typedName = CJxString());

  // How the new value of a variable is asked for.
  enum InputKind { kInteger, kFlag, kInteger64, kReal, kDistance, kAngle, kPoint, kText };
  // The prompt for the variable of that name whose value is the one given.
  static InputKind InputKindOf(const CJxString& name, const OdResBuf* value);

  // The value as the command line shows it: numbers in their shortest exact
  // form, points as x,y[,z], texts as they are.
  static CJxString FormatValue(const OdResBuf* value);
};
