#include "QtServiceStarter.h"

#include "QtServiceBasePrivate.h"

void QtServiceStarter::slotStart()
{
  m_service->startService();
}
