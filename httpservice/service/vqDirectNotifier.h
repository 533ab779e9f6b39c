#pragma once
#include <QEvent>
#include <QSocketNotifier>

#include <functional>

// A socket notifier that hands its activation straight to a function, with
// no signal in between: the service's sockets are served on their
// descriptors, and every arrival passes through here.
class vqDirectNotifier : public QSocketNotifier {
public:
  vqDirectNotifier(qintptr descriptor, Type type, QObject* parent) : QSocketNotifier(descriptor, type, parent) {}

  std::function<void()> onActivated;

protected:
  bool event(QEvent* event) override
  {
    if (event->type() != QEvent::SockAct)
      return QSocketNotifier::event(event);
    if (onActivated)
      onActivated();
    return true;
  }
};
