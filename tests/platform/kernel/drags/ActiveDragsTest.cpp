// The drags under way: each gets a token of its own that names its file
// until it ends; no other text, however close, names a drag.
#include <JxActiveDrags.h>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

TEST(ActiveDrags, ATokenNamesItsDragUntilItEnds)
{
  const QString token = JxBeginActiveDrag(QStringLiteral("/tmp/dragged.dxf"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch()) << token.toStdString();
  QString file;
  ASSERT_TRUE(JxFindActiveDrag(token, &file));
  EXPECT_EQ(file, QStringLiteral("/tmp/dragged.dxf"));

  // Nothing but the token itself names the drag.
  const QStringList others = {QString(), token.toUpper(), token.left(31), token + QLatin1Char('0'),
                              QLatin1Char(' ') + token, QStringLiteral("0x7ffd5e8c1a20"), QStringLiteral("0")};
  for (const QString& other : others)
    EXPECT_FALSE(JxFindActiveDrag(other)) << '"' << other.toStdString() << '"';

  JxEndActiveDrag(token);
  EXPECT_FALSE(JxFindActiveDrag(token, &file));
  JxEndActiveDrag(token); // ending twice is harmless
}

TEST(ActiveDrags, EveryDragHasItsOwnToken)
{
  QSet<QString> tokens;
  QStringList begun;
  for (int i = 0; i < 1000; ++i) {
    begun << JxBeginActiveDrag(QStringLiteral("/tmp/%1.dxf").arg(i));
    tokens.insert(begun.last());
  }
  EXPECT_EQ(tokens.size(), 1000);
  // Ending one leaves the others under way, each with its own file.
  JxEndActiveDrag(begun[500]);
  QString file;
  EXPECT_FALSE(JxFindActiveDrag(begun[500]));
  ASSERT_TRUE(JxFindActiveDrag(begun[501], &file));
  EXPECT_EQ(file, QStringLiteral("/tmp/501.dxf"));
  for (const QString& token : begun)
    JxEndActiveDrag(token);
  EXPECT_FALSE(JxFindActiveDrag(begun[0]));
}
