/*
 * Keeps a toolbar action in step with the editing state by polling: a timer calls UpdateState,
 * which reads the active document and the host's settings, and a click passes the definition to
 * its context and then refreshes at once.
 */
#include "CJxComponentControl.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>
#include <CJxUIContext.h>
#include <CJxUIItemDefinition.h>
#include <QIcon>

CJxComponentControl::CJxComponentControl(QWidget* parent, CJxUIItemDefinition* definition, int actionCode)
  : QWidgetAction(parent), m_definition(definition), m_actionCode(actionCode)
{
  // The action's data holds the definition's address as a number, so a reader must cast it back to
  // the pointer.
  setData(QVariant(qulonglong(reinterpret_cast<quintptr>(definition))));
  if (definition) {
    setIcon(definition->GetSmallIcon());
    setText(definition->GetName().toQString());
    setToolTip(definition->GetName().toQString());
    setStatusTip(definition->GetDescription().toQString());
  }
  connect(this, &QAction::triggered, this, &CJxComponentControl::OnTriggered);
  m_update.setInterval(300);
  connect(&m_update, &QTimer::timeout, this, &CJxComponentControl::UpdateState);
  m_update.start();
  UpdateState();
}

void CJxComponentControl::UpdateState()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocument* document = services ? ACTIVE_DOCUMENT() : nullptr;
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  const bool refEdit = host && !host->getREFEDITNAME().isEmpty();
  const bool blockEdit = host && !host->getBEDITNAME().isEmpty();
  bool enabled = document && document->GetJxDatabase();
  // Edit (0) needs neither a reference nor a block being edited, base point (3) just an open
  // reference edit, and the other codes a reference edit without a block edit.
  if (enabled)
    enabled = m_actionCode == 0 ? !refEdit && !blockEdit : m_actionCode == 3 ? refEdit : refEdit && !blockEdit;
  if (enabled && IsDisabledOnCommand()) {
    // A document that is no command context counts as idle, so the button stays enabled.
    auto* context = dynamic_cast<CJxCommandContext*>(document);
    enabled = !context || context->IsQuiescent();
  }
  setEnabled(enabled);
}

void CJxComponentControl::OnTriggered()
{
  if (m_definition && m_definition->GetContext())
    m_definition->GetContext()->OnCommand(m_definition);
  UpdateState();
}
