#pragma once
// The harness of automated tests that run inside the application: a test
// runner installs a test context through it, and while one is installed
// every document offers the test functions. The application registers its
// one harness object; until then there is none.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxDocument;
class IJxTestContext;
class OdGePoint3d;
class QEvent;
class QImage;

class JXKERNEL_API CJxTestUtils {
public:
  virtual ~CJxTestUtils();
  // The current (last installed) context, or null.
  virtual IJxTestContext* Context() const = 0;
  virtual void InstallTestContext(IJxTestContext* context) = 0;
  virtual void RemoveTestContext(IJxTestContext* context) = 0;
  // Pixel comparison; see the application's harness for the colours of
  // the difference picture.
  virtual void CompareImages(const QImage& first, const QImage& second, QImage& difference, int radius,
                             int& differing, int& tolerated) = 0;
  virtual void CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference, int radius,
                                          int background, int& differing, int& tolerated, int& colourOnly) = 0;
  // Line-by-line comparison of two text files.
  virtual bool CompareXML(const CJxString& reference, const CJxString& output, const CJxString& unused) = 0;
  virtual void InstallDefaultContext() = 0;
  virtual void RemoveDefaultContext() = 0;
  // The picture of the document under test.
  virtual bool TestGSCapture(QImage& image) = 0;
  // The trackers drawn after the pointer moved to a world point, or after
  // each event of a null-ended list.
  virtual bool TestGSTrackers(QImage& image, const OdGePoint3d& point, unsigned int flags) = 0;
  virtual bool TestGSTrackers(QImage& image, QEvent** events, unsigned int flags) = 0;
  virtual void RegisterTestFuncs(CJxDocument* document) = 0;
  virtual void UnregisterTestFuncs(CJxDocument* document) = 0;
};

JXKERNEL_API void SetJxTestUtils(CJxTestUtils* utils);
JXKERNEL_API CJxTestUtils* GetJxTestUtils();
