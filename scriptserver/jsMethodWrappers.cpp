/*
 * Keeps the added wrappers in one map per class id, from which fill() copies into a caller's
 * table. The two built-in wrappers ignore their owner argument and act through the command.
 */
#include "jsMethodWrappers.h"
#include "jsCommand.h"
#include <QHash>

namespace {
QHash<int, jsFunctionMap>& registry()
{
  // Built on first use, so add() works even during static initialisation.
  static QHash<int, jsFunctionMap> wrappers;
  return wrappers;
}
} // namespace

void jsMethodWrappers::add(vqObjectType_e type, QString const& name, jsMethodWrapper wrapper)
{
  registry()[int(type)].insert(name, wrapper);
}

void jsMethodWrappers::fill(vqObjectType_e type, jsFunctionMap& table)
{
  // The built-in names go in first, so an added wrapper of the same name replaces them.
  table.insert(QStringLiteral("release"), &jsMethodWrappers::release);
  if (type == vqApplicationType)
    table.insert(QStringLiteral("releaseAll"), &jsMethodWrappers::releaseAll);
  const jsFunctionMap added = registry().value(int(type));
  for (auto it = added.constBegin(); it != added.constEnd(); ++it)
    table.insert(it.key(), it.value());
}

QVariant jsMethodWrappers::release(jsCommand& command, vqObject*)
{
  command.deleteObject();
  return QVariant();
}

QVariant jsMethodWrappers::releaseAll(jsCommand& command, vqObject*)
{
  command.deleteDepot();
  return QVariant();
}
