// The least a start of the program can be, bench_startup's second
// reference: the bare window of BareWindow.cpp in a process that links the
// libraries the program links and loads the modules a start loads, by name
// and in the start's order, without starting any of them (no kit start, no
// profile, no main window, no drawing). Ends with status 1 when a module
// does not load.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <dlfcn.h>
#include <string>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  for (const char* module : {"JXGripPoints.tx", "JXProperties.tx", "JXCurves.tx", "TD_DynBlocks.tx", "JXEvalWatcher.tx",
                             "JxCIP.tx", "vqApi.tx", "JXCommands.tx", "JXDimCommands.tx", "libJxCharMap.so",
                             "RxRasterServices.tx", "zodEDEROR.so", "libvqInterface.so"}) {
    const std::string path = std::string(TS_BIN_DIR "/") + module;
    if (!::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
      std::fprintf(stderr, "bench_startup_linked: %s\n", ::dlerror());
      return 1;
    }
  }
  QMainWindow window;
  window.resize(800, 600);
  window.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
