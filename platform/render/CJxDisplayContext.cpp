/*
 * Creates the drawing view for a known kind and shares its ownership with the parent widget,
 * whichever is destroyed first deleting it.
 */
#include "CJxDisplayContext.h"
#include "CJxDrawingView.h"
#include <QPointer>

struct CJxDisplayContext::Private {
  // Becomes null when the parent deletes the view, so the destructor does not delete it twice.
  QPointer<CJxDrawingView> view;
};

CJxDisplayContext* CJxDisplayContext::CreateDisplayContext(int kind, QWidget* parent)
{
  if (kind != kPlain && kind != kAccelerated && kind != kSoftware)
    return nullptr;
  return new CJxDisplayContext(kind, parent);
}

CJxDisplayContext::CJxDisplayContext(int kind, QWidget* parent) : m_kind(kind), m_private(new Private)
{
  m_private->view = new CJxDrawingView(parent);
}

CJxDisplayContext::~CJxDisplayContext() { delete m_private->view.data(); }

QWidget* CJxDisplayContext::GetOverallWindow() const { return m_private->view.data(); }
CJxDrawingView* CJxDisplayContext::GetDrawingView() const { return m_private->view.data(); }
