#pragma once
// The least of the services a reader that asks for the current profile
// needs (the CUIX import takes archives only while a profile is current):
// the settings format registered, the profile manager started on the
// private home with the shipped profiles beside the program, and a services
// hub that answers nothing but that manager.
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxStubSystemServices.h"
#include "FuzzFault.h"

class FuzzProfileServices : public CJxStubSystemServices {
public:
  CJxProfileManager* GetJxProfileManager() override { return &m_manager; }

  static void Start()
  {
    CJxSettingsImpl::OnCreate();
    static FuzzProfileServices* services = new FuzzProfileServices;
    services->m_manager.OnDWGDirectInitialized();
    SetJxSystemServices(services);
    if (!CJxProfileManagerImpl::GetServicesCurrentProfile())
      fuzzFault("no profile is current: the fuzz target cannot reach its reader");
  }

private:
  CJxProfileManagerImpl m_manager;
};
