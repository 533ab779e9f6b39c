#pragma once
// What the profiles need of the host application services: the
// application-wide system variables that travel with the current profile
// (group "variables"), and the few variables the file locations read or set.
// The host services register their own hook; until then the built-in one
// holds the path variables in memory, checks them as the host would, and
// loads and saves no variables.
#include <CJxString.h>

class CJxSettings;

class CJxProfileVariablesHook {
public:
  virtual ~CJxProfileVariablesHook();

  virtual void LoadVariables(CJxSettings* settings);
  virtual void SaveVariables(CJxSettings* settings);

  // The program name, the title of the profile manager's message boxes.
  virtual CJxString program() const;
  virtual int getLANGUAGE() const;
  // The user's first documents folder; empty when there is none.
  virtual CJxString getMYDOCUMENTSPREFIX() const;
  virtual CJxString getZADOVADEZU() const;

  virtual CJxString getLOGFILEPATH() const;
  virtual CJxString getSAVEFILEPATH() const;
  virtual CJxString getXLOADPATH() const;
  // LOGFILEPATH and SAVEFILEPATH take an existing folder or the unchanged
  // value; any other value raises OdError_InvalidSysvarValue.
  virtual void setLOGFILEPATH(const CJxString& value);
  virtual void setSAVEFILEPATH(const CJxString& value);
  virtual void setXLOADPATH(const CJxString& value);
  // 0..5 and 0..1; other values raise OdError_InvalidSysvarValue.
  virtual void setRENDERENGINE(short value);
  virtual void setTABLEINDICATOR(short value);

  // The registered hook, else the built-in one. Registering null goes back
  // to the built-in hook.
  static CJxProfileVariablesHook* Get();
  static void Register(CJxProfileVariablesHook* hook);

private:
  CJxString m_logFilePath, m_saveFilePath, m_xloadPath;
  short m_renderEngine = 0;
  short m_tableIndicator = 0;
};
