#include "jsControllerChain.h"
#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

jsControllerChain::jsControllerChain(QString const& program, QList<QStringList> const& runs, int timeoutMs,
                                     QObject* parent)
    : QObject(parent), m_program(program), m_runs(runs), m_timeoutMs(timeoutMs)
{
}

jsControllerChain::~jsControllerChain()
{
  abort();
}

void jsControllerChain::start()
{
  if (m_process)
    return;
  m_next = 0;
  m_finished = 0;
  const QFileInfo info(m_program);
  if (m_program.isEmpty() || !info.isFile() || !info.isExecutable()) {
    qDebug() << "Script server: no controller program at" << m_program << "- its runs are skipped";
    emit chainEnded(0);
    return;
  }
  startNext();
}

void jsControllerChain::abort()
{
  if (!m_process)
    return;
  QProcess* process = m_process;
  m_process = nullptr;
  process->disconnect(this);
  if (m_timer)
    m_timer->stop();
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(1000);
  }
  delete process;
}

void jsControllerChain::startNext()
{
  if (m_next >= m_runs.size()) {
    emit chainEnded(m_finished);
    return;
  }
  m_process = new QProcess(this);
  if (!m_environment.isEmpty())
    m_process->setProcessEnvironment(m_environment);
  m_process->setProcessChannelMode(QProcess::MergedChannels);
  connect(m_process, &QProcess::readyRead, m_process, [p = m_process] { p->readAll(); });
  connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
          [this] { runEnded(true); });
  connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      runEnded(false);
  });
  if (!m_timer) {
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { runEnded(false); });
  }
  m_timer->start(m_timeoutMs);
  m_process->start(m_program, m_runs.at(m_next++), QIODevice::ReadWrite);
}

void jsControllerChain::runEnded(bool inTime)
{
  if (!m_process)
    return;
  m_timer->stop();
  QProcess* process = m_process;
  m_process = nullptr;
  process->disconnect(this);
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(1000);
  }
  process->deleteLater();
  if (!inTime) {
    qDebug() << "Script server: controller run" << m_next << "failed or timed out; the rest are skipped";
    emit chainEnded(m_finished);
    return;
  }
  ++m_finished;
  startNext();
}
