#pragma once
// A started application (application object, hub, kit, its modules and the
// LISP engine's library) in a private HOME, shared by the tests of one
// program, and the few steps the tests of documents with LISP share.
#include "DocumentTestSupport.h"
#include "CJxLISPRadozuImpl.h"
#include "CJxUserIOImpl.h"
#include "CKRTWrapper.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxSystemServicesImpl.h"
#include <gtest/gtest.h>

class HostApplication : public StartedApplication {
public:
  void SetUp() override;
  void TearDown() override;
};

namespace JxHostTest {
CJxDocumentManagerImpl& Manager();
// A new drawing's document, active, with its LISP engine.
CJxDocumentImpl* NewDocument();
// Evaluates LISP as the command line does with a value wanted.
OdResBufPtr Evaluate(CJxDocumentImpl* document, const wchar_t* text);
// Runs lines as a script does: the later lines answer the prompts of the
// earlier ones.
OdResBufPtr RunLines(CJxDocumentImpl* document, const std::vector<std::wstring>& lines);
// The value of a LISP symbol as its printed text ("" when unbound).
std::wstring Symbol(CJxDocumentImpl* document, const wchar_t* name);
// A kit chain as text: "5003:3 5005:ab".
std::wstring Text(const OdResBufPtr& chain);
} // namespace JxHostTest

// Wide text for test messages.
inline std::string jxNarrowText(const wchar_t* s) { return QString::fromWCharArray(s).toStdString(); }
