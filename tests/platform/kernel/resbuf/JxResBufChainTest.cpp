// The chain builder: items in the order appended, chains appended whole,
// the chain handed over by release, and a chain not handed over freed when
// the builder goes, with the free function of its own width; kit chains
// the same by their reference counts.
#include "JxCountingHost.h"
#include <JxResBufChain.h>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

using Codes = std::vector<int>;

template <class Buf> class ResBufChainTest : public ::testing::Test {
protected:
  JxCountingHost host;
};
using Widths = ::testing::Types<krt_resbufW, krt_resbufA>;
TYPED_TEST_SUITE(ResBufChainTest, Widths);

TYPED_TEST(ResBufChainTest, ItemsFollowInTheOrderAppended)
{
  JxResBufChain<TypeParam> chain(&this->host);
  EXPECT_TRUE(chain.empty());
  EXPECT_EQ(nullptr, chain.append(nullptr));
  TypeParam* first = chain.add(kRtShort);
  ASSERT_NE(nullptr, first);
  chain.add(kRtString);
  // A chain appended whole: the tail moves to its last item.
  JxResBufChain<TypeParam> pair(&this->host);
  pair.add(kRtListBegin);
  TypeParam* last = pair.add(kRtListEnd);
  EXPECT_NE(nullptr, chain.append(pair.release()));
  EXPECT_EQ(last, chain.tail());
  chain.add(kRtNil);

  EXPECT_EQ(first, chain.head());
  EXPECT_EQ((Codes{kRtShort, kRtString, kRtListBegin, kRtListEnd, kRtNil}), jxCodesOf(chain.head()));
  EXPECT_EQ(kRtNil, chain.tail()->restype);
  EXPECT_EQ(nullptr, chain.tail()->rbnext);
}

TYPED_TEST(ResBufChainTest, ReleaseHandsTheChainOverAndEmptiesTheBuilder)
{
  TypeParam* taken = nullptr;
  {
    JxResBufChain<TypeParam> chain(&this->host);
    chain.add(kRtReal);
    chain.add(kRtLong);
    taken = chain.release();
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(nullptr, chain.tail());
    EXPECT_EQ(nullptr, chain.release());
    // Empty again, it builds a new chain.
    chain.add(kRtTrue);
  }
  EXPECT_EQ((Codes{kRtReal, kRtLong}), jxCodesOf(taken));
  EXPECT_EQ(2, this->host.live) << "the released chain stays, the later one went";
  JxResBufForm<TypeParam>::release(this->host, taken);
  EXPECT_EQ(0, this->host.live);
}

TYPED_TEST(ResBufChainTest, AnUnfinishedChainIsFreedWithItsOwnWidthsFunction)
{
  const char width = std::is_same<TypeParam, krt_resbufW>::value ? 'W' : 'A';
  {
    JxResBufChain<TypeParam> chain(&this->host);
    chain.add(kRtShort);
    TypeParam* text = chain.add(kRtString);
    text->resval.rstring = JxResBufForm<TypeParam>::newString(this->host, 3);
    EXPECT_EQ(3, this->host.live);
  }
  EXPECT_EQ(0, this->host.live);
  EXPECT_EQ(std::string(1, width), this->host.frees);

  // Nothing to free: the free function is not called.
  { JxResBufChain<TypeParam> chain(&this->host); }
  EXPECT_EQ(std::string(1, width), this->host.frees);
}

TYPED_TEST(ResBufChainTest, AChainGivenIsTakenOverAndExtendedBehindItsLastItem)
{
  JxResBufChain<TypeParam> made(&this->host);
  made.add(kRtPoint3d);
  made.add(kRtAngle);
  {
    JxResBufChain<TypeParam> chain(&this->host, made.release());
    EXPECT_EQ(kRtAngle, chain.tail()->restype);
    chain.add(kRtVoid);
    EXPECT_EQ((Codes{kRtPoint3d, kRtAngle, kRtVoid}), jxCodesOf(chain.head()));
  }
  EXPECT_EQ(0, this->host.live);
}

TYPED_TEST(ResBufChainTest, AnItemTheHostCannotMakeIsNotAppended)
{
  JxResBufChain<TypeParam> chain(&this->host);
  chain.add(kRtShort);
  this->host.Arm(1);
  EXPECT_EQ(nullptr, chain.add(kRtString));
  this->host.Arm(0);
  EXPECT_EQ((Codes{kRtShort}), jxCodesOf(chain.head()));
  EXPECT_EQ(kRtShort, chain.tail()->restype);
}

std::vector<int> kitCodesOf(OdResBufPtr chain)
{
  std::vector<int> codes;
  for (; !chain.isNull(); chain = chain->next())
    codes.push_back(chain->restype());
  return codes;
}

TEST(ResBufKitChainTest, ItemsFollowInOrderAndTheChainIsHandedOver)
{
  OdResBufPtr kept;
  OdResBufPtr taken;
  {
    JxResBufChain<OdResBuf> chain;
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(nullptr, chain.append(OdResBufPtr()));
    chain.add(kRtString)->setString(OdString(L"_LINE"));
    // A chain appended whole: the tail moves to its last item.
    OdResBufPtr pair = OdResBuf::newRb(kRtPoint3d, OdGePoint3d(1, 2, 3));
    pair->setNext(OdResBuf::newRb(kRtPoint3d, OdGePoint3d(4, 5, 6)).get());
    chain.append(pair);
    EXPECT_EQ(pair->next().get(), chain.tail());
    chain.add(kRtNone);
    EXPECT_EQ((Codes{kRtString, kRtPoint3d, kRtPoint3d, kRtNone}), kitCodesOf(chain.head()));
    taken = chain.release();
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(nullptr, chain.tail());

    // An unfinished chain lets its items go with the builder.
    kept = chain.add(kRtReal);
    EXPECT_EQ(2, kept->numRefs());
  }
  EXPECT_EQ(1, kept->numRefs());
  EXPECT_EQ((Codes{kRtString, kRtPoint3d, kRtPoint3d, kRtNone}), kitCodesOf(taken));
  EXPECT_EQ(L"_LINE", std::wstring(taken->getString().c_str()));
}

} // namespace
