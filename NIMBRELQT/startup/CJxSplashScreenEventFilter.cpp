/*
 * Hides the splash screen when a dialog is first shown over it, then stops filtering the
 * application's events.
 */
#include "CJxSplashScreenEventFilter.h"
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QSplashScreen>

bool CJxSplashScreenEventFilter::eventFilter(QObject* watched, QEvent* event)
{
  if (m_splash && m_splash->isVisible() && event->type() == QEvent::Show && qobject_cast<QDialog*>(watched)) {
    m_splash->hide();
    QCoreApplication::instance()->removeEventFilter(this);
  }
  return false;
}
