#pragma once
// The automation module's manager, registered by the module when the kit
// initialises it. The host starts and stops the automation interface through
// it and asks it at three points of its own work.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdArray.h>
#include <OdGePoint3d.h>
#include <QString>
#include <memory>
#include <vector>

class OdEdCommand;
class CJxDocument;
class CJxSelectionSet;
class CJxTracker;
struct krt_resbufW;

class JXKERNEL_API CJxVQAPIManager {
public:
  // Once, after the main window exists: binds the interface library, makes
  // the API application object and loads the add-ins.
  virtual bool InitVqApi() = 0;
  // Once, after the main event loop has ended: unloads the add-ins and
  // releases the API objects.
  virtual bool UninitVqApi() = 0;
  // Whether the interface library can be bound.
  virtual bool IsVqApiEnabled() const = 0;
  // At the start of a command: true when the automation interface started
  // it and it is to run without an undo record in the document.
  virtual bool fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand* cmd, CJxDocument* doc) = 0;
  // The ActiveX start-up switch was given.
  virtual bool fCJxStartupSwitches_GetValue_SetActivexMode() = 0;
  // A listed application of the library kind is loaded as an add-in.
  virtual bool fCJxCommandOpenVq_processDllFile(const CJxString& path) = 0;
  virtual ~CJxVQAPIManager();
};

JXKERNEL_API void SetJxVQAPIManager(CJxVQAPIManager* manager);
JXKERNEL_API CJxVQAPIManager* GetJxVQAPIManager();

class JXKERNEL_API CJxVQAPIHelper {
public:
  virtual ~CJxVQAPIHelper();
  // The automation interface's single selection while sheet selection is
  // on: a pick in the active document that selects through the viewports
  // of the sheet shown into the model entities (the plain single pick
  // while model space is shown). Host result codes; -5001 without a
  // document or a set.
  virtual int DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt,
                                    const krt_resbufW* filter, OdArray<OdGePoint3d>& points,
                                    std::vector<CJxTracker*>* trackers, int removeFlags)
  {
    return -5001;
  }
  // The name, in upper case, of the LISP function that the document's LISP
  // engine is calling; empty (and false) when it calls none.
  virtual bool GetLISPFuncName(CJxDocument* document, QString& name)
  {
    name.clear();
    return false;
  }
};
JXKERNEL_API void SetVQAPIHelper(CJxVQAPIHelper* helper);
JXKERNEL_API CJxVQAPIHelper* GetVQAPIHelper();
