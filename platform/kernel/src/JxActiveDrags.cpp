#include "JxActiveDrags.h"
#include <QHash>
#include <QRandomGenerator>

namespace {
QHash<QString, QString>& drags()
{
  static QHash<QString, QString> list;
  return list;
}
} // namespace

QString JxActiveDragMimeFormat() { return QStringLiteral("application/x-tessarine-drag-token"); }

QString JxBeginActiveDrag(const QString& file)
{
  QString token;
  do {
    token.clear();
    for (int i = 0; i < 4; ++i)
      token += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0'));
  } while (drags().contains(token));
  drags().insert(token, file);
  return token;
}

bool JxFindActiveDrag(const QString& token, QString* file)
{
  const auto it = drags().constFind(token);
  if (token.isEmpty() || it == drags().constEnd())
    return false;
  if (file)
    *file = it.value();
  return true;
}

void JxEndActiveDrag(const QString& token) { drags().remove(token); }
