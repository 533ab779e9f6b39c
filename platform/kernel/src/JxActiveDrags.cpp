/*
 * Keeps a process-wide table of drags under way, each under a random token from JxBeginActiveDrag.
 * JxSetActiveDragSource completes an entry, the find functions look it up, and JxEndActiveDrag
 * removes it. The table has no lock, so calls must not overlap between threads.
 */
#include "JxActiveDrags.h"
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

namespace {
struct Drag {
  QString file;
  // Only stored and handed back here, never dereferenced.
  const void* database = nullptr;
  QStringList handles;
  bool ownsFile = false;
};

// The drags under way; the files of those that own theirs go at the end
// of the process.
struct Drags {
  QHash<QString, Drag> list;
  // The files of ended drags, kept for a drop side that reads them late.
  QStringList ended;
  // Covers drags never ended as well as ended ones, whose entries have left the list.
  ~Drags()
  {
    for (const Drag& d : list)
      if (d.ownsFile)
        QFile::remove(d.file);
    for (const QString& file : ended)
      QFile::remove(file);
  }
};

Drags& all()
{
  static Drags drags;
  return drags;
}
QHash<QString, Drag>& drags() { return all().list; }
} // namespace

QString JxActiveDragMimeFormat() { return QStringLiteral("application/x-tessarine-drag-token"); }

QString JxBeginActiveDrag(const QString& file)
{
  QString token;
  // Four 32-bit numbers in hexadecimal, each padded to 8 digits (0x1f gives "0000001f"), make 32
  // characters. A token already in use is drawn again.
  do {
    token.clear();
    for (int i = 0; i < 4; ++i)
      token += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0'));
  } while (drags().contains(token));
  Drag d;
  d.file = file;
  drags().insert(token, d);
  return token;
}

bool JxFindActiveDrag(const QString& token, QString* file)
{
  const auto it = drags().constFind(token);
  if (token.isEmpty() || it == drags().constEnd())
    return false;
  if (file)
    *file = it.value().file;
  return true;
}

void JxEndActiveDrag(const QString& token)
{
  const auto it = drags().find(token);
  if (it == drags().end())
    return;
  // The file name is saved before erase, which invalidates the iterator. An unknown token has
  // already returned, so ending a drag twice does nothing.
  if (it.value().ownsFile)
    all().ended << it.value().file;
  drags().erase(it);
}

void JxSetActiveDragSource(const QString& token, const void* database, const QStringList& handles, bool ownsFile)
{
  const auto it = drags().find(token);
  if (it == drags().end())
    return;
  // A later call replaces all three values; the file itself stays as given at the start.
  it.value().database = database;
  it.value().handles = handles;
  it.value().ownsFile = ownsFile;
}

bool JxFindActiveDragSource(const QString& token, const void** database, QStringList* handles)
{
  const auto it = drags().constFind(token);
  if (token.isEmpty() || it == drags().constEnd())
    return false;
  if (database)
    *database = it.value().database;
  if (handles)
    *handles = it.value().handles;
  return true;
}
