#pragma once
// What the input layer knows of the pointer over a drawing: its document,
// its position in the drawing window, how often the cursor was hidden, and
// the event being handled: the one the trackers are updated for (with a
// key's text), or the one the main tracker is handed while no prompt waits
// (which button or key, the wheel's delta, a trackpad's magnification or pan,
// the modifiers and buttons held,
// and the data of a drag of geometry over the view).
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <QPoint>
#include <QPointF>
#include <QString>

class CJxDocument;
class OdDbDatabase;

class CJxHitTestInfoImpl {
public:
  enum Event {
    kNoEvent,
    kWheel,
    kLeftPress,
    kLeftRelease,
    kLeftDoubleClick,
    kMiddlePress,
    kMiddleRelease,
    kMiddleDoubleClick,
    kRightPress,
    kRightRelease,
    kMove,
    kEscape,
    kKeyPress,
    kMagnifyGesture,
    kPanGesture
  };
  // Geometry dragged over the view: the drawing it comes from (null for a
  // drag from another program), the entities, the drawing file written for
  // the drag and its base point, with the drop action the drag proposes
  // (a Qt::DropAction).
  struct DragData {
    OdDbDatabase* source = nullptr;
    int action = 0;
    OdArray<OdDbObjectId> ids;
    QString file;
    OdGePoint3d basePoint;
  };

  void SetDocument(CJxDocument* document) { m_document = document; }
  CJxDocument* GetDocument() const { return m_document; }
  const QPoint& GetPointerPosition() const { return m_position; }
  void SetPointerPosition(const QPoint& position) { m_position = position; }
  void DisableCursor() { ++m_cursorDisabled; }
  int GetCursorDisableCount() const { return m_cursorDisabled; }
  void ClearCursorDisableCount() { m_cursorDisabled = 0; }
  void Uninit() { m_document = nullptr; m_cursorDisabled = 0; m_skipKeyboardInput = false; }
  // A tracker that took the key being handed round asks that the command
  // line not take it too.
  void SetSkipKeyboardInput(bool skip) { m_skipKeyboardInput = skip; }
  bool GetSkipKeyboardInput() const { return m_skipKeyboardInput; }

  // --- the event being handled
  void SetEvent(Event event, const QString& text = QString()) { m_event = event; m_text = text; }
  Event GetEvent() const { return m_event; }
  bool IsKeyEvent() const { return m_event == kKeyPress || m_event == kEscape; }
  // A button pressed (once or twice).
  bool IsButtonEvent() const
  {
    return m_event == kLeftPress || m_event == kMiddlePress || m_event == kRightPress || m_event == kLeftDoubleClick ||
           m_event == kMiddleDoubleClick;
  }
  bool IsPointerEvent() const { return m_event == kMove || IsButtonEvent(); }
  // The text of a key event.
  const QString& GetText() const { return m_text; }
  void SetWheelDelta(int delta) { m_wheelDelta = delta; }
  int GetWheelDelta() const { return m_wheelDelta; }
  // A trackpad's magnification: the factor it asks for, 1 for none.
  void SetMagnification(double factor) { m_magnification = factor; }
  double GetMagnification() const { return m_magnification; }
  // A trackpad's pan: how far the fingers moved, in view pixels.
  void SetPanOffset(const QPointF& offset) { m_panOffset = offset; }
  const QPointF& GetPanOffset() const { return m_panOffset; }
  void SetModifiers(bool shift, bool ctrl) { m_shift = shift; m_ctrl = ctrl; }
  bool IsShiftHeld() const { return m_shift; }
  bool IsCtrlHeld() const { return m_ctrl; }
  void SetButtonsHeld(bool left, bool right) { m_leftHeld = left; m_rightHeld = right; }
  bool IsLeftHeld() const { return m_leftHeld; }
  bool IsRightHeld() const { return m_rightHeld; }

  // --- a drag over the view; cleared after each handled event
  void SetDragData(const DragData& data) { m_drag = data; m_hasDrag = true; }
  bool HasDragData() const { return m_hasDrag; }
  const DragData& GetDragData() const { return m_drag; }
  void ClearDragData() { m_drag = DragData(); m_hasDrag = false; }

private:
  QString m_text;
  CJxDocument* m_document = nullptr;
  QPoint m_position;
  int m_cursorDisabled = 0;
  bool m_skipKeyboardInput = false;
  Event m_event = kNoEvent;
  int m_wheelDelta = 0;
  double m_magnification = 1;
  QPointF m_panOffset;
  bool m_shift = false, m_ctrl = false;
  bool m_leftHeld = false, m_rightHeld = false;
  DragData m_drag;
  bool m_hasDrag = false;
};
