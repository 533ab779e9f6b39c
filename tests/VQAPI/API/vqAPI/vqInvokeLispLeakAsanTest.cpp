// LISP evaluated through the client wrappers, as an add-in evaluates it,
// under LeakSanitizer: a value handed back lives as long as its wrapper,
// and two thousand evaluations leave nothing unreachable behind.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <vqInterfaceClient.h>
#include <sanitizer/lsan_interface.h>
#include <memory>

// The application starts, and keeps, more than one evaluation should make:
// only what the calls below allocate is looked at, and the check runs here,
// not at exit.
extern "C" const char* __asan_default_options() { return "leak_check_at_exit=0"; }

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

// Nothing allocated before the test itself counts.
struct IgnoreTheStart {
  IgnoreTheStart() { __lsan_disable(); }
} const g_ignoreTheStart;

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

// One evaluation as an add-in makes it: the value comes back as a new
// wrapper, is read, and the wrapper is deleted. The value read, or -1.
long evaluate(vqDocument_c* document)
{
  vqLispParameter_c* value = nullptr;
  long number = -1;
  if (document->InvokeLisp(vqString(L"(+ 40 2)"), &value) == 1 && value)
    value->GetInteger(&number);
  delete value;
  return number;
}

TEST(InvokeLispUnderLeakSanitizer, TwoThousandEvaluationsLeaveNothingBehind)
{
  ASSERT_TRUE(Env::started);
  CJxDocument* made =
    Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(made, nullptr);
  std::unique_ptr<vqApplication_c> application(vqInterface::getVqApplicationC(getVqInterface()->getVqApplicationI()));
  vqDocument_c* document = nullptr;
  ASSERT_EQ(application->GetActiveDocument(&document), 1);
  std::unique_ptr<vqDocument_c> ownedDocument(document);
  // The first evaluations make what stays for the document's life.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(evaluate(document), 42);

  __lsan_enable();
  int wrong = 0;
  for (int i = 0; i < 2000; ++i)
    if (evaluate(document) != 42)
      ++wrong;
  __lsan_disable();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the evaluations left memory no one can reach (see above)";
}

} // namespace
