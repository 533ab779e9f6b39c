#pragma once
// What the input layer knows of the pointer over a drawing: its document,
// its position in the drawing window, how often the cursor was hidden, and
// the kind of the event the trackers are being updated for (with a key's
// text).
#include <QPoint>
#include <QString>

class CJxDocument;

class CJxHitTestInfoImpl {
public:
  void SetDocument(CJxDocument* document) { m_document = document; }
  CJxDocument* GetDocument() const { return m_document; }
  const QPoint& GetPointerPosition() const { return m_position; }
  void SetPointerPosition(const QPoint& position) { m_position = position; }
  void DisableCursor() { ++m_cursorDisabled; }
  int GetCursorDisableCount() const { return m_cursorDisabled; }
  void ClearCursorDisableCount() { m_cursorDisabled = 0; }
  void Uninit() { m_document = nullptr; m_cursorDisabled = 0; }

  enum EventKind { kNoEvent, kPointerMoved, kButtonPressed, kKeyPressed };
  void SetEvent(EventKind kind, const QString& text = QString()) { m_event = kind; m_text = text; }
  bool IsKeyEvent() const { return m_event == kKeyPressed; }
  bool IsButtonEvent() const { return m_event == kButtonPressed; }
  bool IsPointerEvent() const { return m_event == kPointerMoved || m_event == kButtonPressed; }
  // The text of the key event.
  const QString& GetText() const { return m_text; }

private:
  EventKind m_event = kNoEvent;
  QString m_text;
  CJxDocument* m_document = nullptr;
  QPoint m_position;
  int m_cursorDisabled = 0;
};
