// Every class's method table, as the add-in library fills it, holds exactly
// the wire names of that class's rows in wire.tsv: no row lost on the way to
// the generated registration, none registered that the table lacks.
#include "jsClassNames.h"
#include "jsMethodWrappers.h"
#include "jsWireRegistry.h"
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The wire names of wire.tsv, by class.
QMap<QString, QSet<QString>> tableNames()
{
  QMap<QString, QSet<QString>> names;
  QFile f(QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/wire.tsv"));
  if (!f.open(QIODevice::ReadOnly))
    return names;
  for (QByteArray const& raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw);
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() >= 2)
      names[cells[0]].insert(cells[1]);
  }
  return names;
}

TEST(jsWireNames, EveryClassRegistersTheNamesOfItsRows)
{
  jsWireRegistry::registerAll();
  const QMap<QString, QSet<QString>> table = tableNames();
  ASSERT_GT(table.size(), 50);
  QList<QString> const& classes = jsClassNames::table();
  int checked = 0;
  for (int type = 1; type < classes.size(); ++type) {
    jsFunctionMap registered;
    jsMethodWrappers::fill(vqObjectType_e(type), registered);
    QSet<QString> got;
    for (auto it = registered.constBegin(); it != registered.constEnd(); ++it)
      if (!it.key().startsWith(QLatin1String("jsTest"))) // the test kit's own probes
        got.insert(it.key());
    QSet<QString> expected = table.value(classes[type]);
    // every class answers "release", and the application "releaseAll", rows or not
    if (expected.isEmpty()) {
      expected.insert(QStringLiteral("release"));
      if (type == vqApplicationType)
        expected.insert(QStringLiteral("releaseAll"));
    } else {
      ++checked;
    }
    EXPECT_EQ(QStringList(QSet<QString>(got - expected).values()).join(QLatin1Char(' ')).toStdString(), "")
        << classes[type].toStdString() << " registers more";
    EXPECT_EQ(QStringList(QSet<QString>(expected - got).values()).join(QLatin1Char(' ')).toStdString(), "")
        << classes[type].toStdString() << " lacks";
    EXPECT_EQ(jsWireRegistry::rowCount(vqObjectType_e(type)), int(table.value(classes[type]).size()))
        << classes[type].toStdString();
  }
  EXPECT_EQ(checked, table.size()) << "a class of the table has no type id";
}

} // namespace
