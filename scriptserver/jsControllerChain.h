// Runs a program several times in turn, each run with its own arguments,
// without blocking: each run starts when the one before finished. A run that
// can't start or doesn't finish within its time (then killed) ends the
// chain; the runs after it are skipped. Output is read and dropped; the exit
// status isn't looked at. A program that isn't there skips every run.
#ifndef JSCONTROLLERCHAIN_H
#define JSCONTROLLERCHAIN_H

#include <QList>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

class jsControllerChain : public QObject
{
  Q_OBJECT
public:
  jsControllerChain(QString const& program, QList<QStringList> const& runs, int timeoutMs,
                    QObject* parent = nullptr);
  // Kills a run still going.
  ~jsControllerChain() override;

  // The environment of the runs from the next one on; unset (or empty),
  // they have this process's own.
  void setEnvironment(QProcessEnvironment const& environment) { m_environment = environment; }
  void start();
  bool isRunning() const { return m_process != nullptr; }
  // Runs that finished in time so far.
  int finishedRuns() const { return m_finished; }
  // Stops the chain, killing a run still going.
  void abort();

signals:
  // The chain is over: every run finished, or it stopped after ranRuns.
  void chainEnded(int ranRuns);

private:
  void startNext();
  void runEnded(bool inTime);

  QString m_program;
  QList<QStringList> m_runs;
  int m_timeoutMs;
  QProcessEnvironment m_environment;
  int m_next = 0;
  int m_finished = 0;
  QProcess* m_process = nullptr;
  QTimer* m_timer = nullptr;
};

#endif
