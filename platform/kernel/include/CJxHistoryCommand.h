#pragma once
// A record of one command run (or of one text run as a command).
#include "CJxHistoryObject.h"
#include <OdResBuf.h>

class JXKERNEL_API CJxHistoryCommand : public CJxHistoryObject {
public:
  static CJxHistoryCommand* Create(const CJxString& localName, const CJxString& globalName, int flags);
  const CJxString& GetLocalName() const { return m_localName; }
  const CJxString& GetGlobalName() const { return m_globalName; }
  int GetFlags() const { return m_flags; }
  // The text run, for a record made of a text rather than a command.
  void SetText(const OdResBufPtr& text) { m_text = text; }
  OdResBufPtr GetTextValue() const { return m_text; }
  CJxString GetText() const override;

private:
  CJxHistoryCommand(const CJxString& localName, const CJxString& globalName, int flags);
  CJxString m_localName;
  CJxString m_globalName;
  int m_flags;
  OdResBufPtr m_text;
};
