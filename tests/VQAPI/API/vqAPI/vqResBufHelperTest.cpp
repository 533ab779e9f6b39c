// Result-buffer chains built in argument order.
#include "vqResBufHelper.h"
#include <gtest/gtest.h>

namespace {

// Chains built by vqResBufHelper are checked by the type codes of their buffers, which this helper
// collects by following next() until it gives null. In the expected lists 5005 stands for a text
// and 5009 for a point.
std::vector<int> typesOf(OdResBufPtr chain)
{
  std::vector<int> types;
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
    types.push_back(rb->restype());
  return types;
}

TEST(ResBufHelper, TextsAndAnEmptyPointListGiveTheTextsAlone)
{
  // The empty list adds no buffer, not even a placeholder.
  const OdResBufPtr chain =
    vqResBufHelper::create(QStringLiteral("_ZOOM"), QStringLiteral("_Fit"), QList<OdGePoint3d>());
  EXPECT_EQ(typesOf(chain), (std::vector<int>{5005, 5005}));
  EXPECT_EQ(chain->getString(), OdString(L"_ZOOM"));
  EXPECT_EQ(chain->next()->getString(), OdString(L"_Fit"));
}

TEST(ResBufHelper, PointsFollowInTheirListsOrder)
{
  const QVector<OdGePoint3d> points{OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(3, 0, 0)};
  const OdResBufPtr chain = vqResBufHelper::create(QStringLiteral("_PLINE"), points);
  // ASSERT ends the test on a wrong chain, so the loop below starts from a chain known to hold
  // three points after the text.
  ASSERT_EQ(typesOf(chain), (std::vector<int>{5005, 5009, 5009, 5009}));
  double x = 1;
  for (OdResBufPtr rb = chain->next(); !rb.isNull(); rb = rb->next(), x += 1)
    EXPECT_EQ(rb->getPoint3d().x, x);
  const OdResBufPtr mixed =
    vqResBufHelper::create(QStringLiteral("_LINE"), OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0), QStringLiteral(""));
  EXPECT_EQ(typesOf(mixed), (std::vector<int>{5005, 5009, 5009, 5005}));
}

TEST(ResBufHelper, JoiningEmptyChainsAndExtendingAChainInPlace)
{
  const OdResBufPtr text = vqResBufHelper::create(QStringLiteral("A"));
  // Comparing pointers shows that joining with a null chain hands back the other chain itself, not
  // a copy.
  EXPECT_EQ(vqResBufHelper::make_ResBuf(OdResBufPtr(), text).get(), text.get());
  EXPECT_EQ(vqResBufHelper::make_ResBuf(text, OdResBufPtr()).get(), text.get());
  EXPECT_EQ(typesOf(text), std::vector<int>{5005});

  OdResBufPtr given = OdResBuf::newRb(5005, OdString(L"given"));
  const OdResBufPtr joined = vqResBufHelper::create(given, QStringLiteral("after"));
  // The text is appended to the chain passed in, so given itself now has two buffers.
  EXPECT_EQ(joined.get(), given.get());
  EXPECT_EQ(typesOf(given), (std::vector<int>{5005, 5005}));
}

} // namespace
