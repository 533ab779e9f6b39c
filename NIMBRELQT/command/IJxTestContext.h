#pragma once
// What a test runner installs in the harness of automated tests: the
// document under test, where status reports go, and the folders of the
// test's sources and results.
#include <CJxString.h>

class CJxDocument;

class IJxTestContext {
public:
  virtual CJxDocument* GetJxDocument() const = 0;
  // One status: success or not, a text, a second text and a number.
  virtual void ReportStatus(bool success, const CJxString& text, const CJxString& source, unsigned long number) = 0;
  virtual CJxString GetSourceFolder() const = 0;
  virtual CJxString GetDestinationFolder() const = 0;

protected:
  ~IJxTestContext() = default;
};
