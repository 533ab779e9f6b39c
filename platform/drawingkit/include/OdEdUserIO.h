#pragma once
// How a command asks its user for input: one call per kind of value. A
// prompt answers the value, or raises OdEdCancel on Escape, OdEdKeyword when
// one of the keywords was typed, and OdError when the input failed.
#include "OdRxObject.h"
#include "OdString.h"
#include "OdGePoint3d.h"
#include "OdCmColor.h"
#include "OdEdCommand.h"
#include "OdEdInputTracker.h"

namespace OdEd {
// Bits of the options argument.
enum InputOptions {
  kInpDefault = 0,
  // getFilePath: the file is to be written (else read).
  kGfpForSave = 0x1,
  // An empty answer raises OdEdEmptyInput instead of answering the default.
  kInpThrowEmpty = 0x2,
  // getPoint, getDist, getAngle: the value is measured from the drawing's
  // last point, with a rubber band from it.
  kInpFromLastPoint = 0x4
};
}

// Enter alone at a prompt that was asked to raise it (OdEd::kInpThrowEmpty).
class ODKIT_API OdEdEmptyInput : public OdEdCancel {
public:
  ~OdEdEmptyInput() override;
};

class ODKIT_API OdEdUserIO : public OdRxObject {
public:
  // keywords: the words the user may type instead of a value, blank
  // separated ("Undo Close"); local words, an underscore, then the global
  // ones ("Rückgängig _Undo") where they differ. The index OdEdKeyword
  // carries and getKeyword answers is the word's position.
  virtual int getKeyword(const OdString& prompt, const OdString& keywords, int defRes = -1,
                         int options = OdEd::kInpDefault, OdEdIntegerTracker* pTracker = nullptr) = 0;
  virtual int getInt(const OdString& prompt, int options = OdEd::kInpDefault, int defVal = 0,
                     const OdString& keywords = OdString(), OdEdIntegerTracker* pTracker = nullptr) = 0;
  virtual double getReal(const OdString& prompt, int options = OdEd::kInpDefault, double defVal = 0.0,
                         const OdString& keywords = OdString(), OdEdRealTracker* pTracker = nullptr) = 0;
  virtual OdString getString(const OdString& prompt, int options = OdEd::kInpDefault,
                             const OdString& defValue = OdString(), const OdString& keywords = OdString(),
                             OdEdStringTracker* pTracker = nullptr) = 0;
  // Writes the text to the command line as it is.
  virtual void putString(const OdString& string) = 0;
  virtual OdString getFilePath(const OdString& prompt, int options = OdEd::kInpDefault,
                               const OdString& dialogCaption = OdString(), const OdString& defExt = OdString(),
                               const OdString& fileName = OdString(), const OdString& filter = OdString(),
                               const OdString& keywords = OdString(), OdEdStringTracker* pTracker = nullptr) = 0;
  virtual OdGePoint3d getLASTPOINT() const = 0;
  virtual void setLASTPOINT(const OdGePoint3d& pt) = 0;
  // pDefaultValue: the point an empty answer gives; null: none.
  virtual OdGePoint3d getPoint(const OdString& prompt, int options = OdEd::kInpDefault,
                               const OdGePoint3d* pDefaultValue = nullptr, const OdString& keywords = OdString(),
                               OdEdPointTracker* pTracker = nullptr) = 0;
  // In radians.
  virtual double getAngle(const OdString& prompt, int options = OdEd::kInpDefault, double defVal = 0.0,
                          const OdString& keywords = OdString(), OdEdRealTracker* pTracker = nullptr) = 0;
  virtual double getDist(const OdString& prompt, int options = OdEd::kInpDefault, double defVal = 0.0,
                         const OdString& keywords = OdString(), OdEdRealTracker* pTracker = nullptr) = 0;
  virtual OdCmColor getColor(const OdString& prompt, int options = OdEd::kInpDefault,
                             const OdCmColor* pDefaultValue = nullptr, const OdString& keywords = OdString()) = 0;
};
