#include "CJxOpenedDocumentAction.h"
#include "JxSendCommand.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QWidget>

CJxOpenedDocumentAction::CJxOpenedDocumentAction(const CJxString& text, CJxDocument* document)
  : QAction(text.toQString(), nullptr), m_document(document)
{
  setToolTip(tr("Activate this window"));
  connect(this, &QAction::triggered, this, &CJxOpenedDocumentAction::OnTriggered);
}

void CJxOpenedDocumentAction::OnTriggered(bool)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  if (!manager || !m_document)
    return;
  // The drawing may have closed since the menu was shown.
  bool open = false;
  for (OdUInt16 i = 0; i < manager->GetDocumentCount() && !open; ++i)
    open = manager->GetDocumentByIndex(i) == m_document;
  if (!open)
    return;
  // The drawing's own window: its sub-window in the drawing area, or its
  // frame of its own in top-level mode.
  QWidget* window = m_document->GetDocumentWindow();
  while (window && !window->isWindow() && !qobject_cast<QMdiSubWindow*>(window))
    window = window->parentWidget();
  if (window)
    if (window->isMinimized()) {
      if (window->isMaximized())
        window->showMaximized();
      else
        window->showNormal();
    }
  CJxDocument* active = manager->GetActiveDocument();
  if (active && active != m_document) {
    const CJxString number = CJxString::format(L"%i", int(m_document->GetJxNumber()));
    CJxSystemServices::CJxExpressionParserData data;
    data.m_bAllowHiddenCommands = true;
    // The switch is the shell's: neither its name nor its prompts show, so
    // the drawing's line is left as it was.
    data.m_bSuppressCommandOutput = true;
    data.m_bSuppressCommandNames = true;
    JxSendCommand(true, active, &data, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                  number.c_str(), 5000);
  }
  QCoreApplication::sendPostedEvents();
}
