#include "CJxDocumentWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include <CJxFileData.h>
#include <QFileInfo>

CJxDocumentWindow::CJxDocumentWindow(CJxDocumentImpl* document) : QWidget(nullptr), m_document(document) {}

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
