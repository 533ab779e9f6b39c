/*
 * Makes the process's one QCoreApplication on demand and brackets each test with a freshly
 * connected interface singleton. The call log is reset against root before and after connecting,
 * and against null before root is deleted.
 */
#include "vqInterfaceTestSupport.h"

#include <QCoreApplication>

QCoreApplication* vqTestCoreApplication()
{
  static int argc = 1;
  // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
  static char name[] = "test_vqinterface";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance())
    new QCoreApplication(argc, argv);
  return QCoreApplication::instance();
}

QString vqNewestJournalEntry()
{
  const QStringList journal = auAPICallJournal();
  return journal.isEmpty() ? QString() : journal.last();
}

void vqConnectedTest::SetUp()
{
  vqTestCoreApplication();
  root = new vqObject;
  vqTestLog::get().reset(root);
  application = new vqApplication_t;
  vqInterface_x* singleton = getVqInterface();
  singleton->connect(application);
  face = singleton->getVqApplicationI();
  vqTestLog::get().reset(root);
}

void vqConnectedTest::TearDown()
{
  vqTestLog::get().reset(nullptr);
  destroyVqInterface();
  delete application;
  delete root;
}
