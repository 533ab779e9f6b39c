// vqEventSinks<Events>: the sink list of an event manager and its delivery.
// A delivery walks the live list, so a sink registered meanwhile is called in
// the same delivery; a sink removed meanwhile is not called, and the ones
// after it are not skipped. When the manager dies during a delivery (a sink
// closed the object), the delivery ends without touching it again.
#ifndef VQEVENTSINKS_H
#define VQEVENTSINKS_H

#include <QList>

template <class Events>
class vqEventSinks
{
public:
  vqEventSinks() = default;
  ~vqEventSinks()
  {
    for (Delivery* d = m_active; d; d = d->outer)
      d->ended = true;
  }
  vqEventSinks(vqEventSinks const&) = delete;
  vqEventSinks& operator=(vqEventSinks const&) = delete;

  int add(Events* sink)
  {
    if (m_sinks.contains(sink))
      return 0;
    try {
      m_sinks.append(sink);
    } catch (...) {
      return 0; // out of memory: not registered
    }
    return 1;
  }

  int remove(Events* sink)
  {
    const int at = m_sinks.indexOf(sink);
    if (at < 0)
      return 0;
    m_sinks.removeAt(at);
    // Deliveries under way keep their place: whatever followed the removed
    // sink moved one position forward.
    for (Delivery* d = m_active; d; d = d->outer)
      if (at < d->next)
        --d->next;
    return 1;
  }

  int count() const { return m_sinks.size(); }

  // Calls call(sink) for every sink in registration order, ignoring what
  // each answers or throws.
  template <class Call>
  void deliver(Call call)
  {
    Delivery d;
    d.outer = m_active;
    m_active = &d;
    while (d.next < m_sinks.size()) {
      Events* sink = m_sinks.at(d.next++);
      try {
        call(sink);
      } catch (...) {
        // A sink's failure stays with that sink; the next one is still told.
      }
      if (d.ended)
        return;
    }
    m_active = d.outer;
  }

private:
  struct Delivery
  {
    int next = 0;
    bool ended = false;
    Delivery* outer = nullptr;
  };

  QList<Events*> m_sinks;
  Delivery* m_active = nullptr;
};

#endif
