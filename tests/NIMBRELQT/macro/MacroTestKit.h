#pragma once
// The kit started with the action records' classes registered, for the
// tests of the records and their files.
#include "CJxActionMacroManagerImpl.h"
#include <OdKit.h>
#include <gtest/gtest.h>

class MacroKitEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    odInitialize(&m_services);
    m_manager.Initialize();
  }
  void TearDown() override
  {
    m_manager.Uninitialize();
    odUninitialize();
  }

private:
  OdStaticRxObject<OdRxSystemServices> m_services;
  CJxActionMacroManagerImpl m_manager;
};
