// The dialog engine's C functions on the offscreen platform: tiles set and
// read, actions called back with their key, value and reason, the default
// button pressed by a headless start, lists and images, and handles, keys
// and buffers that are refused.
#include "JxDcl.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs the dialog engine on its C functions and checks both what they return and what reaches a
// callback. The fixture loads the sample file before a test and unloads it afterwards; the test
// creates a dialog from it, sets tiles and actions, and starts it. The default button is pressed
// inside dlg_start_dialog, which may call record(): it notes the call in g_seen and ends the
// dialog if g_doneWith holds a status. So g_doneWith has to be set before the start, and a handle
// serves for one run.
const int kOk = 5100, kFail = -5001;

class AppEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // QApplication keeps using argc and argv for as long as it lives, so they are static and not
    // locals that end with SetUp.
    static int argc = 1;
    static char name[] = "test_dcl";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
  }
  void TearDown() override { delete app; }
  QApplication* app = nullptr;
};
// Registered during static initialisation, before the tests run. gtest takes ownership of the
// environment and deletes it, so nothing here may.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// What the callbacks saw.
struct Seen {
  std::wstring key, value;
  int reason = 0;
  void* data = nullptr;
  int status = -100; // given to done_dialog by the callback, when set
};
std::vector<Seen> g_seen;
// -100 means that the callback leaves the dialog open; any other number is the status it ends the
// dialog with.
int g_doneWith = -100;

void record(dcl_callback_packetW* p)
{
  Seen s;
  wchar_t key[64] = {0};
  dlg_get_tile_key(p->tile, key, 64);
  s.key = key;
  // Key and value are copied into strings here, so a test can still read them once the run has
  // ended and the dialog is gone.
  s.value = p->value;
  s.reason = p->reason;
  s.data = p->client_data;
  g_seen.push_back(s);
  if (g_doneWith != -100)
    dlg_done_dialog(p->dialog, g_doneWith);
}

std::wstring tile(_dcl_hdlg* d, const wchar_t* key)
{
  wchar_t out[256] = {0};
  // A refusal comes back as a text of its own, so that it can't be taken for a tile whose value is
  // empty.
  return dlg_get_tile(d, key, out, 256) == kOk ? std::wstring(out) : std::wstring(L"<refused>");
}

class DclEngine : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The globals outlive a test, so what an earlier one recorded or asked for is cleared first.
    g_seen.clear();
    g_doneWith = -100;
    ASSERT_EQ(dlg_load_dialog(L"" TS_SOURCE_DIR "/samples/dialogs/hello.dcl", &id), kOk);
  }
  void TearDown() override
  {
    dlg_term_dialog();
    dlg_unload_dialog(id);
  }
  int id = -1;
};

TEST_F(DclEngine, ATileSetIsReadBackAndTheDefaultButtonsActionEndsAHeadlessRun)
{
  _dcl_hdlg* d = nullptr;
  ASSERT_EQ(dlg_new_dialogW(L"hello", id, nullptr, &d), kOk);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(dlg_set_tile(d, L"name", L"world"), kOk);
  EXPECT_EQ(tile(d, L"name"), L"world");
  EXPECT_EQ(tile(d, L"nosuch"), L"<refused>");
  // Only the address of marker matters: it has to come back unchanged as the callback's client
  // data. As a local it must stay in scope until dlg_start_dialog returns.
  int marker = 0;
  EXPECT_EQ(dlg_client_data_tileW(d, L"accept", &marker), kOk);
  EXPECT_EQ(dlg_action_tileW(d, L"accept", reinterpret_cast<void*>(&record)), kOk);
  EXPECT_EQ(dlg_action_tileW(d, L"nosuch", reinterpret_cast<void*>(&record)), kFail);
  g_doneWith = 7;
  int status = -1;
  ASSERT_EQ(dlg_start_dialog(d, &status), kOk);
  EXPECT_EQ(status, 7);
  // An assertion and not an expectation, because the lines below index the first entry.
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].key, L"accept");
  EXPECT_EQ(g_seen[0].reason, kDclReasonSelected);
  EXPECT_EQ(g_seen[0].data, &marker);
  // The dialog is gone with its run: its handle is refused from then on.
  EXPECT_EQ(dlg_set_tile(d, L"name", L"x"), kFail);
  EXPECT_EQ(dlg_done_dialog(d, 1), kFail);
  EXPECT_EQ(dlg_start_dialog(d, &status), kFail);
}

TEST_F(DclEngine, StatusOfAHeadlessRunByWhatTheDefaultButtonDoes)
{
  struct Case {
    const char* what;
    bool withAction;
    int doneWith; // -100: the action leaves the dialog open
    int status;
  } cases[] = {
    {"no action: OK ends with 1", false, -100, 1},
    {"an action ending with 2", true, 2, 2},
    {"an action leaving it open: cancelled", true, -100, 0},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, not for each case, so the loop clears the record itself.
    g_seen.clear();
    g_doneWith = c.doneWith;
    // Each case needs a new dialog, since a handle is refused after its run.
    _dcl_hdlg* d = nullptr;
    ASSERT_EQ(dlg_new_dialogW(L"hello", id, nullptr, &d), kOk) << c.what;
    if (c.withAction)
      dlg_action_tileW(d, L"accept", reinterpret_cast<void*>(&record));
    int status = -1;
    ASSERT_EQ(dlg_start_dialog(d, &status), kOk) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    // In the third case the status is 0 although the callback did run; the count tells this apart
    // from an action that was never called.
    EXPECT_EQ(g_seen.size(), c.withAction ? 1u : 0u) << c.what;
  }
}

TEST_F(DclEngine, TheDialogsCallbackServesTilesWithoutTheirOwn)
{
  _dcl_hdlg* d = nullptr;
  // The callback is given to the dialog as a whole and "accept" gets no action, yet the record
  // must still name "accept" as the tile.
  ASSERT_EQ(dlg_new_dialogW(L"hello", id, reinterpret_cast<void*>(&record), &d), kOk);
  dlg_set_tile(d, L"name", L"typed");
  g_doneWith = 3;
  int status = -1;
  ASSERT_EQ(dlg_start_dialog(d, &status), kOk);
  EXPECT_EQ(status, 3);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].key, L"accept");
}

TEST_F(DclEngine, DoneBeforeTheRunEndsItAtOnceWithThatStatus)
{
  _dcl_hdlg* d = nullptr;
  ASSERT_EQ(dlg_new_dialogW(L"hello", id, nullptr, &d), kOk);
  int x = -1, y = -1;
  EXPECT_EQ(dlg_done_positioned_dialog(d, 5, &x, &y), kOk);
  int status = -1;
  ASSERT_EQ(dlg_start_dialog(d, &status), kOk);
  EXPECT_EQ(status, 5);
}

TEST_F(DclEngine, UnknownDialogsFilesAndSmallBuffersAreRefused)
{
  // Starts as a non-null value that is no dialog, so the null check below proves that the failed
  // call cleared it.
  _dcl_hdlg* d = reinterpret_cast<_dcl_hdlg*>(0x1);
  EXPECT_EQ(dlg_new_dialogW(L"nosuch", id, nullptr, &d), kFail);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(dlg_new_dialogW(L"hello", id + 1000, nullptr, &d), kFail);
  // Starts at 0 so that the -1 below can only have been written by the failed load.
  int other = 0;
  EXPECT_EQ(dlg_load_dialog(L"/nonexistent/x.dcl", &other), kFail);
  EXPECT_EQ(other, -1);
  // A handle that was never a dialog is not followed.
  int status = 0;
  EXPECT_EQ(dlg_start_dialog(reinterpret_cast<_dcl_hdlg*>(&status), &status), kFail);

  ASSERT_EQ(dlg_new_dialogW(L"hello", id, nullptr, &d), kOk);
  dlg_set_tile(d, L"name", L"abcdefgh");
  wchar_t out[8];
  // The filler shows which elements a call wrote; it is renewed before the call with size 0, as
  // the one before leaves "abcd" in the buffer.
  std::fill(std::begin(out), std::end(out), L'#');
  EXPECT_EQ(dlg_get_tile(d, L"name", out, 5), kOk);
  EXPECT_EQ(std::wstring(out), L"abcd") << "four characters and the terminator";
  std::fill(std::begin(out), std::end(out), L'#');
  EXPECT_EQ(dlg_get_tile(d, L"name", out, 0), kFail);
  EXPECT_EQ(out[0], L'#') << "a size below 1 writes nothing";
  EXPECT_EQ(dlg_get_attr(d, L"name", L"EDIT_WIDTH", out, 8), kOk);
  EXPECT_EQ(std::wstring(out), L"24");
  EXPECT_EQ(dlg_get_attr(d, L"name", L"nosuch", out, 8), kFail);
  EXPECT_EQ(dlg_slide_image(0, 0, 1, 1, L"s"), kFail) << "no slide format is read";
}

TEST_F(DclEngine, ListsAreFilledReplacedChangedAndAppended)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("l.dcl"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The doubled backslash puts the two characters \n into the file; the engine reads them as the
  // break between the entries "a" and "b".
  f.write("l : dialog { : list_box { key = \"items\"; list = \"a\\nb\"; }\n"
          " : image { key = \"pic\"; width = 10; height = 2; } ok_only; }\n");
  f.close();
  int lid = -1;
  ASSERT_EQ(dlg_load_dialog(path.toStdWString().c_str(), &lid), kOk);
  _dcl_hdlg* d = nullptr;
  ASSERT_EQ(dlg_new_dialogW(L"l", lid, nullptr, &d), kOk);
  // Reads entry after entry until an index is refused, so the text shows the length of the list as
  // well as its content: two entries give "a;b;".
  auto entries = [&] {
    std::wstring all;
    wchar_t out[32];
    for (int i = 0; dlg_get_list_string(d, L"items", out, 32, i) == kOk; ++i)
      all += std::wstring(out) + L";";
    return all;
  };
  EXPECT_EQ(entries(), L"a;b;");
  // Operation 3 replaces the list, 1 changes the entry at index, and 2 appends. The steps build on
  // one another, so their order counts. The last one aims at index 9 of a list of four: its start
  // and end succeed, but nothing changes.
  struct Step {
    int operation, index;
    std::vector<const wchar_t*> items;
    const wchar_t* after;
  } steps[] = {
    {3, 0, {L"x", L"y", L"z"}, L"x;y;z;"},
    {1, 1, {L"Y"}, L"x;Y;z;"},
    {2, 0, {L"w"}, L"x;Y;z;w;"},
    {1, 9, {L"far"}, L"x;Y;z;w;"},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(dlg_start_list(d, L"items", s.operation, s.index), kOk);
    for (const wchar_t* item : s.items)
      dlg_add_list(item);
    EXPECT_EQ(dlg_end_list(), kOk);
    EXPECT_EQ(entries(), s.after) << s.operation;
  }
  EXPECT_EQ(dlg_set_tile(d, L"items", L"2"), kOk);
  EXPECT_EQ(tile(d, L"items"), L"2");
  EXPECT_EQ(dlg_start_list(d, L"pic", 3, 0), kFail) << "an image is no list";
  // The refused start opened no list, so there is none for this entry to go to.
  EXPECT_EQ(dlg_add_list(L"lost"), kFail);

  int w = 0, h = 0;
  ASSERT_EQ(dlg_dimensions_tile(d, L"pic", &w, &h), kOk);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_EQ(dlg_vector_image(0, 0, 1, 1, 1), kFail) << "no image started";
  ASSERT_EQ(dlg_start_image(d, L"pic"), kOk);
  EXPECT_EQ(dlg_fill_image(0, 0, w, h, 1), kOk);
  EXPECT_EQ(dlg_vector_image(0, 0, w, h, 3), kOk);
  EXPECT_EQ(dlg_end_image(), kOk);
  // TearDown unloads only the sample's id; this second file is the test's own to unload.
  dlg_unload_dialog(lid);
}

} // namespace
