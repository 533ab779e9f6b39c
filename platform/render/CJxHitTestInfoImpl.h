#pragma once
// What the input layer knows of the pointer over a drawing: its document,
// its position in the drawing window and how often the cursor was hidden.
#include <QPoint>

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

private:
  CJxDocument* m_document = nullptr;
  QPoint m_position;
  int m_cursorDisabled = 0;
};
