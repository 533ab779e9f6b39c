// The journal of interface calls: bounded at 99 entries, oldest dropped
// first, one lock for appending and trimming, the library's own calls and
// names from outside in one order.
#include "vqInterfaceTestSupport.h"

#include <vqMathTransform.h>
#include <vqinterface.h>

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Names kept alive for the journal's callers, which pass literals.
std::vector<std::string> names(int count, const char* stem)
{
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i)
    out.push_back(std::string(stem) + "_i::Op" + std::to_string(i));
  return out;
}

struct JournalCase
{
  int calls;          // calls after a journal filled with other names
  int expectedSize;
  int firstKept;      // the number of the oldest call still held
};

class Journal : public ::testing::TestWithParam<JournalCase>
{
};

TEST_P(Journal, KeepsTheLatestCallsInOrder)
{
  const JournalCase c = GetParam();
  // Push out whatever earlier tests left.
  for (const std::string& n : names(120, "vqEarlier"))
    auRecordAPICall(n.c_str());
  const auto ours = names(c.calls, "vqJournal");
  for (const std::string& n : ours)
    auRecordAPICall(n.c_str());
  const QStringList journal = auAPICallJournal();
  ASSERT_EQ(journal.size(), c.expectedSize);
  const int earlierLeft = c.expectedSize - (c.calls - c.firstKept + 1);
  for (int i = 0; i < earlierLeft; ++i)
    EXPECT_TRUE(journal.at(i).startsWith("vqEarlier")) << i;
  for (int i = earlierLeft, call = c.firstKept; i < journal.size(); ++i, ++call)
    EXPECT_EQ(journal.at(i).toStdString(), ours[call - 1]);
}

INSTANTIATE_TEST_SUITE_P(Bound, Journal,
                         ::testing::Values(JournalCase{1, 99, 1}, JournalCase{98, 99, 1}, JournalCase{99, 99, 1},
                                           JournalCase{100, 99, 2}, JournalCase{250, 99, 152}));

TEST(Journal, ANullNameIsAnEmptyEntryThatCountsLikeAnyOther)
{
  for (const std::string& n : names(99, "vqEarlier"))
    auRecordAPICall(n.c_str());
  auRecordAPICall(nullptr);
  QStringList journal = auAPICallJournal();
  ASSERT_EQ(journal.size(), 99);
  EXPECT_EQ(journal.last(), QString());
  EXPECT_EQ(journal.first(), "vqEarlier_i::Op2");
  // a forwarded call's null name too, in a slot that held a copied name
  for (const std::string& n : names(99, "vqLater"))
    auRecordAPICall(n.c_str());
  vqRecordForwardedCall(nullptr);
  journal = auAPICallJournal();
  EXPECT_EQ(journal.last(), QString());
  EXPECT_EQ(journal.first(), "vqLater_i::Op2");
}

TEST(Journal, TheSameNameTwiceGivesTwoEntries)
{
  auRecordAPICall("vqCircle_i::get_Layer");
  auRecordAPICall("vqCircle_i::get_Layer");
  const QStringList journal = auAPICallJournal();
  ASSERT_GE(journal.size(), 2);
  EXPECT_EQ(journal.at(journal.size() - 1), "vqCircle_i::get_Layer");
  EXPECT_EQ(journal.at(journal.size() - 2), "vqCircle_i::get_Layer");
}

// Once full, the journal writes each new name into its oldest entry's
// string: a journal read before must keep what it read.
TEST(Journal, AJournalReadEarlierKeepsItsNamesWhileCallsGoOn)
{
  for (const std::string& n : names(99, "vqEarlier"))
    auRecordAPICall(n.c_str());
  const QStringList before = auAPICallJournal();
  const QStringList copy = before; // the same strings, shared
  for (const std::string& n : names(150, "vqLater"))
    auRecordAPICall(n.c_str());
  ASSERT_EQ(before.size(), 99);
  for (int i = 0; i < before.size(); ++i)
    EXPECT_EQ(before.at(i).toStdString(), "vqEarlier_i::Op" + std::to_string(i + 1));
  EXPECT_EQ(before, copy);
  EXPECT_EQ(auAPICallJournal().first().toStdString(), "vqLater_i::Op52");
}

// The forwarders' names are held by address, any other name as a copy; one
// ring holds both, and a slot that held one kind reads as the other once
// reused. A caller's buffer changed after the call leaves its entry as it was.
TEST(Journal, ForwardedAndCopiedNamesShareTheRingInOrder)
{
  static const char* const kForwarded[] = {"vqMathPoint_i::GetPosition", "vqMathUtility_i::Distance"};
  std::vector<std::string> expected;
  char buffer[32];
  // 250 calls: every slot is reused twice, from either kind to either kind
  for (int i = 0; i < 250; ++i) {
    if (i % 3 == 0) {
      vqRecordForwardedCall(kForwarded[i % 2]);
      expected.push_back(kForwarded[i % 2]);
    } else {
      std::snprintf(buffer, sizeof buffer, "vqCopied_i::Op%d", i);
      auRecordAPICall(buffer);
      expected.push_back(buffer);
      std::snprintf(buffer, sizeof buffer, "changed after the call");
    }
  }
  const QStringList journal = auAPICallJournal();
  ASSERT_EQ(journal.size(), 99);
  for (int i = 0; i < 99; ++i)
    EXPECT_EQ(journal.at(i).toStdString(), expected[250 - 99 + i]) << i;
}

// The library's own calls keep their names by address, names from outside
// are copied: the two kinds share one ring, each entry reading as the call
// that wrote it last, whichever kind wrote it before.
TEST(Journal, ForwardedCallsAndOutsideNamesShareTheRingInOrder)
{
  vqObject root;
  vqMathTransform* face = vqTestFaceOf<vqMathTransform>(&root);
  ASSERT_NE(face, nullptr);
  double value = 0;
  const auto outside = names(150, "vqOutside");
  std::vector<std::string> expected;
  for (int i = 0; i < 150; ++i) {
    // Runs of each kind of different lengths, so that every slot of the
    // ring is written by both kinds in turn.
    if (i % 7 < 3) {
      auRecordAPICall(outside[size_t(i)].c_str());
      expected.push_back(outside[size_t(i)]);
    } else {
      face->GetElementAt(0, 0, &value);
      expected.push_back("vqMathTransform_i::GetElementAt");
    }
  }
  vqTestLog::get().reset(nullptr);
  const QStringList journal = auAPICallJournal();
  ASSERT_EQ(journal.size(), 99);
  for (int i = 0; i < 99; ++i)
    EXPECT_EQ(journal.at(i).toStdString(), expected[size_t(150 - 99 + i)]) << i;
}

TEST(Journal, ConcurrentCallersNeitherLoseEntriesNorPassTheBound)
{
  const int kThreads = 4, kCalls = 5000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      const std::string name = "vqThread" + std::to_string(t) + "_i::Op";
      for (int i = 0; i < kCalls; ++i)
        auRecordAPICall(name.c_str());
    });
  for (auto& t : threads)
    t.join();
  const QStringList journal = auAPICallJournal();
  ASSERT_EQ(journal.size(), 99);
  for (const QString& e : journal)
    EXPECT_TRUE(e.startsWith("vqThread") && e.endsWith("_i::Op")) << e.toStdString();
}

TEST(Journal, ForwardedCallsOnThreadsBesideOutsideNamesKeepEveryEntryWhole)
{
  vqObject root;
  vqMathTransform* face = vqTestFaceOf<vqMathTransform>(&root);
  ASSERT_NE(face, nullptr);
  const int kCalls = 5000;
  std::vector<std::thread> threads;
  // One thread forwards (the test implementation's log is one thread's);
  // three pass names of their own.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, face] {
      const std::string name = "vqThread" + std::to_string(t) + "_i::Op";
      double value = 0;
      for (int i = 0; i < kCalls; ++i) {
        if (t == 0)
          face->GetElementAt(0, 0, &value);
        else
          auRecordAPICall(name.c_str());
      }
    });
  for (auto& t : threads)
    t.join();
  vqTestLog::get().reset(nullptr);
  const QStringList journal = auAPICallJournal();
  ASSERT_EQ(journal.size(), 99);
  for (const QString& e : journal)
    EXPECT_TRUE(e == "vqMathTransform_i::GetElementAt" || (e.startsWith("vqThread") && e.endsWith("_i::Op")))
      << e.toStdString();
}

} // namespace
