// The undo controllers of a drawing, on their own: steps pushed come back
// popped, bounds drop the oldest steps with "Undo truncated", the spill file
// holds steps and a damaged one is dropped, and the permanent-undo folder
// is written and read back and never anywhere else.
#include "CJxStubSystemServices.h"
#include "CJxUndoControllerImpl.h"
#include "CXeUndoControllerImpl.h"
#include <OdDbUndoControllerRecord.h>
#include <OdError.h>
#include <OdMemoryStream.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// A hub that keeps the lines written to the command line.
class LinesHub : public CJxStubSystemServices {
public:
  void WriteLine(const CJxString& text, CJxDocument*) override { lines.push_back(text.toQString().toStdString()); }
  int count(const std::string& line) const
  {
    int n = 0;
    for (const std::string& l : lines)
      n += l == line;
    return n;
  }
  std::vector<std::string> lines;
};

// The application's temporary folder is a folder of its own inside the
// test's, so that there is an outside to refuse (the test's home lies in the
// test's temporary folder).
class UndoControllerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetJxSystemServices(&hub);
    m_previousTemp = qgetenv("TMPDIR");
    const QString own = QDir::tempPath() + QStringLiteral("/apptemp");
    QDir().mkpath(own);
    qputenv("TMPDIR", own.toLocal8Bit());
  }
  void TearDown() override
  {
    qputenv("TMPDIR", m_previousTemp);
    SetJxSystemServices(nullptr);
  }
  LinesHub hub;

private:
  QByteArray m_previousTemp;
};

std::vector<OdUInt8> bytes(size_t n, OdUInt8 seed)
{
  std::vector<OdUInt8> b(n);
  for (size_t i = 0; i < n; ++i)
    b[i] = OdUInt8(seed + i * 7);
  return b;
}

void push(OdDbUndoController& c, const std::vector<OdUInt8>& data, OdUInt32 options)
{
  OdMemoryStreamPtr s = OdMemoryStream::createFrom(data.data(), data.size());
  c.pushData(s, OdUInt32(data.size()), options);
}

std::vector<OdUInt8> pop(OdDbUndoController& c, OdUInt32* options = nullptr)
{
  OdMemoryStreamPtr s = OdMemoryStream::createNew();
  const OdUInt32 o = c.popData(s);
  if (options)
    *options = o;
  return s->bytes();
}

std::vector<OdUInt32> optionsOf(const OdDbUndoController& c)
{
  std::vector<OdUInt32> out;
  OdRxIteratorPtr it = c.newRecordStackIterator();
  for (; !it->done(); it->next())
    out.push_back(OdDbUndoControllerRecordPtr(static_cast<OdDbUndoControllerRecord*>(it->object().get()))->options());
  return out;
}

TEST_F(UndoControllerTest, EachControllerGivesBackWhatWasPushedNewestFirst)
{
  OdSmartPtr<CJxUndoControllerImpl> normal(new CJxUndoControllerImpl, kOdRxObjAttach);
  OdSmartPtr<CXeUndoControllerImpl> permanent(new CXeUndoControllerImpl, kOdRxObjAttach);
  for (OdDbUndoController* c : {static_cast<OdDbUndoController*>(normal.get()), static_cast<OdDbUndoController*>(permanent.get())}) {
    EXPECT_FALSE(c->hasData());
    push(*c, bytes(10, 1), 0x01020304u);
    push(*c, bytes(0, 0), 2);
    push(*c, bytes(300, 9), 0);
    OdUInt32 o = 99;
    EXPECT_EQ(pop(*c, &o), bytes(300, 9));
    EXPECT_EQ(o, 0u);
    EXPECT_EQ(pop(*c, &o), bytes(0, 0));
    EXPECT_EQ(o, 2u);
    EXPECT_EQ(pop(*c, &o), bytes(10, 1));
    EXPECT_EQ(o, 0x01020304u);
    EXPECT_FALSE(c->hasData());
    try {
      pop(*c);
      ADD_FAILURE() << "a pop of nothing";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eEndOfFile);
    }
  }
  EXPECT_TRUE(hub.lines.empty());
  EXPECT_EQ(normal->memoryUsed(), 136u);
}

TEST_F(UndoControllerTest, TheIteratorShowsEachStepsOptionsOldestFirst)
{
  OdSmartPtr<CJxUndoControllerImpl> c(new CJxUndoControllerImpl, kOdRxObjAttach);
  push(*c, bytes(4, 0), 1);
  push(*c, bytes(4, 0), 0);
  push(*c, bytes(4, 0), 0x102);   // the low byte is what the iterator tells
  EXPECT_EQ(optionsOf(*c), (std::vector<OdUInt32>{1, 0, 2}));
  OdRxIteratorPtr it = c->newRecordStackIterator();
  it->next();
  it->next();
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());
  try {
    it->object();
    ADD_FAILURE() << "object() past the end";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eIteratorDone);
  }
  pop(*c);
  EXPECT_EQ(optionsOf(*c), (std::vector<OdUInt32>{1, 0}));
  OdSmartPtr<CXeUndoControllerImpl> permanent(new CXeUndoControllerImpl, kOdRxObjAttach);
  EXPECT_TRUE(permanent->newRecordStackIterator().isNull());
}

// Bounds: records pushed of the given sizes under the limits; what is left
// (sizes, newest last) and how often "Undo truncated" was written.
struct LimitCase {
  const char* name;
  unsigned records;
  unsigned memory;
  std::vector<size_t> pushed;
  std::vector<size_t> left;
  int truncated;
  // setLimits after the pushes instead of before
  bool after = false;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

const LimitCase kLimits[] = {
  // The oldest goes to make room; its buffer takes the new one: no message.
  {"RecordLimitTwoKeepsTheTwoNewest", 2, 0x5FFFFFF, {10, 20, 30}, {20, 30}, 0},
  {"SetLimitsOneOnThreeRecords", 1, 0x5FFFFFF, {10, 20, 30}, {30}, 2, true},
  // 136 + 3 * (100 + 4 + 40) = 568: a fourth step drops the oldest.
  {"MemoryBudgetDropsTheOldest", 100, 568, {100, 100, 100, 100}, {100, 100, 100}, 0},
  // A step bigger than two old ones frees one with a message, reuses the next.
  {"ABigStepFreesSeveral", 100, 568, {100, 100, 100, 250}, {100, 250}, 1},
  // A step of the memory limit's size (with its options word) never fits
  // beside others: the history is cleared and says so, and the step is kept
  // alone, so that the largest change can still be undone.
  {"AStepTooLargeClearsTheHistoryAndIsKeptAlone", 100, 1004, {10, 20, 1000}, {1000}, 1},
  // The next step takes its place.
  {"TheStepAfterOneTooLargeTakesItsPlace", 100, 1004, {10, 1000, 30}, {30}, 1},
};

class UndoControllerLimits : public UndoControllerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(UndoControllerLimits, KeepTheNewestStepsAndSaySoForEachDropped)
{
  const LimitCase& p = GetParam();
  OdSmartPtr<CJxUndoControllerImpl> c(new CJxUndoControllerImpl, kOdRxObjAttach);
  if (!p.after)
    c->setLimits(p.records, p.memory);
  OdUInt8 seed = 1;
  for (size_t n : p.pushed) {
    push(*c, bytes(n, seed), seed);
    ++seed;
  }
  if (p.after)
    c->setLimits(p.records, p.memory);
  EXPECT_EQ(hub.count("Undo truncated"), p.truncated);
  EXPECT_EQ(c->recordCount(), p.left.size());
  EXPECT_EQ(optionsOf(*c).size(), p.left.size());
  unsigned expectedMemory = 136;
  for (size_t n : p.left)
    expectedMemory += unsigned(n) + 4 + 40;
  EXPECT_EQ(c->memoryUsed(), expectedMemory);
  // The steps left are the newest, in order, each whole with its options.
  const OdUInt8 firstLeft = OdUInt8(p.pushed.size() - p.left.size() + 1);
  for (size_t i = p.left.size(); i-- > 0;) {
    OdUInt32 o = 0;
    const OdUInt8 s = OdUInt8(firstLeft + i);
    EXPECT_EQ(pop(*c, &o), bytes(p.left[i], s)) << i;
    EXPECT_EQ(o, OdUInt32(s)) << i;
  }
  EXPECT_FALSE(c->hasData());
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoControllerLimits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoControllerTest, AStepOfTheMemoryLimitsSizeIsKeptAloneAndGivesWayToTheNext)
{
  OdSmartPtr<CJxUndoControllerImpl> c(new CJxUndoControllerImpl, kOdRxObjAttach);
  c->setLimits(100, 1000);
  push(*c, bytes(996, 3), 0);   // 996 + 4 = the limit
  EXPECT_TRUE(c->hasData());
  EXPECT_EQ(c->recordCount(), 1u);
  EXPECT_EQ(hub.count("Undo truncated"), 0);   // nothing was dropped
  push(*c, bytes(10, 4), 7);
  EXPECT_EQ(c->recordCount(), 1u);
  OdUInt32 o = 0;
  EXPECT_EQ(pop(*c, &o), bytes(10, 4));
  EXPECT_EQ(o, 7u);
  EXPECT_FALSE(c->hasData());
}

// The spill file: steps go to disk when they do not fit, and come back
// newest first; the file lies in the temporary folder and goes with the
// controller.
TEST_F(UndoControllerTest, SpilledStepsComeBackNewestFirstAndTheFileGoesWithTheController)
{
  QString file;
  {
    OdSmartPtr<CJxUndoControllerImpl> c(new CJxUndoControllerImpl, kOdRxObjAttach);
    c->SetSpillToDisk(true);
    c->setLimits(2, 0x5FFFFFF);
    for (OdUInt8 i = 1; i <= 5; ++i)
      push(*c, bytes(50 + i, i), i);
    file = c->DiskDumper().FileName();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file).fileName().endsWith(QLatin1String(".und")));
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(CJxUndoDiskDumper::TemporaryFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(optionsOf(*c).size(), 5u);
    for (OdUInt8 i = 5; i >= 1; --i) {
      OdUInt32 o = 0;
      ASSERT_TRUE(c->hasData()) << int(i);
      EXPECT_EQ(pop(*c, &o), bytes(50 + i, i)) << int(i);
      EXPECT_EQ(o, OdUInt32(i));
    }
    EXPECT_FALSE(c->hasData());
    EXPECT_TRUE(hub.lines.empty());
  }
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(UndoControllerTest, ALoadingLimitLoadsTheNewestAndCutsTheFileAfterTheRest)
{
  CJxUndoDiskDumper d;
  d.Begin(CJxUndoDiskDumper::kWrite);
  for (OdUInt8 i = 1; i <= 4; ++i) {
    CJxUndoDiskDumper::Record r = bytes(100, i);
    d.PushRecord(r);
  }
  d.End();
  ASSERT_EQ(QFileInfo(d.FileName()).size(), 4 * 104);
  // Room for two records of 100 + 40.
  d.SetLoadingLimit(280);
  d.Begin(CJxUndoDiskDumper::kRead);
  d.End();
  EXPECT_EQ(QFileInfo(d.FileName()).size(), 2 * 104);
  EXPECT_EQ(d.PopRecord(), bytes(100, 3));
  EXPECT_EQ(d.PopRecord(), bytes(100, 4));
  EXPECT_FALSE(d.HasLoadedRecords());
  EXPECT_FALSE(d.IsEmpty());
  d.SetLoadingLimit(0x5FFFFFF);
  d.Begin(CJxUndoDiskDumper::kRead);
  d.End();
  EXPECT_EQ(QFileInfo(d.FileName()).size(), 0);
  EXPECT_EQ(d.PopRecord(), bytes(100, 1));
  EXPECT_EQ(d.PopRecord(), bytes(100, 2));
  EXPECT_TRUE(d.IsEmpty());
}

// A damaged spill file: its lengths do not fit. It is dropped with a
// message; what was read of it before is whole, nothing beyond is read.
struct DamageCase {
  const char* name;
  // what is done to the file of two records of 100 bytes
  std::function<void(QFile&)> damage;
  size_t loaded;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const DamageCase kDamages[] = {
  {"CutInTheOldestRecord", [](QFile& f) { f.resize(150); }, 0},
  {"LengthBeyondTheFile",
   [](QFile& f) {
     f.seek(f.size() - 4);
     const char big[4] = {char(0xFF), char(0xFF), 0, 0};
     f.write(big, 4);
   },
   0},
  {"OlderLengthDamaged",
   [](QFile& f) {
     f.seek(100);
     const char big[4] = {char(0x10), char(0x27), 0, 0};
     f.write(big, 4);
   },
   1},
  {"ALengthTooShortForAStep",
   [](QFile& f) {
     f.seek(f.size() - 4);
     const char two[4] = {2, 0, 0, 0};
     f.write(two, 4);
   },
   0},
  {"ThreeBytesLeft", [](QFile& f) { f.resize(3); }, 0},
};

class UndoSpillDamage : public UndoControllerTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UndoSpillDamage, IsDroppedWithAMessageAndNothingBeyondIsRead)
{
  OdSmartPtr<CJxUndoControllerImpl> c(new CJxUndoControllerImpl, kOdRxObjAttach);
  c->SetSpillToDisk(true);
  c->setLimits(1, 0x5FFFFFF);
  push(*c, bytes(96, 1), 1);
  push(*c, bytes(96, 2), 2);
  push(*c, bytes(96, 3), 3);   // the first two go to the file
  const QString name = c->DiskDumper().FileName();
  {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.size(), 2 * 104);
    GetParam().damage(f);
  }
  EXPECT_EQ(pop(*c), bytes(96, 3));
  std::vector<std::vector<OdUInt8>> back;
  // The file's steps may be found gone only as they are read.
  while (c->hasData()) {
    try {
      back.push_back(pop(*c));
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eEndOfFile);
      break;
    }
  }
  EXPECT_FALSE(c->hasData());
  ASSERT_EQ(back.size(), GetParam().loaded);
  if (!back.empty())
    EXPECT_EQ(back[0], bytes(96, 2));
  EXPECT_EQ(hub.count("The undo spill file is damaged; the older undo steps are dropped."), 1);
  EXPECT_FALSE(QFileInfo::exists(name));
  EXPECT_TRUE(optionsOf(*c).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoSpillDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoControllerTest, ClearDataForgetsEveryStepAndRemovesTheSpillFile)
{
  OdSmartPtr<CJxUndoControllerImpl> c(new CJxUndoControllerImpl, kOdRxObjAttach);
  c->SetSpillToDisk(true);
  c->setLimits(1, 0x5FFFFFF);
  push(*c, bytes(8, 1), 1);
  push(*c, bytes(8, 2), 2);
  const QString name = c->DiskDumper().FileName();
  ASSERT_TRUE(QFileInfo::exists(name));
  c->clearData();
  EXPECT_FALSE(c->hasData());
  EXPECT_FALSE(QFileInfo::exists(name));
  EXPECT_EQ(c->memoryUsed(), 136u);
  EXPECT_TRUE(optionsOf(*c).empty());
}

// Permanent undo: a round trip through a folder under the temporary folder.
TEST_F(UndoControllerTest, StoreDataAndLoadDataKeepTheStepsInOrder)
{
  QTemporaryDir under(CJxUndoDiskDumper::TemporaryFolder() + QStringLiteral("/undo-XXXXXX"));
  ASSERT_TRUE(under.isValid());
  const QString folder = under.path() + QStringLiteral("/steps/drawing");
  OdSmartPtr<CXeUndoControllerImpl> c(new CXeUndoControllerImpl, kOdRxObjAttach);
  push(*c, bytes(20, 1), 1);
  push(*c, bytes(30, 2), 2);
  ASSERT_TRUE(c->StoreData(CJxString(folder), nullptr));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"1.und", "2.und"}));
  QFile first(folder + QStringLiteral("/1.und"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.size(), 24);
  EXPECT_EQ(first.read(4), QByteArray("\x01\x00\x00\x00", 4));

  OdSmartPtr<CXeUndoControllerImpl> loaded(new CXeUndoControllerImpl, kOdRxObjAttach);
  push(*loaded, bytes(5, 9), 9);
  ASSERT_TRUE(loaded->LoadData(CJxString(folder), nullptr));
  OdUInt32 o = 0;
  EXPECT_EQ(pop(*loaded, &o), bytes(30, 2));
  EXPECT_EQ(o, 2u);
  EXPECT_EQ(pop(*loaded, &o), bytes(20, 1));
  EXPECT_EQ(o, 1u);
  EXPECT_EQ(pop(*loaded, &o), bytes(5, 9));   // what was held stays in front

  // A second store replaces the numbered files only.
  QFile keep(folder + QStringLiteral("/notes.txt"));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("mine");
  keep.close();
  pop(*c);
  ASSERT_TRUE(c->StoreData(CJxString(folder), nullptr));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"1.und", "notes.txt"}));
}

TEST_F(UndoControllerTest, LoadDataTakesNothingOfAFolderWithAStepTooShort)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const auto& file : {std::make_pair("1.und", QByteArray("\x01\x00\x00\x00zz", 6)), std::make_pair("2.und", QByteArray("ab"))}) {
    QFile f(folder.path() + QLatin1Char('/') + QLatin1String(file.first));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file.second);
  }
  OdSmartPtr<CXeUndoControllerImpl> c(new CXeUndoControllerImpl, kOdRxObjAttach);
  EXPECT_FALSE(c->LoadData(CJxString(folder.path()), nullptr));
  EXPECT_FALSE(c->hasData());
  EXPECT_FALSE(c->LoadData(CJxString(folder.path() + QStringLiteral("/none")), nullptr));
}

// Folders StoreData refuses: nothing is made, removed or written there.
TEST_F(UndoControllerTest, StoreDataRefusesEveryFolderOutsideTheTemporaryFolder)
{
  QTemporaryDir outside(QDir::homePath() + QStringLiteral("/undo-outside-XXXXXX"));
  ASSERT_TRUE(outside.isValid());
  QTemporaryDir under(CJxUndoDiskDumper::TemporaryFolder() + QStringLiteral("/undo-XXXXXX"));
  ASSERT_TRUE(under.isValid());
  // A link under the temporary folder that leads outside it.
  const QString link = under.path() + QStringLiteral("/away");
  ASSERT_TRUE(QFile::link(outside.path(), link));
  QFile victim(outside.path() + QStringLiteral("/1.und"));
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.write("precious");
  victim.close();
  const QString root = CJxUndoDiskDumper::TemporaryFolder();
  const QStringList refused = {outside.path(),
                               link,
                               link + QStringLiteral("/deeper"),
                               root,
                               root + QStringLiteral("/../") + QFileInfo(outside.path()).fileName(),
                               QStringLiteral("relative/steps"),
                               QString()};
  OdSmartPtr<CXeUndoControllerImpl> c(new CXeUndoControllerImpl, kOdRxObjAttach);
  push(*c, bytes(20, 1), 1);
  for (const QString& folder : refused) {
    EXPECT_FALSE(c->StoreData(CJxString(folder), nullptr)) << folder.toStdString();
  }
  QFile check(outside.path() + QStringLiteral("/1.und"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("precious"));
  EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/deeper")));
  EXPECT_TRUE(c->StoreData(CJxString(under.path() + QStringLiteral("/fine")), nullptr));
}

} // namespace
