#include "CJxActionMacroManagerImpl.h"
#include "CJxObjectAttachment.h"
#include <CJxActionRecords.h>

void CJxActionMacroManagerImpl::Initialize()
{
  if (m_initialized)
    return;
  CJxActionRecord::rxInit();
  CJxUserCommand::rxInit();
  CJxUserInteraction::rxInit();
  CJxPropertyChanged::rxInit();
  CJxObjectAdded::rxInit();
  CJxObjectModified::rxInit();
  CJxSysVarChanged::rxInit();
  CJxUserSelection::rxInit();
  CJxCustomAction::rxInit();
  CJxObjectAttachment::rxInit();
  m_initialized = true;
}

void CJxActionMacroManagerImpl::Uninitialize()
{
  if (!m_initialized)
    return;
  CJxActionRecord::rxUninit();
  CJxUserCommand::rxUninit();
  CJxUserInteraction::rxUninit();
  CJxPropertyChanged::rxUninit();
  CJxObjectAdded::rxUninit();
  CJxObjectModified::rxUninit();
  CJxSysVarChanged::rxUninit();
  CJxUserSelection::rxUninit();
  CJxCustomAction::rxUninit();
  CJxObjectAttachment::rxUninit();
  m_initialized = false;
}
