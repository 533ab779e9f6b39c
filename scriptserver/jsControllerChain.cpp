#include "jsControllerChain.h"
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {
// What is kept of a run's two streams; the rest is read and dropped.
const int kKeptBytes = 64 * 1024;

void keep(QByteArray& kept, QByteArray const& more)
{
  if (kept.size() < kKeptBytes)
    kept += more.left(kKeptBytes - kept.size());
}
} // namespace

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
  // No program named: no runs are wanted.
  if (m_program.isEmpty()) {
    emit chainEnded(0);
    return;
  }
  const QFileInfo info(m_program);
  if (!info.isFile() || !info.isExecutable()) {
    qDebug() << "Script server: no controller program at" << m_program << "- its runs are skipped";
    Outcome outcome;
    outcome.failure = QStringLiteral("there is no controller program at %1").arg(m_program);
    emit runEnded(outcome);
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
  m_output.clear();
  m_errors.clear();
  connect(m_process, &QProcess::readyReadStandardOutput, this, &jsControllerChain::readOutput);
  connect(m_process, &QProcess::readyReadStandardError, this, &jsControllerChain::readOutput);
  connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
          [this](int, QProcess::ExitStatus status) {
            finishRun(true, status == QProcess::NormalExit ? QString() : QStringLiteral("the controller crashed"));
          });
  connect(m_process, &QProcess::errorOccurred, this, [this, process = m_process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      finishRun(false, QStringLiteral("the controller could not be started: %1").arg(process->errorString()));
  });
  if (!m_timer) {
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
      finishRun(false, QStringLiteral("the controller did not finish within %1 s").arg(m_timeoutMs / 1000.0));
    });
  }
  m_timer->start(m_timeoutMs);
  m_process->start(m_program, m_runs.at(m_next++), QIODevice::ReadWrite);
}

void jsControllerChain::readOutput()
{
  if (!m_process)
    return;
  keep(m_output, m_process->readAllStandardOutput());
  keep(m_errors, m_process->readAllStandardError());
}

void jsControllerChain::finishRun(bool inTime, QString const& failure)
{
  if (!m_process)
    return;
  m_timer->stop();
  readOutput();
  QProcess* process = m_process;
  m_process = nullptr;
  process->disconnect(this);
  Outcome outcome;
  outcome.arguments = m_runs.at(m_next - 1);
  outcome.ran = inTime;
  outcome.exitCode = inTime && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
  outcome.output = QString::fromLocal8Bit(m_output);
  outcome.errors = QString::fromLocal8Bit(m_errors);
  outcome.failure = failure;
  m_output.clear();
  m_errors.clear();
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(1000);
  }
  process->deleteLater();
  // The receiver may stop the chain: nothing of it is used after that.
  QPointer<jsControllerChain> self(this);
  emit runEnded(outcome);
  if (!self || m_process)
    return;
  if (!inTime) {
    qDebug() << "Script server: controller run" << m_next << "failed or timed out; the rest are skipped";
    emit chainEnded(m_finished);
    return;
  }
  ++m_finished;
  startNext();
}
