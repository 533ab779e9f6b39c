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
#include "CJxFileData.h"
#include <OdCmColor.h>
#include <OdDb.h>
#include <OdDbObjectId.h>
#include <OdGeMatrix3d.h>
#include <OdGeTol.h>
#include <OdSmartPtr.h>
#include <QList>
#include <QString>

class OdEdCommand;
class OdDbHatch;
class OdDbBlockTableRecord;
class CJxDatabase;
class CJxDialog;
class QWidget;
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

// What the automation module asks of the application's own objects. The
// module reaches it only through GetVQAPIHelper() and these virtual
// operations, whose order is the contract between the two.
class JXKERNEL_API CJxVQAPIHelper {
public:
  virtual ~CJxVQAPIHelper();
  // 1, 2: the drawing's UCS history ("CCS"): push the current UCS; read the
  // top (matrix of an unnamed, non-orthographic system, else identity).
  virtual bool SaveCurrentUCS(OdSmartPtr<CJxDatabase> database) = 0;
  virtual bool GetPreviousUCS(OdSmartPtr<CJxDatabase> database, OdGeMatrix3d& matrix, OdDbObjectId& ucs,
                              OdDb::OrthographicView& ortho) = 0;
  // 3 to 5: shapes of the shape-file text styles.
  virtual bool GetShapeDefinition(CJxString name, OdSmartPtr<CJxDatabase> database, OdDbObjectId* style,
                                  unsigned short* shape) = 0;
  virtual bool IsShapeFile(const CJxString& name) = 0;
  virtual bool GetAvailableShapes(OdSmartPtr<CJxDatabase> database, QList<QString>* names) = 0;
  // 6: the LISP function the document's engine evaluates.
  virtual void GetLISPFuncName(CJxDocument* document, QString& name) = 0;
  // 7: layouts without a viewport get one, zoomed to their extents.
  virtual void FixEmptyLayouts(OdArray<OdDbObjectId> layouts, CJxDatabase* database) = 0;
  // 8: the file type and version a drawing is saved as under a new name.
  virtual void GetDefaultSaveAsData(CJxFileData::FileType& type, OdDb::DwgVersion& version) = 0;
  // 9 to 11: the colour picker.
  virtual CJxDialog* CreateColorPicker(bool first, bool second) = 0;
  virtual void getColorPickerColor(CJxDialog* dialog, OdCmColor& color) = 0;
  virtual void setColorPickerColor(CJxDialog* dialog, OdCmColor color) = 0;
  // 12: a dock widget forced visible while the main window starts.
  virtual void SetVisibleOnStartup(QWidget* widget) = 0;
  // 13: the automation interface's single selection while sheet
  // selection is on: a pick in the active document that selects through
  // the viewports of the sheet shown into the model entities (the plain
  // single pick while model space is shown). Host result codes; -5001
  // without a document or a set.
  virtual int DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt,
                                    const krt_resbufW* filter, OdArray<OdGePoint3d>& points,
                                    std::vector<CJxTracker*>* trackers, int removeFlags) = 0;
  // 14: the document window's layout tabs and the status bar.
  virtual void UpdateLayoutTabs(CJxDocument* document) = 0;
  // 15, 16: objects transformed; block references' attributes brought in
  // line with their definitions.
  virtual void TransformSelectionSetObjectArray(CJxDatabase* database, const OdArray<OdDbObjectId>& ids,
                                                const OdGeMatrix3d& matrix) = 0;
  virtual void SynchronizeBlockAttributes(const OdArray<OdDbObjectId>& ids) = 0;
  // 17 to 19: a hatch in the block from closed entities, from points
  // inside closed areas (world coordinates), from boundaries made for it
  // (erased once used). The hatch object is returned in every case; the
  // flag says whether the hatch was made.
  virtual OdSmartPtr<OdDbHatch> CreateHatchByEntities(CJxDocument* document, OdSmartPtr<OdDbBlockTableRecord> owner,
                                                      OdArray<OdDbObjectId> ids, const bool& temporary,
                                                      const QString& pattern, double angle, double scale,
                                                      bool* success) = 0;
  virtual OdSmartPtr<OdDbHatch> CreateHatchByInternalPoints(CJxDocument* document,
                                                            OdSmartPtr<OdDbBlockTableRecord> owner,
                                                            const QList<OdGePoint3d>& points, const bool& temporary,
                                                            const QString& pattern, double angle, double scale,
                                                            bool* success) = 0;
  virtual OdSmartPtr<OdDbHatch> CreateHatchByBoundary(CJxDocument* document, OdSmartPtr<OdDbBlockTableRecord> owner,
                                                      OdArray<OdDbObjectId> ids, const bool& temporary,
                                                      const QString& pattern, double angle, double scale,
                                                      bool* success) = 0;
  // 20: whether the point lies in the polygon or on its boundary.
  virtual bool isVQAPIPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, unsigned int count,
                                      const OdGeTol& tol) = 0;
  // 21: the premium help file of the user's language.
  virtual void ShowPremiumHelp(int topic) const = 0;
};
JXKERNEL_API void SetVQAPIHelper(CJxVQAPIHelper* helper);
JXKERNEL_API CJxVQAPIHelper* GetVQAPIHelper();
