#pragma once
// Gets the splash screen out of the way of the first dialog of the start.
#include <QObject>

class QSplashScreen;

class CJxSplashScreenEventFilter : public QObject {
  Q_OBJECT
public:
  explicit CJxSplashScreenEventFilter(QSplashScreen* splash) : m_splash(splash) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
private:
  QSplashScreen* m_splash;
};
