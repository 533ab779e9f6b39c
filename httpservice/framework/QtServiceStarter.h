#pragma once
#include <QObject>

class QtServiceBasePrivate;

// Calls the service's start() from the first pass of the event loop.
class QtServiceStarter : public QObject {
  Q_OBJECT
public:
  explicit QtServiceStarter(QtServiceBasePrivate* service) : m_service(service) {}
public slots:
  void slotStart();

private:
  QtServiceBasePrivate* m_service;
};
