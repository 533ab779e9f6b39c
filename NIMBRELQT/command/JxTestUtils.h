#pragma once
// The harness of automated tests: one object per process, registered with
// the framework (GetJxTestUtils). While a test context is installed every
// document offers the LISP functions "jxatf_statistics",
// "jxatf_reportteststatus", "jxatf_comparepictures",
// "jxatf_getsourcefolder" and "jxatf_getdestinationfolder", and the
// command JXATF_TR saves the trackers' picture as "jxatf_tr.png".
#include "IJxTestContext.h"
#include <CJxDocumentManagerReactor.h>
#include <CJxTestUtils.h>
#include <QMutex>
#include <vector>

class CJxAPI;

// Reports to the command line of the active document: a green
// "SUCCESS: ..." or a red "FAILURE: ..." line.
class CJxDefaultTestContext : public IJxTestContext {
public:
  CJxDefaultTestContext();
  virtual ~CJxDefaultTestContext() = default;
  CJxDocument* GetJxDocument() const override;
  void ReportStatus(bool success, const CJxString& text, const CJxString& source, unsigned long number) override;
  // The drawing's folder once there is a document, "." before.
  CJxString GetSourceFolder() const override;
  // The system's temporary folder.
  CJxString GetDestinationFolder() const override { return m_destination; }

private:
  mutable CJxString m_source;
  CJxString m_destination;
};

class CJxTestUtilsImpl : public CJxTestUtils, public CJxDocumentManagerReactor {
public:
  CJxTestUtilsImpl() = default;
  ~CJxTestUtilsImpl() override;
  CJxTestUtilsImpl(const CJxTestUtilsImpl&) = delete;
  CJxTestUtilsImpl& operator=(const CJxTestUtilsImpl&) = delete;

  IJxTestContext* Context() const override;
  // Puts the context on top (taking it out first when it is in already);
  // the first context into an empty stack registers the functions in
  // every open document, the command and the document listener.
  void InstallTestContext(IJxTestContext* context) override;
  // Takes the first occurrence out; the last one out unregisters all.
  void RemoveTestContext(IJxTestContext* context) override;
  void CompareImages(const QImage& first, const QImage& second, QImage& difference, int radius, int& differing,
                     int& tolerated) override;
  void CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference, int radius,
                                  int background, int& differing, int& tolerated, int& colourOnly) override;
  bool CompareXML(const CJxString& reference, const CJxString& output, const CJxString& unused) override;
  void InstallDefaultContext() override;
  void RemoveDefaultContext() override;
  bool TestGSCapture(QImage& image) override;
  bool TestGSTrackers(QImage& image, const OdGePoint3d& point, unsigned int flags) override;
  bool TestGSTrackers(QImage& image, QEvent** events, unsigned int flags) override;
  void RegisterTestFuncs(CJxDocument* document) override;
  void UnregisterTestFuncs(CJxDocument* document) override;

  void DatabaseAttached(CJxDocument* document) override;
  void DatabaseDetached(CJxDocument* document) override;

  bool IsRegistered() const { return m_registered; }
  int GetContextCount() const;

  // The listener's reference counting does nothing: the harness lives as
  // long as the process.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

private:
  // The document of the current context, else the active one.
  CJxDocument* documentUnderTest() const;

  std::vector<IJxTestContext*> m_contexts;
  mutable QMutex m_mutex{QMutex::Recursive};
  bool m_registered = false;
  CJxDefaultTestContext* m_defaultContext = nullptr;
};

// Once per process: makes the harness and registers it with the framework.
void JxTestUtilsInitialize();
// Takes the harness back and deletes it.
void JxTestUtilsUninitialize();
bool JxTestUtilsExists();

namespace JxTestKRT {
IJxTestContext* GetCurrentTestContext();
// The host interface of the current context's document; null when a link
// of the way is missing.
CJxAPI* GetCurrentTestKRT();
// The LISP functions; each answers 5100 when it answered, else -5001.
int Statistics();
int ReportTestStatus();
int ComparePictures();
int GetSourceFolder();
int GetDestinationFolder();
}
