#pragma once
// The kit's host-services object: the application-level variables and the
// services the kit asks of its host.
#include <OdRxObject.h>
#include <OdString.h>

class CJxHostAppServicesImpl : public OdRxObject {
public:
  CJxHostAppServicesImpl();
  ~CJxHostAppServicesImpl() override;

  OdString program() const;
  int getLANGUAGE() const { return m_LANGUAGE; }
  void setLANGUAGE(int v) { m_LANGUAGE = v; }
  int getDISPLAYOPTIONS() const { return m_DISPLAYOPTIONS; }
  void setDISPLAYOPTIONS(int v) { m_DISPLAYOPTIONS = v; }
  int getDEVOPTIONS() const { return m_DEVOPTIONS; }
  void setDEVOPTIONS(int v) { m_DEVOPTIONS = v; }
  int getDEBUGMODE() const { return m_DEBUGMODE; }
  short getHIGHLIGHTCOLOR() const { return m_HIGHLIGHTCOLOR; }
  void setHIGHLIGHTCOLOR(short v) { m_HIGHLIGHTCOLOR = v; }
  short getWINDOWAREACOLOR() const { return m_WINDOWAREACOLOR; }
  bool getAUTONEW() const { return m_AUTONEW; }
  short getMtMode() const { return m_MtMode; }
  short getRENDERENGINE() const { return m_RENDERENGINE; }
  void setRENDERENGINE(int v) { m_RENDERENGINE = short(v); }

private:
  int m_LANGUAGE = 0;
  int m_DISPLAYOPTIONS = 0;
  int m_DEVOPTIONS = 0;
  int m_DEBUGMODE = 0;
  short m_HIGHLIGHTCOLOR = 0;
  short m_WINDOWAREACOLOR = 7;
  bool m_AUTONEW = false;
  short m_MtMode = 0;
  short m_RENDERENGINE = 2;
};
