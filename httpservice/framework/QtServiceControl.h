#pragma once
// What the service side and the controlling side of the service framework
// share: the per-user control folder with the registry, each service's
// control socket and its lock file, the command protocol's client side and
// the detached start.
//
// The control folder is $XDG_RUNTIME_DIR/qtservice-<uid> when that runtime
// folder is this user's own (a real folder of the user that no one else
// may write), else the same name in the user's cache folder ($XDG_CACHE_HOME,
// else ~/.cache, made 0700 where missing; refused unless it is the user's
// own in the same sense): never in a folder where another account could
// make it first. It is made with mode 0700 and used only when it is a real
// folder (not a link) owned by this user; its mode is narrowed to 0700 when
// it is wider.
#include <QString>
#include <QStringList>

// The control folder, made when missing; empty when it cannot be made or is
// not safe to use (the reason then goes to *why).
QString controlFolder(QString* why = nullptr);

// The registry of installed services, "QtSoftware.conf" in the control
// folder; empty when the folder is unusable.
QString registryFile();

// The service name lower-cased, every character but a-z and 0-9 dropped.
QString encodeName(const QString& name);

// The login name of the real user; empty when the password database has no
// entry for it.
QString loginName();

// The control socket of a service: the control folder, encodeName(name),
// ".", the login name. Empty when the control folder is unusable.
QString socketPath(const QString& name);

// The lock file beside the control socket, held by the running service.
QString lockPath(const QString& name);

// Sends one command line and answers whether the service replied exactly
// "true". Waits at most timeoutMs for the answer.
bool sendCmd(const QString& name, const QString& command, int timeoutMs = 5000);

// Connects a Unix-domain stream socket to path; the descriptor, or -1 when
// the connection fails or the listening end belongs to another user.
int connectUnixSocket(const QString& path);

// Whether the peer of a connected Unix-domain socket runs as this user.
bool peerIsSameUser(int fd);

// Takes the lock file of a service for this process: the descriptor that
// holds it, -1 when another process holds it or it cannot be opened.
int takeServiceLock(const QString& lockFile);

// Whether another process holds the lock file (false when there is none).
bool serviceLockHeld(const QString& lockFile);

// Waits until no process holds the lock file; false when it is still held
// after timeoutMs.
bool waitServiceLockFree(const QString& lockFile, int timeoutMs);

// Starts program detached: in a session of its own (setsid), not a child
// of this process, in workDir, its standard streams on /dev/null when
// quiet. True when the program was executed.
bool startDetachedProcess(const QString& program, const QStringList& arguments, const QString& workDir, bool quiet);
