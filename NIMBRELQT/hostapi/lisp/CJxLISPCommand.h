#pragma once
// A command that a document's LISP defines with a function "C:NAME": it
// runs the function through the document's command parser. Each document's
// LISP commands form a group of their own in the kit's command stack.
#include <CJxString.h>
#include <OdEdCommand.h>

class CJxLISPRadozuImpl;

class CJxLISPCommand : public OdEdCommand {
public:
  // The kit's transparent, uses-pick-set, defun and no-undo-marker bits:
  // the function's changes go into the LISP evaluation's own undo step.
  static const OdInt32 kFlags = 0x1000803;

  CJxLISPCommand(const CJxString& name, short type, CJxLISPRadozuImpl* glue);

  const OdString groupName() const override;
  const OdString globalName() const override { return m_name.toOdString(); }
  const OdString localName() const override { return m_name.toOdString(); }
  OdInt32 flags() const override { return kFlags; }
  void execute(OdEdCommandContext* context) override;
  // Runs "(C:NAME) " through the parser: 5100, -5001 (a LISP error) or
  // -5002 (a cancel).
  int Execute(OdEdCommandContext* context);
  void Help();

  short GetType() const { return m_type; }
  const CJxString& GetHelpFile() const { return m_helpFile; }
  const CJxString& GetHelpKey() const { return m_helpKey; }
  void SetHelpInfo(const CJxString& file, const CJxString& key)
  {
    m_helpFile = file;
    m_helpKey = key;
  }
  CJxLISPRadozuImpl* GetGlue() const { return m_glue; }

private:
  short m_type;
  CJxString m_name;
  CJxString m_helpFile;
  CJxString m_helpKey;
  CJxLISPRadozuImpl* m_glue;
};
