#include "CJxProgressor.h"
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

bool CJxProgressor::onMainThread() const
{
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void CJxProgressor::show(const CJxString& text)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  CJxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  if (!bar)
    return;
  if (!m_showing) {
    m_saved = bar->GetText(true);
    m_showing = true;
  }
  bar->SetText(text, true);
}

void CJxProgressor::start(const OdString& displayString)
{
  if (!onMainThread())
    return;
  m_text = CJxString(displayString);
  m_started = QDateTime::currentSecsSinceEpoch();
  m_percent = -1;
  show(m_text);
}

void CJxProgressor::stop()
{
  if (!onMainThread())
    return;
  if (m_showing) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    if (CJxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
      bar->SetText(m_saved, true);
    m_showing = false;
  }
}

void CJxProgressor::meterProgress()
{
  if (!onMainThread() || QDateTime::currentSecsSinceEpoch() - m_started < 1)
    return;
  ++m_count;
  const int percent = m_limit > 0 ? int(qint64(m_count) * 100 / m_limit) : 0;
  if (percent != m_percent) {
    m_percent = percent;
    show(CJxString(QStringLiteral("%1 %2%").arg(m_text.toQString()).arg(percent)));
  }
}

void CJxProgressor::setLimit(int max)
{
  m_limit = max;
  m_count = 0;
}
