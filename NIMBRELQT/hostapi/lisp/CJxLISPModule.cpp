/*
 * Opens shared libraries by path or by bundle location, and keeps the one handle through which
 * LISP engines are created and given back. Load must succeed before an engine can be made, and
 * engines must be given back before Unload, since both entry points are looked up through the
 * handle.
 */
#include "CJxLISPModule.h"
#include <CJxLISP.h>
#include <CJxUtils.h>
#include <OdString.h>
#include <dlfcn.h>

namespace {
void* open(const CJxString& path)
{
  return ::dlopen(OdString(path.str()).toUtf8().c_str(), RTLD_LAZY | RTLD_LOCAL);
}
}

void* LoadLibraryInternal(const wchar_t* name)
{
  if (!name || !*name)
    return nullptr;
  const CJxString given(name);
  if (given[0] == L'/')
    return open(given);
  // The bundle keeps its libraries in the Frameworks folder beside the
  // program's folder; the build keeps them beside the program.
  const CJxString folder = CJxUtils::applicationDirPath();
  if (void* handle = open(folder + L"/../Frameworks/" + given))
    return handle;
  return open(folder + L"/" + given);
}

bool CJxLISPModule::Load()
{
  // A repeated Load keeps the first handle, so one dlclose in Unload balances it.
  if (!m_handle)
    m_handle = LoadLibraryInternal(L"zodEDEROR.so");
  return m_handle != nullptr;
}

void CJxLISPModule::Unload()
{
  if (m_handle)
    ::dlclose(m_handle);
  // Cleared so that a second Unload does not close the handle again.
  m_handle = nullptr;
}

CJxLISP* CJxLISPModule::CreateJxLISP()
{
  if (!m_handle)
    return nullptr;
  auto create = reinterpret_cast<JxCreateJxLISPFunc>(::dlsym(m_handle, "CreateJxLISP"));
  return create ? create() : nullptr;
}

void CJxLISPModule::ReleaseJxLISP(CJxLISP* engine)
{
  if (!m_handle || !engine)
    return;
  if (auto release = reinterpret_cast<JxDeleteJxLISPFunc>(::dlsym(m_handle, "DeleteJxLISP")))
    release(engine);
}
