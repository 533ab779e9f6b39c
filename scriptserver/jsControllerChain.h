// Runs a program several times in turn, each run with its own arguments,
// without blocking: each run starts when the one before finished, whatever
// its exit status. A run that can't start or doesn't finish within its time
// (then killed) ends the chain; the runs after it are skipped. A program
// that isn't there skips every run (no program named wants none). How each run went (its exit status and
// what it printed on its two streams, or why it did not run) is told by
// runEnded, so that the caller can show what the program refused.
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

  // How one run went.
  struct Outcome
  {
    QStringList arguments;
    bool ran = false;  // finished within its time
    int exitCode = -1;
    QString output;    // its standard output
    QString errors;    // its standard error
    QString failure;   // why it did not run or finish, when it didn't
  };

signals:
  // A run is over (also one that could not start or was killed), or, with
  // no arguments and the failure said, the program isn't there.
  void runEnded(jsControllerChain::Outcome const& outcome);
  // The chain is over: every run finished, or it stopped after ranRuns.
  void chainEnded(int ranRuns);

private:
  void startNext();
  void finishRun(bool inTime, QString const& failure = QString());
  void readOutput();

  QString m_program;
  QList<QStringList> m_runs;
  int m_timeoutMs;
  QProcessEnvironment m_environment;
  int m_next = 0;
  int m_finished = 0;
  QProcess* m_process = nullptr;
  QTimer* m_timer = nullptr;
  QByteArray m_output;
  QByteArray m_errors;
};

#endif
