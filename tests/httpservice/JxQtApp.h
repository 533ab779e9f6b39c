#pragma once
// The Qt application object of a test program, made on first use; the
// service's classes need an event loop.
#include <QCoreApplication>

namespace JxTest {

inline QCoreApplication* EnsureApp()
{
  static int argc = 1;
  static char name[] = "httpservice_test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance())
    new QCoreApplication(argc, argv);
  return QCoreApplication::instance();
}

} // namespace JxTest
