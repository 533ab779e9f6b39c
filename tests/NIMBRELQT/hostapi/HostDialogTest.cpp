// The dialog operations of a document's host interface: the LISP engine
// hears of a dialog only when one was made and of every end of a run, the
// narrow getters cut to the caller's buffer, the second dialog interface
// answers -5001 without an engine, and none of them touches ERRNO.
#include "HostTestSupport.h"
#include "CJxDatabaseImpl.h"
#include <cstring>

using namespace JxHostTest;

namespace {

class HostDialog : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
    db = doc->GetJxDatabaseImpl();
    // A failed call leaves its error number for the dialog calls to keep.
    EXPECT_EQ(api->krt_buildlistW(5011, 1, 0), nullptr);
    ASSERT_EQ(db->getERRNO(), 13);
  }
  void TearDown() override { Manager().Destroy(); }
  std::wstring eval(const wchar_t* text) { return Text(Evaluate(doc, text)); }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
  CJxDatabaseImpl* db = nullptr;
};

TEST_F(HostDialog, TheLispEngineHearsOfMadeDialogsAndEndedRunsAndErrnoStays)
{
  int id = -1;
  ASSERT_EQ(api->dcl_load_dialogA(TS_SOURCE_DIR "/samples/dialogs/hello.dcl", &id), 5100);
  _dcl_hdlg* dialog = nullptr;
  EXPECT_EQ(api->dcl_new_dialogW(L"nosuch", id, nullptr, &dialog), -5001);
  EXPECT_EQ(eval(L"(set_tile \"name\" \"x\")"), L"5019:") << "no dialog made: none is current";

  ASSERT_EQ(api->dcl_new_dialogA("hello", id, nullptr, &dialog), 5100);
  EXPECT_EQ(eval(L"(set_tile \"name\" \"abcdefgh\")"), L"5005:abcdefgh") << "the made one is current";
  char out[8];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(api->dcl_get_tileA(dialog, "name", out, 5), 5100);
  EXPECT_STREQ(out, "abcd");
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(api->dcl_get_tileA(dialog, "name", out, 0), -5001);
  EXPECT_EQ(out[0], '#') << "a size below 1 writes nothing";
  EXPECT_EQ(api->dcl_get_attrA(dialog, "name", "edit_width", out, 8), 5100);
  EXPECT_STREQ(out, "24");

  // A start that fails still ends the run for the LISP engine.
  int status = -1;
  EXPECT_EQ(api->dcl_start_dialog(reinterpret_cast<_dcl_hdlg*>(&status), &status), -5001);
  EXPECT_EQ(eval(L"(set_tile \"name\" \"y\")"), L"5019:");
  EXPECT_EQ(api->dcl_term_dialog(), 5100);
  EXPECT_EQ(api->dcl_set_tileW(dialog, L"name", L"z"), -5001) << "terminated: the dialog is gone";
  EXPECT_EQ(api->dcl_unload_dialog(id), 5100);
  EXPECT_EQ(db->getERRNO(), 13);
}

TEST_F(HostDialog, WithoutADialogEngineTheSecondInterfaceAnswersMinus5001)
{
  int id = 7;
  void* dialog = nullptr;
  EXPECT_EQ(api->dlg_DialogLoadW(L"x.dcl", &id), -5001);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(api->dlg_DialogNewA("hello", 1, nullptr, &dialog), -5001);
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(api->dlg_ImageLibraryW(0, 0, 1, 1, L"lib", L"image"), -5001);
  char out[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(api->dlg_TileGetA(nullptr, "key", out, 4), -5001);
  EXPECT_EQ(out[0], '\0') << "an empty text";
  out[0] = '#';
  EXPECT_EQ(api->dlg_ListGetA(nullptr, out, 0), -5001);
  EXPECT_EQ(out[0], '#');
  EXPECT_EQ(db->getERRNO(), 13);
}

// Toolbars are looked at only while the main window exists; the test's
// application has none.
TEST_F(HostDialog, WithoutAMainWindowNoToolbarIsFound)
{
  bool exists = true;
  EXPECT_EQ(api->krt_toolbar_existsW(L"Standard", &exists), 5100);
  EXPECT_FALSE(exists);
  int state = 3;
  EXPECT_EQ(api->krt_toolbarstategetW(L"Standard", &state), -5001);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(api->krt_toolbarmatrixtoolbarstatesetW(L"Standard", 1), -5001);
  EXPECT_EQ(api->krt_toolbarmatrixstategetW(&state), -5001);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(api->krt_toolbarmatrixstatesetW(1), -5001);
  EXPECT_EQ(api->krt_all_toolbars_visibleW(false), 5100);
}

} // namespace
