#include "vqMain.h"
#include "vqApplication_o.h"
#include <vqinterface.h>
#include <QCoreApplication>
#include <QLibrary>

namespace {

// Made without a file name when the module is loaded; its destruction
// leaves the library loaded.
QLibrary vqInterfaceDll;
vqGetVqInterfaceFunc g_entry = nullptr;

} // namespace

// The interface object the module is bound to; null until the first binding
// and after a disconnect.
vqInterface_x* g_vqIntX = nullptr;

namespace {

bool bindLibrary()
{
  if (g_entry)
    return true;
  if (!QCoreApplication::instance())
    return false;
  // The bundle's Frameworks folder first, then beside the program, where
  // the build keeps it; the loader adds the platform's prefix and suffix.
  const QString folder = QCoreApplication::applicationDirPath();
  bool loaded = false;
  for (QString const& path : {folder + QStringLiteral("/../Frameworks/vqInterface"), folder + QStringLiteral("/vqInterface")}) {
    vqInterfaceDll.setFileName(path);
    if ((loaded = vqInterfaceDll.load()))
      break;
  }
  if (!loaded)
    return false;
  auto entry = reinterpret_cast<vqGetVqInterfaceFunc>(vqInterfaceDll.resolve("getVqInterface"));
  if (!entry)
    return false;
  g_entry = entry;
  g_vqIntX = entry();
  return true;
}

} // namespace

vqInterface_x* getVqInterfaceX()
{
  if (!g_vqIntX)
    bindLibrary();
  return g_vqIntX;
}

vqInterface_x* acquireVqInterfaceX()
{
  if (!bindLibrary())
    return nullptr;
  if (!g_vqIntX)
    g_vqIntX = g_entry();
  return g_vqIntX;
}

bool isVqInterfaceBound()
{
  return bindLibrary();
}

bool connectToInterface()
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!g_vqIntX || !app)
    return false;
  g_vqIntX->connect(app);
  return true;
}

void disconnectInterface()
{
  if (vqInterface_x* face = g_vqIntX) {
    g_vqIntX = nullptr;
    face->disConnect();
  }
}

bool vqInterfaceUnload()
{
  return vqInterfaceDll.unload();
}
