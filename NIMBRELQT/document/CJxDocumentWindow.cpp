#include "CJxDocumentWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include "JxCommandVariables.h"
#include <CJxDisplayContext.h>
#include <CJxFileData.h>
#include <QFileInfo>

namespace {
// The kind of display context RENDERENGINE asks for.
int displayKind()
{
  switch (JxCommandVariables::GetInt(L"RENDERENGINE", 1)) {
  case 2:
  case 5: return CJxDisplayContext::kAccelerated;
  case 3: return CJxDisplayContext::kSoftware;
  default: return CJxDisplayContext::kPlain;
  }
}
}

CJxDocumentWindow::CJxDocumentWindow(CJxDocumentImpl* document)
    : QWidget(nullptr), m_document(document),
      m_displayContext(CJxDisplayContext::CreateDisplayContext(displayKind(), this))
{
  if (QWidget* view = GetOverallWindow())
    view->setGeometry(rect());
}

CJxDocumentWindow::~CJxDocumentWindow() = default;

QWidget* CJxDocumentWindow::GetOverallWindow() const
{
  return m_displayContext ? m_displayContext->GetOverallWindow() : nullptr;
}

void CJxDocumentWindow::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (QWidget* view = GetOverallWindow())
    view->setGeometry(rect());
}

CJxDocument* CJxDocumentWindow::GetDocument() const { return m_document; }

void CJxDocumentWindow::setCurrentFile(const QString& file, bool readOnly)
{
  m_currentFile = file;
  QString title = QFileInfo(file).fileName();
  if (readOnly)
    title += QLatin1Char(' ') + tr("- Read Only");
  setWindowTitle(title);
}

void CJxDocumentWindow::UpdateLayoutTabs()
{
  if (!m_document || !m_document->GetJxDatabase())
    return;
  const CJxFileData* data = m_document->GetJxDatabase()->GetFileData();
  setCurrentFile(data->GetFileName().toQString(), data->IsReadOnly());
}
