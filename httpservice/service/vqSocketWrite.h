#pragma once
#include <QByteArray>

class QAbstractSocket;

// Writes the two pieces to the connected socket one after the other, at
// once: with one system call straight to its descriptor when nothing of an
// earlier write still waits in the socket's buffer, so that a reply costs
// neither a copy into that buffer nor a wake-up to send it. What the system
// does not take at once (or everything, when bytes still wait) goes through
// the socket's own buffer, which sends it and reports errors as ever.
void vqWriteNow(QAbstractSocket& socket, const QByteArray& first, const QByteArray& second = QByteArray());

// One read of what the socket holds, up to 64 KiB, appended to the bytes:
// from the system straight when the socket is unbuffered (opened with
// QIODevice::Unbuffered, so that it reads nothing ahead itself), else from
// the socket's buffer. Answers the count, 0 when nothing was there, -1 when
// the connection has ended (its end closed or an error), which an
// unbuffered socket finds only by such a read.
qint64 vqReadOnce(QAbstractSocket& socket, QByteArray& bytes);

// What the socket has read, taken whole: exactly as many bytes as it holds
// (readAll gets a block of its own size first and shrinks it), none read
// from the system beyond what its notice brought.
QByteArray vqTakeRead(QAbstractSocket& socket);
