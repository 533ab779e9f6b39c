#pragma once
// The application-side helper of the automation interface.
#include <CJxVQAPIManager.h>

class CJxVQAPIHelperImpl : public CJxVQAPIHelper {
public:
  // The active document's pick through the viewports of the sheet shown.
  int DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt, const krt_resbufW* filter,
                            OdArray<OdGePoint3d>& points, std::vector<CJxTracker*>* trackers,
                            int removeFlags) override;
  // Asks the document's LISP engine for the external function it calls.
  bool GetLISPFuncName(CJxDocument* document, QString& name) override;
};
