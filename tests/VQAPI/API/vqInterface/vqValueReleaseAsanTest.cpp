// Values freed with their last link, under AddressSanitizer: the value, and
// with it the interface object whose list the last end leaves, is deleted
// from inside that interface object's own call; nothing is touched after.
#include <vqConnection.h>
#include <vqObject.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Face : public vqObject, public vqConnectionMgr
{
};

struct Made
{
  vqObject* value;
  Face* face;
};

Made makeValue()
{
  auto* value = new vqObject;
  value->setVqFreedWithLastLink(true);
  auto* face = new Face;
  face->setVqParent(value);
  return {value, face};
}

TEST(ValueReleaseAsan, EveryWayTheLastLinkEndsFreesTheValueOnce)
{
  for (int way = 0; way < 3; ++way) {
    Made m = makeValue();
    std::vector<std::unique_ptr<vqConnection>> ends;
    for (int i = 0; i < 3; ++i) {
      ends.emplace_back(new vqConnection);
      ends.back()->connect(m.face);
    }
    EXPECT_TRUE(m.value->isVqLinked());
    for (auto& e : ends) {
      if (way == 0)
        e->disConnect();
      else if (way == 1)
        e.reset();
      else
        e->getPeer()->removeConnection();
    }
    // The value is gone: a leak or a second deletion would be reported.
  }
}

// A private part holds the interface object's end of its link: the value
// goes with the last such pair, whichever end breaks it, and the kept ends
// are never freed by the manager.
TEST(ValueReleaseAsan, EveryWayTheLastKeptLinkEndsFreesTheValueOnce)
{
  struct Pair
  {
    vqConnection client, kept;
  };
  for (int way = 0; way < 4; ++way) {
    Made m = makeValue();
    std::vector<std::unique_ptr<Pair>> pairs;
    for (int i = 0; i < 3; ++i) {
      pairs.emplace_back(new Pair);
      pairs.back()->client.connect(m.face, &pairs.back()->kept);
    }
    EXPECT_TRUE(m.value->isVqLinked());
    for (auto& p : pairs) {
      if (way == 0)
        p->client.disConnect();
      else if (way == 1)
        p->kept.disConnect();
      else if (way == 2)
        p->kept.removeConnection();
      else
        p.reset(); // the holder goes, both ends with it
    }
    for (auto& p : pairs)
      if (p) {
        EXPECT_EQ(p->client.getPeer(), nullptr);
      }
  }
}

TEST(ValueReleaseAsan, ANestedValueDetachedFromItsOwnerFollowsItsLinks)
{
  vqObject owner;
  Made m = makeValue();
  m.value->setVqParent(&owner);
  vqConnection end;
  end.connect(m.face);
  end.disConnect();
  EXPECT_FALSE(m.value->isVqLinked()) << "kept by its owner";
  end.connect(m.face);
  m.value->setVqParent(nullptr);
  EXPECT_TRUE(m.value->isVqLinked());
  end.disConnect(); // freed now
}

} // namespace
