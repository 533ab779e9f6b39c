#pragma once
// Where a document's drawing is shown: the drawing view, a widget that the
// document window lays out among its scroll bars and tabs, and that a
// display device draws into. The kinds stand for the graphics a window
// asked for (1 and 257 the plain and the software drawing, 3 the
// accelerated one); every kind draws with QPainter here.
#include <memory>

class QWidget;
class CJxDrawingView;

class CJxDisplayContext {
public:
  enum Kind { kPlain = 1, kAccelerated = 3, kSoftware = 257 };

  // A context of a kind with its drawing view (a child of the parent when
  // one is given); null for a kind that does not exist.
  static CJxDisplayContext* CreateDisplayContext(int kind, QWidget* parent = nullptr);
  // Deletes the drawing view when it still exists.
  ~CJxDisplayContext();
  CJxDisplayContext(const CJxDisplayContext&) = delete;
  CJxDisplayContext& operator=(const CJxDisplayContext&) = delete;

  int GetKind() const { return m_kind; }
  // The drawing view; null once it was deleted with its parent.
  QWidget* GetOverallWindow() const;
  CJxDrawingView* GetDrawingView() const;

private:
  CJxDisplayContext(int kind, QWidget* parent);
  struct Private;
  int m_kind;
  std::unique_ptr<Private> m_private;
};
