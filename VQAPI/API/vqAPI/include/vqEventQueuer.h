#pragma once
// Delivers one idle request of the application object: it receives one
// posted event of the idle type and then fires the application's idle
// notification once. The application keeps every queuer it made and deletes
// those whose event came.
#include <QEvent>
#include <QObject>

class vqApplication_o;

class vqEventQueuer : public QObject
{
public:
  vqEventQueuer(vqApplication_o* application, int number);
  ~vqEventQueuer() override;

  // The event type of the request: 1000 plus its number. Only the queuer
  // receives it, so it meets no other user event.
  QEvent::Type eventType() const { return QEvent::Type(QEvent::User + m_number); }
  // The request's number (1 for the first request, then 2, 3 ...).
  int number() const { return m_number; }
  // Whether its event came.
  bool isDone() const { return m_bDone; }

  bool event(QEvent* event) override;

private:
  vqApplication_o* m_pApplication;
  int m_number;
  bool m_bDone = false;
};
