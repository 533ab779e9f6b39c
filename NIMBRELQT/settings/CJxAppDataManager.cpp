/*
 * Shows the progress of a counted run of steps in a small splash-like dialog. The step count and
 * the show flag are set first; startManager then builds the widgets, each updateProgressbar moves
 * the bar by one step, and finishManager closes the dialog and resets the counters. Without the
 * flag the first two do nothing.
 */
#include "CJxAppDataManager.h"
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSplashScreen>
#include <QVBoxLayout>
#include <QPointer>

CJxAppDataManager::CJxAppDataManager() : QDialog(nullptr)
{
  // Closing this dialog while no other window is open must not end the application.
  setAttribute(Qt::WA_QuitOnClose, false);
}

CJxAppDataManager* CJxAppDataManager::get()
{
  // Lives until the application object goes; Qt widgets must not outlive it.
  static QPointer<CJxAppDataManager> s_instance;
  if (!s_instance) {
    s_instance = new CJxAppDataManager;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, s_instance.data(),
                     &QObject::deleteLater);
  }
  return s_instance;
}

void CJxAppDataManager::startManager()
{
  if (!m_showProgressBar)
    return;
  m_progressBar = new QProgressBar(this);
  m_label = new QLabel(tr("Application data is being updated. This can take some time."), this);
  m_progressBar->setRange(0, 100);
  m_progressBar->setValue(0);
  m_progressBar->setMinimumWidth(400);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
  layout->addWidget(m_progressBar);
  setWindowFlags(Qt::SplashScreen);
  resize(sizeHint());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    move((available.width() - width()) / 2, (available.height() - height()) / 2);
  }
  show();
}

void CJxAppDataManager::updateProgressbar()
{
  if (!m_showProgressBar || !m_progressBar)
    return;
  // The division is in whole numbers: 3 steps show 33, 66 and 99. Calls beyond the planned steps
  // are held at 100.
  m_progressBar->setValue(qMin(100, (100 / m_steps) * m_step));
  ++m_step;
}

int CJxAppDataManager::progressValue() const { return m_progressBar ? m_progressBar->value() : 0; }

void CJxAppDataManager::finishManager()
{
  // Closing only hides the dialog; the object stays for later calls of get.
  close();
  if (m_splash) {
    m_splash->repaint();
    m_splash = nullptr;
  }
  m_steps = 1;
  m_step = 1;
  m_showProgressBar = false;
}

void CJxAppDataManager::repaintSplash()
{
  if (m_splash)
    m_splash->repaint();
}
