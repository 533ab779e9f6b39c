#pragma once
// The record of one command that ran while recording, with the records of
// everything completed while it ran. It replays as its name followed by
// the input of its nested records.
#include "CJxActionSaver.h"

class CJxUserCommandImpl : public OdRxObjectImpl<CJxUserCommand, CJxUserCommand>, public CJxActionSaver {
public:
  CJxUserCommandImpl(const CJxString& globalName, const CJxString& localName, bool actionMacro);
  // Without names, for the file reader.
  CJxUserCommandImpl() = default;
  ~CJxUserCommandImpl() override;

  OdRxObjectPtr clone() const override;
  bool IsExecutable() const override { return true; }
  OdSmartPtr<OdResBuf> GetExecutableData() const override;
  // The same input as it is played: a command that ran at one of this
  // one's prompts is named there as a transparent command ("'NAME"), or
  // the prompt would take its name as the answer.
  OdSmartPtr<OdResBuf> GetPlaybackData() const;
  OdSmartPtr<OdResBuf> GetGlobalName() const override { return m_globalName; }
  OdSmartPtr<OdResBuf> GetLocalName() const override { return m_localName; }
  CJxActionList& GetNestedActions() override { return m_nested; }
  const CJxActionList& GetNestedActions() const override { return m_nested; }
  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

  void SetRestoreSelection(bool restore) { m_restoreSelection = restore; }
  bool GetRestoreSelection() const { return m_restoreSelection; }
  bool IsActionMacro() const { return m_actionMacro; }

  // LoadXML with the nested records counted against the file's budget;
  // false once it is spent.
  bool LoadNested(QDomElement& element, int& budget);

private:
  OdSmartPtr<OdResBuf> inputChain(bool played) const;
  OdSmartPtr<OdResBuf> m_globalName;
  OdSmartPtr<OdResBuf> m_localName;
  bool m_restoreSelection = false;
  bool m_actionMacro = false;
  CJxActionList m_nested;
};
