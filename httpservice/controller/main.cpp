// vqHttpApiController: installs, uninstalls, starts, stops, pauses, resumes,
// commands and reports a service of the service framework. Every outcome is
// a printed line; the exit status is 1 after an operation that "was not"
// done, else 0.
#include "QtServiceControl.h"
#include "QtServiceController.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Printed for too few arguments and for an option that matches no branch; neither case counts as a
// failure, so the exit status stays 0.
const char* const kUsage =
  "controller [-i PATH | SERVICE_NAME [-v | -u | -s | -t | -p | -r | -c CODE] | -h] [-w]\n\n"
  "\t-i(nstall) PATH\t: Install the service\n"
  "\t-v(ersion)\t: Print status of the service\n"
  "\t-u(ninstall)\t: Uninstall the service\n"
  "\t-s(tart)\t: Start the service\n"
  "\t-t(erminate)\t: Stop the service\n"
  "\t-p(ause)\t: Pause the service\n"
  "\t-r(esume)\t: Resume the service\n"
  "\t-c(ommand) CODE\t: Send a command to the service\n"
  "\t-h(elp)\t\t: Print this help info\n"
  "\t-w(ait)\t\t: Wait for keypress when done";

const char* was(bool done)
{
  return done ? "was" : "was not";
}

// Prints the outcome of an operation on a named service.
bool report(const QString& name, bool done, const char* verb)
{
  // Hands the outcome back unchanged, so that a caller can print it and set its failure flag in
  // one statement.
  std::printf("The service \"%s\" %s %s.\n", name.toLatin1().constData(), was(done), verb);
  return done;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QString why;
  // The settings path has to be in place before the first QSettings object is made, because
  // setPath does not reach objects that already exist. An empty folder is reported but does not
  // end the program; QSettings then keeps its default system path.
  const QString folder = controlFolder(&why);
  if (folder.isEmpty())
    std::fprintf(stderr, "The control folder cannot be used: %s\n", why.toLocal8Bit().constData());
  else
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder);
  std::fprintf(stderr, "(Example uses dummy settings file: %s/QtSoftware.conf)\n", folder.toLatin1().constData());

  QStringList args;
  for (int i = 1; i < argc; ++i)
    args.append(QString::fromUtf8(argv[i]));
  bool failed = false;

  // Every operation takes at least two arguments, so a lone -h, a lone service name and an empty
  // command line all end here.
  if (args.size() < 2) {
    std::puts(kUsage);
  } else if (args.at(0) == QLatin1String("-i") || args.at(0) == QLatin1String("-install")) {
    const QString account = args.size() > 2 ? args.at(2) : QString();
    const QString password = args.size() > 3 ? args.at(3) : QString();
    const bool done = QtServiceController::install(args.at(1), account, password);
    std::printf("The service %s installed.\n", was(done));
    failed = !done;
  } else {
    // Outside of -i the name comes first and the option second: "Foo -s" starts the service Foo.
    const QString name = args.at(0);
    const QString option = args.at(1);
    QtServiceController controller(name);
    if (option == QLatin1String("-u") || option == QLatin1String("-uninstall")) {
      failed = !report(name, controller.uninstall(), "uninstalled");
    } else if (option == QLatin1String("-s") || option == QLatin1String("-start")) {
      QStringList startArgs;
      // Index 3 of argv is the first word after the option: "controller Foo -s a b" passes a and b
      // to the service.
      for (int i = 3; i < argc; ++i)
        startArgs.append(QString::fromLocal8Bit(argv[i]));
      failed = !report(name, controller.start(startArgs), "started");
    } else if (option == QLatin1String("-t") || option == QLatin1String("-terminate")) {
      failed = !report(name, controller.stop(), "stopped");
    } else if (option == QLatin1String("-p") || option == QLatin1String("-pause")) {
      failed = !report(name, controller.pause(), "paused");
    } else if (option == QLatin1String("-r") || option == QLatin1String("-resume")) {
      // The size test is part of the condition, so -c without a CODE matches no branch and prints
      // the usage text instead of sending anything.
      failed = !report(name, controller.resume(), "resumed");
    } else if ((option == QLatin1String("-c") || option == QLatin1String("-command")) && args.size() > 2) {
      const bool done = controller.sendCommand(args.at(2).toInt());
      std::printf("The command %s sent to the service \"%s\".\n", was(done), name.toLatin1().constData());
      failed = !done;
    } else if (option == QLatin1String("-v") || option == QLatin1String("-version")) {
      // A status query leaves the failure flag alone: it exits with 0 even when the service is not
      // installed. Path, description and startup type are printed only for an installed one.
      const bool installed = controller.isInstalled();
      std::printf("The service\n\t\"%s\"\n\n", name.toLatin1().constData());
      std::printf("is %s", installed ? "installed" : "not installed");
      std::printf(" and %s\n\n", controller.isRunning() ? "running" : "not running");
      if (installed) {
        std::printf("path: %s\n", controller.serviceFilePath().toLatin1().constData());
        std::printf("description: %s\n", controller.serviceDescription().toLatin1().constData());
        std::printf("startup: %s\n", controller.startupType() == QtServiceController::AutoStart ? "Auto" : "Manual");
      }
    } else {
      std::puts(kUsage);
    }
  }

  // Looked at only as the last argument, and after the operation is done, so the outcome is
  // already printed when the program waits. The prompt has no line end and needs the flush to
  // show. At the end of input getline returns at once, and the wait is over.
  if (!args.isEmpty() && (args.last() == QLatin1String("-w") || args.last() == QLatin1String("-wait"))) {
    std::printf("\nPress Enter to continue...");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    std::printf("\n");
  }
  return failed ? 1 : 0;
}
