#pragma once
// A record of one input value given to a command.
#include "CJxHistoryObject.h"
#include <OdResBuf.h>

class JXKERNEL_API CJxHistoryArg : public CJxHistoryObject {
public:
  static CJxHistoryArg* Create(const OdResBufPtr& value);
  OdResBufPtr GetValue() const { return m_value; }
  CJxString GetText() const override;

private:
  explicit CJxHistoryArg(const OdResBufPtr& value) : m_value(value) {}
  OdResBufPtr m_value;
};
