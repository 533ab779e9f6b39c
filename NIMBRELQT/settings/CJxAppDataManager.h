/*
 * Declares a single dialog, reached through get, that holds a progress bar, its step counter and
 * an optional splash screen.
 */
#pragma once
// The progress dialog shown while the application data folders are built
// at start-up.
#include <QDialog>

class QProgressBar;
class QLabel;
class QSplashScreen;

class CJxAppDataManager : public QDialog {
  Q_OBJECT
public:
  static CJxAppDataManager* get();
  // Must not be zero, since updateProgressbar divides by it.
  void setSteps(int steps) { m_steps = steps; }
  void setShowProgressbar(bool show) { m_showProgressBar = show; }
  void setSplashScreen(QSplashScreen* splash) { m_splash = splash; }
  void startManager();
  void updateProgressbar();
  void finishManager();
  void repaintSplash();

  int steps() const { return m_steps; }
  int step() const { return m_step; }
  int progressValue() const;
  bool showProgressbar() const { return m_showProgressBar; }
  QSplashScreen* splashScreen() const { return m_splash; }

private:
  CJxAppDataManager();
  QProgressBar* m_progressBar = nullptr;
  QLabel* m_label = nullptr;
  // Not owned: it is only repainted, and finishManager drops the pointer without deleting it.
  QSplashScreen* m_splash = nullptr;
  int m_steps = 1;
  // The step the next update will show, counted from 1.
  int m_step = 1;
  bool m_showProgressBar = false;
};
