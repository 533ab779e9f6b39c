#pragma once
// Hands the profiles' questions about system variables to the host
// services: loading and saving the variables with a profile's settings, and
// the few variables the file locations read and set.
#include "CJxProfileVariablesHook.h"

class CJxHostAppServicesImpl;

class CJxHostProfileHook : public CJxProfileVariablesHook {
public:
  explicit CJxHostProfileHook(CJxHostAppServicesImpl* host) : m_host(host) {}

  void LoadVariables(CJxSettings* settings) override;
  void SaveVariables(CJxSettings* settings) override;
  CJxString program() const override;
  int getLANGUAGE() const override;
  CJxString getMYDOCUMENTSPREFIX() const override;
  CJxString getLOGFILEPATH() const override;
  CJxString getSAVEFILEPATH() const override;
  CJxString getXLOADPATH() const override;
  void setLOGFILEPATH(const CJxString& value) override;
  void setSAVEFILEPATH(const CJxString& value) override;
  void setXLOADPATH(const CJxString& value) override;
  void setRENDERENGINE(short value) override;
  void setTABLEINDICATOR(short value) override;

private:
  CJxHostAppServicesImpl* m_host;
};
