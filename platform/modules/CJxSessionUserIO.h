#pragma once
// The questions of a command that runs while no drawing is open: a file
// name or a text. The answer is the input that follows the command in its
// macro or script line when there is some; otherwise the file dialog
// (FILEDIA 1, with a display) or the command line without a drawing
// (CJxSessionInput). Questions that need a drawing (points, distances,
// ...) fail with a clear error.
#include <OdEdUserIO.h>
#include <OdRxObject.h>

class CJxSessionUserIO : public OdEdUserIO {
public:
  // The one instance, for every command that runs without a drawing.
  static OdEdUserIO& Instance();

  int getKeyword(const OdString& prompt, const OdString& keywords, int defRes, int options,
                 OdEdIntegerTracker* tracker) override;
  int getInt(const OdString& prompt, int options, int defVal, const OdString& keywords,
             OdEdIntegerTracker* tracker) override;
  double getReal(const OdString& prompt, int options, double defVal, const OdString& keywords,
                 OdEdRealTracker* tracker) override;
  OdString getString(const OdString& prompt, int options, const OdString& defValue, const OdString& keywords,
                     OdEdStringTracker* tracker) override;
  void putString(const OdString& string) override;
  OdString getFilePath(const OdString& prompt, int options, const OdString& dialogCaption, const OdString& defExt,
                       const OdString& fileName, const OdString& filter, const OdString& keywords,
                       OdEdStringTracker* tracker) override;
  OdGePoint3d getLASTPOINT() const override;
  void setLASTPOINT(const OdGePoint3d&) override {}
  OdGePoint3d getPoint(const OdString& prompt, int options, const OdGePoint3d* defaultValue, const OdString& keywords,
                       OdEdPointTracker* tracker) override;
  double getAngle(const OdString& prompt, int options, double defVal, const OdString& keywords,
                  OdEdRealTracker* tracker) override;
  double getDist(const OdString& prompt, int options, double defVal, const OdString& keywords,
                 OdEdRealTracker* tracker) override;
  OdCmColor getColor(const OdString& prompt, int options, const OdCmColor* defaultValue,
                     const OdString& keywords) override;

private:
  // The line that answers the prompt: from the input that follows, else
  // typed on the command line. Raises OdEdCancel when the question was
  // ended, OdError when no one can answer.
  OdString askLine(const OdString& prompt, const OdString& defaultValue);
  [[noreturn]] static void needsDrawing();
};
