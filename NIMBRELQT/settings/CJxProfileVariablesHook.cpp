/*
 * Keeps the variables that the profiles use when no host has registered a hook, and hands out
 * whichever hook is in force. The path setters store into members that the matching getters read
 * back, so values last as long as the hook object. A setter that checks its value does so before
 * storing, so a refused value throws and leaves the old one in place.
 */
#include "CJxProfileVariablesHook.h"
#include <CJxResources.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
CJxProfileVariablesHook* g_hook = nullptr;

bool namesFolder(const CJxString& value)
{
  // Empty is let through so that a path can be cleared; a relative path is looked up from the
  // current working directory.
  return value.empty() || QDir(value.toQString()).exists();
}
} // namespace

CJxProfileVariablesHook::~CJxProfileVariablesHook()
{
  if (g_hook == this)
    g_hook = nullptr;
}

CJxProfileVariablesHook* CJxProfileVariablesHook::Get()
{
  static CJxProfileVariablesHook builtIn;
  return g_hook ? g_hook : &builtIn;
}

void CJxProfileVariablesHook::Register(CJxProfileVariablesHook* hook) { g_hook = hook; }

void CJxProfileVariablesHook::LoadVariables(CJxSettings*) {}
void CJxProfileVariablesHook::SaveVariables(CJxSettings*) {}

CJxString CJxProfileVariablesHook::program() const
{
  if (CJxResources* resources = GetJxResources())
    return resources->GetApplicationName();
  return CJxString(QCoreApplication::applicationName());
}

// 0 makes CJxProfileUIHook::GetLanguage go by the system locale.
int CJxProfileVariablesHook::getLANGUAGE() const { return 0; }

CJxString CJxProfileVariablesHook::getMYDOCUMENTSPREFIX() const
{
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
  return folders.isEmpty() ? CJxString() : CJxString(folders.first());
}

CJxString CJxProfileVariablesHook::getZADOVADEZU() const { return CJxString(); }
CJxString CJxProfileVariablesHook::getLOGFILEPATH() const { return m_logFilePath; }
CJxString CJxProfileVariablesHook::getSAVEFILEPATH() const { return m_saveFilePath; }
CJxString CJxProfileVariablesHook::getXLOADPATH() const { return m_xloadPath; }

void CJxProfileVariablesHook::setLOGFILEPATH(const CJxString& value)
{
  // Compared before the folder check, so setting the current value again succeeds even if its
  // folder has been deleted since.
  if (value == m_logFilePath)
    return;
  if (!namesFolder(value))
    throw OdError_InvalidSysvarValue(OdString(L"LOGFILEPATH"));
  m_logFilePath = value;
}

void CJxProfileVariablesHook::setSAVEFILEPATH(const CJxString& value)
{
  if (value == m_saveFilePath)
    return;
  if (!namesFolder(value))
    throw OdError_InvalidSysvarValue(OdString(L"SAVEFILEPATH"));
  m_saveFilePath = value;
}

void CJxProfileVariablesHook::setXLOADPATH(const CJxString& value) { m_xloadPath = value; }

void CJxProfileVariablesHook::setRENDERENGINE(short value)
{
  // Both ends are allowed: 5 is stored, 6 and -1 throw.
  if (value < 0 || value > 5)
    throw OdError_InvalidSysvarValue(OdString(L"RENDERENGINE"));
  m_renderEngine = value;
}

void CJxProfileVariablesHook::setTABLEINDICATOR(short value)
{
  if (value < 0 || value > 1)
    throw OdError_InvalidSysvarValue(OdString(L"TABLEINDICATOR"));
  m_tableIndicator = value;
}
