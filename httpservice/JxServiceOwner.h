#pragma once
// The program a service of the framework belongs to. The program that has
// the controller start a service puts QTSERVICE_OWNER into the controller's
// environment; the controller, the service program's launcher and the
// service process inherit it, and the service ends as soon as that program
// has ended, however it ended. The value names the program by its process
// id and its start time ("<pid>:<start>", the start in clock ticks since
// the system's boot, as /proc/<pid>/stat gives it), so that a process that
// is given the same id later is never taken for it. Header-only, for the
// script server and the framework alike.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace JxServiceOwner {

inline const char* Variable()
{
  return "QTSERVICE_OWNER";
}

// The start time of the process in clock ticks since boot; 0 when there is
// no such process, or it has already ended (a zombie, not yet reaped).
inline quint64 StartTime(qint64 pid)
{
  if (pid <= 0)
    return 0;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return 0;
  // The command name in parentheses may hold blanks and parentheses of its
  // own: the fields are counted from after the last ')'. The state is the
  // first of them, the start time the twentieth.
  const QByteArray line = stat.readAll();
  const int close = line.lastIndexOf(')');
  if (close < 0)
    return 0;
  const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
  if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
    return 0;
  bool ok = false;
  const quint64 start = fields.at(19).toULongLong(&ok);
  return ok ? start : 0;
}

// The value that names this process as the owner; empty when its start time
// cannot be read.
inline QByteArray OfThisProcess()
{
  const qint64 pid = ::getpid();
  const quint64 start = StartTime(pid);
  return start ? QByteArray::number(pid) + ':' + QByteArray::number(start) : QByteArray();
}

// Reads a value: true with the owner's pid and start time when it is one.
inline bool Parse(const QByteArray& value, qint64& pid, quint64& start)
{
  const int colon = value.indexOf(':');
  if (colon <= 0)
    return false;
  bool pidOk = false, startOk = false;
  pid = value.left(colon).toLongLong(&pidOk);
  start = value.mid(colon + 1).toULongLong(&startOk);
  return pidOk && startOk && pid > 0 && start > 0;
}

} // namespace JxServiceOwner
