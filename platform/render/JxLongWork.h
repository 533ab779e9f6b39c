#pragma once
// Long work of the render library (a redraw, a regeneration) asks now and
// then whether the user wants it abandoned: whether the user did something
// since it began. The first question comes only once the work has run a
// while, so that short work never asks, and then a few times a second at
// most. A quit asked for (the kit's word) abandons it at once, so that the
// quit is acted on.
#include <CJxUserActivity.h>
#include <OdKit.h>
#include <QElapsedTimer>
#include <functional>

class JxLongWork {
public:
  explicit JxLongWork(std::function<bool()> abandon) : m_abandon(std::move(abandon))
  {
    if (m_abandon)
      CJxUserActivity::WorkBegins();
    m_clock.start();
  }
  // True once the user asked to abandon the work; asks every so many steps.
  bool Abandoned(size_t step)
  {
    if (!m_abandoned && odIsQuitRequested())
      m_abandoned = true;
    if (m_abandoned || !m_abandon || (step & 255) != 0 || m_clock.elapsed() < m_next)
      return m_abandoned;
    m_abandoned = m_abandon();
    m_next = m_clock.elapsed() + kEvery;
    return m_abandoned;
  }
  bool WasAbandoned() const { return m_abandoned; }

  static constexpr qint64 kFirst = 150;   // ms of work before the first question
  static constexpr qint64 kEvery = 50;    // ms between questions

private:
  std::function<bool()> m_abandon;
  QElapsedTimer m_clock;
  qint64 m_next = kFirst;
  bool m_abandoned = false;
};
