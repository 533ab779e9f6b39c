#pragma once
// The tracker of a document for the time no prompt waits. The document's
// input-point manager hands it each pointer, wheel and key event of the
// drawing view, and it makes of the event a command for the document (a
// pick into the main selection set, a grip edit, the pan, zoom to fit) or
// zooms the view itself (the wheel, in whole notches, and a trackpad's
// magnification and pan, as one undo step outside commands). The right button
// opens the context menu of the moment or acts as Enter, and a double
// click runs the action of the object under it, through the UI manager. On
// a sheet a press into a viewport other than the current one makes it
// current (CVPORT), the model then worked in through it; a double click
// goes into the model through the viewport under it or, on the paper
// outside them, back onto the paper (ACTIVATEVIEWPORT). A
// left drag over a non-empty main selection drags the selected geometry
// out of the view as a drawing written for the drag.
#include <CJxDraggingPreview.h>
#include <CJxHitTestInfoImpl.h>
#include <CJxTracker.h>
#include <OdGePoint3d.h>
#include <OdSmartPtr.h>
#include <QObject>
#include <QString>

class CJxDocument;
class QMimeData;
class OdDbDatabase;
class OdDbHostAppServices;

class CJxMainTracker : public QObject, public CJxTracker {
public:
  CJxMainTracker();
  ~CJxMainTracker() override;

  CJxString GetName() const override { return CJxString(L"CJxMainTracker"); }
  bool DoAction(CJxHitTestInfoImpl& info) override;
  // The pointer moved over the view: the status bar's coordinate display
  // follows by COORDS. 1 shows the pointer's position, 0 only while the
  // left button is held, 2 the way from the prompt's base point to the
  // pointer (the position where there is no base point).
  void Update(CJxInputPointManager* manager) override;
  void DrawDDTracker(CJxTrackerDrawer& drawer, const CJxHitTestInfoImpl& info) const override;
  // Geometry dragged over the view, drawn at the pointer: that of this
  // drawing from the dragging preview while a move is dragged (from the
  // entities themselves without it or for a copy), that of a drawing no
  // document shows from the drag's file. Nothing with DRAGMODE 0 or 1.
  void DrawDragDropPreview(CJxTrackerDrawer& drawer, const CJxHitTestInfoImpl& info) const;
  // The preview of the geometry being dragged out of this view, null while
  // nothing is: made when the drag starts, released when the left button
  // comes up.
  const CJxDraggingPreview* GetDraggingPreview() const { return m_draggingPreview.get(); }
  // A long regeneration or redraw of the active document is abandoned when
  // the user pressed Escape meanwhile; the user-interface manager lets the
  // waiting input through to see it (and keeps the rest for later).
  bool CheckRegenAbort(const CJxInputPointManager* manager) const override;

  // Whether the document's running command is a view command (one that
  // may run inside others, as a transparent zoom).
  static bool IsViewCommandActive(const CJxHitTestInfoImpl& info);
  // The number of the sheet's viewport under the pointer (view pixels), 1
  // on the paper outside them, 0 while the document shows the model.
  static int ViewportUnder(CJxDocument* document, const QPoint& pointer);

  // The zoom factor of the accumulated wheel delta: one notch (120) forward
  // zooms in by 1 / (1 - k), one back out by (1 - k), with k = ZOOMFACTOR /
  // 300; what is left below a notch stays in accumulated.
  static double WheelZoomFactor(int& accumulated, int zoomFactor);
  // The zoom factor of a trackpad's magnification m: k (m - 1) + 1 from 1
  // up, 1 - k (1 - m) below, with k = ZOOMFACTOR / 300.
  static double MagnifyZoomFactor(double magnification, int zoomFactor);

  // Prepares and runs the drag of the active document's main selection
  // with the point as base point. Nothing happens inside a call already
  // running, or when the selection holds nothing that can be dragged.
  void PrepareForDropGeom(const OdGePoint3d& basePoint);
  // The drag data of geometry: the marker text, the drawing file's URL, the
  // token of the drag under way, the entities by their handles and the
  // base point; as the drop side reads it back.
  static QMimeData* MakeDragData(const QString& token, const QString& file, const OdArray<OdDbObjectId>& ids,
                                 const OdGePoint3d& basePoint);
  static bool ReadDragData(const QMimeData& data, QString& token, QString& file, QStringList& handles,
                           OdGePoint3d& basePoint);
  // Writes the entities to a new drawing file in the folder for a drag;
  // the file's name, empty when it could not be written (the message says
  // why).
  // The drawing of a drag's file, read once for the whole drag; null when
  // it cannot be read.
  OdDbDatabase* DragFileDrawing(const QString& file, OdDbHostAppServices* host) const;
  static QString WriteDragDrawing(OdDbDatabase* db, const OdArray<OdDbObjectId>& ids, const OdGePoint3d& basePoint,
                                  const QString& folder, QString& message);

private:
  bool wheel(CJxHitTestInfoImpl& info);
  bool magnify(CJxHitTestInfoImpl& info);
  bool pan(CJxHitTestInfoImpl& info);
  // A press on a sheet into a viewport other than the one worked in makes
  // it current (CVPORT), and one on the paper around them while the model
  // is worked in does nothing: true then, the press taken.
  bool pressOnSheet(CJxHitTestInfoImpl& info);
  bool leftPress(CJxHitTestInfoImpl& info);
  void escape(CJxHitTestInfoImpl& info);
  // The right button: with Shift or Ctrl its customisable button at once;
  // a plain click on its release opens the context menu or acts as Enter as
  // SHORTCUTMENU says; false when the click is left to the view.
  void rightPress(CJxHitTestInfoImpl& info);
  bool rightRelease(CJxHitTestInfoImpl& info);
  void leftDoubleClick(CJxHitTestInfoImpl& info);

  bool m_rightClickHandled = false;
  mutable QString m_dragFile;
  mutable OdSmartPtr<OdDbDatabase> m_dragFileDrawing;
  bool m_pickChangedSelection = false;
  bool m_dragging = false;
  mutable CJxDraggingPreviewPtr m_draggingPreview;
};

// A new, empty, unique file "XXXXXX.dxf" in the folder (the six letters
// made unique by the platform), left on disk; empty when none could be
// made.
QString jxGetTempFileName(const QString& folder);
