// vqHttpApiService: the local HTTP service of the automation interface.
#include "QtServiceControl.h"
#include "vqHttpService.h"
#include "vqNetworkMgr.h"

#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
  // A background program needs no GLib integration; Qt's own event loop
  // costs fewer system calls for every socket event.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
    qputenv("QT_NO_GLIB", "1");
  // The framework's registry lives in the per-user control folder.
  QString why;
  const QString folder = controlFolder(&why);
  if (folder.isEmpty())
    std::fprintf(stderr, "The control folder cannot be used: %s\n", why.toLocal8Bit().constData());
  else
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder);
  std::fprintf(stderr, "(Example uses dummy settings file: %s/QtSoftware.conf)\n", folder.toLatin1().constData());

  vqNetworkMgr manager(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
  setNetworkMgr(&manager);
  int result;
  {
    vqHttpService service(argc, argv);
    result = service.exec();
  }
  setNetworkMgr(nullptr);
  return result;
}
