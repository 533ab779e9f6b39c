/*
 * Passes each call straight to the host services object given at construction and keeps no other
 * state. Strings are wrapped in CJxString on the way out and turned into kit strings on the way
 * in. The pointer is used without a test, so it must be non-null and stay alive as long as the
 * hook.
 */
#include "CJxHostProfileHook.h"
#include "CJxHostAppServicesImpl.h"

void CJxHostProfileHook::LoadVariables(CJxSettings* settings) { m_host->LoadVariables(settings); }
void CJxHostProfileHook::SaveVariables(CJxSettings* settings) { m_host->SaveVariables(settings); }
CJxString CJxHostProfileHook::program() const { return CJxString(m_host->program()); }
int CJxHostProfileHook::getLANGUAGE() const { return m_host->getLANGUAGE(); }
CJxString CJxHostProfileHook::getMYDOCUMENTSPREFIX() const { return CJxString(m_host->getMYDOCUMENTSPREFIX()); }
CJxString CJxHostProfileHook::getLOGFILEPATH() const { return CJxString(m_host->getLOGFILEPATH()); }
CJxString CJxHostProfileHook::getSAVEFILEPATH() const { return CJxString(m_host->getSAVEFILEPATH()); }
CJxString CJxHostProfileHook::getXLOADPATH() const { return CJxString(m_host->getXLOADPATH()); }
// The setters answer nothing, so the hook has no way to tell its caller whether the host took the
// value.
void CJxHostProfileHook::setLOGFILEPATH(const CJxString& value) { m_host->setLOGFILEPATH(value.toOdString()); }
void CJxHostProfileHook::setSAVEFILEPATH(const CJxString& value) { m_host->setSAVEFILEPATH(value.toOdString()); }
void CJxHostProfileHook::setXLOADPATH(const CJxString& value) { m_host->setXLOADPATH(value.toOdString()); }
void CJxHostProfileHook::setRENDERENGINE(short value) { m_host->setRENDERENGINE(value); }
void CJxHostProfileHook::setTABLEINDICATOR(short value) { m_host->setTABLEINDICATOR(value); }
