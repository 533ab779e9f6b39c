#include "CJxUIMenuMac.h"

CJxUIMenuMac* CJxUIMenuMac::instance()
{
  static CJxUIMenuMac* single = new CJxUIMenuMac();
  return single;
}

QAction* CJxUIMenuMac::getAction(enumLinkedAction which) const
{
  switch (which) {
  case kQuit: return m_quitAction;
  case kAbout: return m_aboutAction;
  case kPreferences: return m_preferencesAction;
  }
  return nullptr;
}
