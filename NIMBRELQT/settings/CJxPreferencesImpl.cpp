#include "CJxPreferencesImpl.h"

CJxPreferencesImpl::CJxPreferencesImpl() = default;
CJxPreferencesImpl::~CJxPreferencesImpl() = default;

void CJxPreferencesImpl::Load(CJxSettingsImpl* settings) { m_system.Load(settings); }

void CJxPreferencesImpl::Save(CJxSettingsImpl* settings) { m_system.Save(settings); }

void CJxPreferencesImpl::Apply() { m_system.Apply(); }
