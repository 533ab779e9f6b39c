#include "CJxSysVarChangedImpl.h"
#include "CJxActionSaver.h"

void CJxSysVarChangedImpl::SetValue(OdSmartPtr<OdResBuf> value)
{
  m_value = JxCopyResBufElement(value.get());
}
