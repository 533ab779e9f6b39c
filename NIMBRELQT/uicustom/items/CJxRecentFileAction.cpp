/*
 * Keeps the path apart from the menu text and, when the entry is triggered, hands it to the
 * document manager's OpenDocument together with a filled start record.
 */
#include "CJxRecentFileAction.h"
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <OdString.h>

CJxRecentFileAction::CJxRecentFileAction(const CJxString& text, const CJxString& path)
  : QAction(text.toQString(), nullptr), m_path(path)
{
  setToolTip(tr("Open this drawing"));
  connect(this, &QAction::triggered, this, &CJxRecentFileAction::OnTriggered);
}

void CJxRecentFileAction::OnTriggered(bool)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  // Without system services or a document manager the click does nothing.
  if (!manager)
    return;
  // Opened as a drawing picked from the list of recent files.
  CJxDocumentManager::StartRecord record;
  record.mode = 32;
  record.flags = 0;
  record.document = nullptr;
  record.number = -1;
  record.extra = 0;
  manager->OpenDocument(m_path, nullptr, reinterpret_cast<unsigned long>(&record), OdString());
}
