#include "OdKit.h"
#include "OdRxDictionary.h"
#include "OdRxDynamicLinker.h"
#include "OdRxModule.h"
#include "OdEditor.h"
#include "OdEdCommand.h"
#include "OdGsDevice.h"
#include "OdDbUserIO.h"
#include "OdSelectionSet.h"
#include "OdResBuf.h"
#include "OdStreamBuf.h"
#include "OdKitClasses.h"
#include "OdSysVarDictionary.h"
#include <cstdio>

namespace {
OdRxSystemServicesPtr g_services;
bool g_initialized = false;
OdAssertFuncPtr g_assertFunc = nullptr;

void registerCoreClasses()
{
  OdRxObject::rxInit();
  OdRxDictionary::rxInit();
  OdRxModule::rxInit();
  OdRxSystemServices::rxInit();
  OdStreamBuf::rxInit();
  OdResBuf::rxInit();
  OdRxEventReactor::rxInit();
  OdEditorReactor::rxInit();
  OdRxEvent::rxInit();
  OdEditor::rxInit();
  OdEditorImpl::rxInit();
  OdEdCommandContext::rxInit();
  OdEdCommand::rxInit();
  OdEdCommandStackReactor::rxInit();
  OdEdCommandStack::rxInit();
  OdGsDevice::rxInit();
  OdSelectionSetIterator::rxInit();
  OdSelectionSet::rxInit();
  OdDbUserIO::rxInit();
}

void unregisterCoreClasses()
{
  OdDbUserIO::rxUninit();
  OdSelectionSet::rxUninit();
  OdSelectionSetIterator::rxUninit();
  OdGsDevice::rxUninit();
  OdEdCommandStack::rxUninit();
  OdEdCommandStackReactor::rxUninit();
  OdEdCommand::rxUninit();
  OdEdCommandContext::rxUninit();
  OdEditorImpl::rxUninit();
  OdEditor::rxUninit();
  OdRxEvent::rxUninit();
  OdEditorReactor::rxUninit();
  OdRxEventReactor::rxUninit();
  OdResBuf::rxUninit();
  OdStreamBuf::rxUninit();
  OdRxSystemServices::rxUninit();
  OdRxModule::rxUninit();
  OdRxDictionary::rxUninit();
  OdRxObject::rxUninit();
}
} // namespace

void odInitialize(OdRxSystemServices* pSystemServices)
{
  if (g_initialized)
    return;
  g_services = pSystemServices;
  registerCoreClasses();
  odkitRegisterSysVarDictionary();
  odkitRegisterDatabaseClasses();

  OdRxDictionary* reg = odrxSysRegistry();
  OdEditorImplPtr editor = OdEditorImpl::createObject();
  reg->putAt(L"OdEditor", editor.get());
  reg->putAt(L"OdRxEvent", editor.get());
  OdEdCommandStackPtr commands = OdEdCommandStack::createObject();
  reg->putAt(L"OdEdCommandStack", commands.get());
  g_initialized = true;
}

void odUninitialize()
{
  if (!g_initialized)
    return;
  odrxDynamicLinker()->unloadAll();
  OdRxDictionary* reg = odrxSysRegistry();
  reg->remove(L"OdEdCommandStack");
  reg->remove(L"OdRxEvent");
  reg->remove(L"OdEditor");
  odkitUnregisterDatabaseClasses();
  odkitUnregisterSysVarDictionary();
  unregisterCoreClasses();
  g_services.release();
  g_initialized = false;
}

bool odIsInitialized() { return g_initialized; }
OdRxSystemServices* odrxSystemServices() { return g_services.get(); }

OdAssertFuncPtr odSetAssertFunc(OdAssertFuncPtr func)
{
  OdAssertFuncPtr old = g_assertFunc;
  g_assertFunc = func;
  return old;
}

OdAssertFuncPtr odGetAssertFunc() { return g_assertFunc; }

void odAssert(const char* expression, const char* fileName, int lineNumber)
{
  if (g_assertFunc)
    g_assertFunc(expression, fileName, lineNumber);
  else
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expression, fileName, lineNumber);
}

void odgsInitialize() {}
void odgsUninitialize() {}
