#pragma once
// Events kept back while work runs, each with its receiver, and posted in
// their order once the work has ended; a receiver gone meanwhile gets
// nothing. Pointer moves to one receiver are kept as the latest only.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class CJxHeldEvents {
public:
  void Hold(QObject* receiver, std::unique_ptr<QEvent> event)
  {
    if (event->type() == QEvent::MouseMove && !m_held.empty() && m_held.back().receiver == receiver &&
        m_held.back().event->type() == QEvent::MouseMove) {
      m_held.back().event = std::move(event);
      return;
    }
    m_held.push_back(Held{QPointer<QObject>(receiver), std::move(event)});
  }
  bool IsEmpty() const { return m_held.empty(); }
  // Posts what was held; what a receiver does with it may hold more,
  // which waits for the next call.
  void PostAll()
  {
    std::vector<Held> held;
    held.swap(m_held);
    for (Held& h : held)
      if (h.receiver)
        QCoreApplication::postEvent(h.receiver, h.event.release());
  }

private:
  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  std::vector<Held> m_held;
};
