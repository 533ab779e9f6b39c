#pragma once
// The parser of menu, toolbar, shortcut and mouse-button macros: collects
// ordinary text in the document's execution string, performs the control
// sequences itself (^C cancel, ; and ^M Enter, \ pause, ^B ^D ^E ^G ^O ^P
// ^Q ^T ^V switches, ^H backspace, ^I tab, *^C repeat, $Pn= menu sections,
// $M= DIESEL) and hands every assembled command line to the command
// parser. A ^P inside a macro lasts only as long as the macro's parser.
#include "CJxCommandParser.h"

class CJxMacroParser : public CJxCommandParser {
public:
  CJxMacroParser(CJxDocument* document, const OdResBufPtr& input);
  ~CJxMacroParser() override;

  CJxString ParseString(const CJxString& text, OdResBufPtr& token) override;
  void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override;
  // A text that begins with "$M" is replaced by the DIESEL evaluation of
  // what follows "$M=".
  bool PrepareStringToParse(CJxString& text) override;

  virtual void OnMenu(const CJxString& text);
  virtual void OnCtrlB();
  virtual void OnCtrlC();
  virtual void OnCtrlD();
  virtual void OnCtrlE();
  virtual void OnCtrlG();
  virtual void OnCtrlH();
  virtual void OnCtrlO();
  virtual void OnCtrlP();
  virtual void OnCtrlQ();
  virtual void OnCtrlT();
  virtual void OnCtrlV();
  virtual void OnCtrlZ();
  virtual void OnCommand(const OdResBufPtr& command, OdResBufPtr& result);
  // Appends text to the command line being assembled.
  virtual void OnArbitraryInput(const CJxString& text);

  // The words of a "$Pn=" text as section and value; for tests.
  struct MenuAssignment {
    int section;
    CJxString value;
  };
  static std::vector<MenuAssignment> SplitMenuText(const CJxString& text);

  // Input that is a whole macro of the user interface (JxSendMacro): the
  // last word of each text is entered as if a blank followed it. Otherwise
  // a last word without its blank waits in the execution string.
  void SetWholeMacro(bool whole) { m_wholeMacro = whole; }

private:
  bool m_menuEchoBit0;
  bool m_wholeMacro = false;
};
