/*
 * Ties a toolbar action to the active drawing by polling: a timer runs UpdateState, which asks the
 * drawing's database for a step to undo or redo and enables the action to match. A click goes the
 * other way, through the definition's context to its command, and then updates the state at once
 * instead of waiting for the next tick.
 */
#include "CJxUndoRedoControl.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxUIContext.h>
#include <CJxUIItemDefinition.h>
#include <QIcon>

CJxUndoRedoControl::CJxUndoRedoControl(QWidget* parent, CJxUIItemDefinition* definition, bool redo)
  : QWidgetAction(parent), m_definition(definition), m_redo(redo)
{
  setData(QVariant(qulonglong(reinterpret_cast<quintptr>(definition))));
  if (definition) {
    setIcon(definition->GetSmallIcon());
    setText(definition->GetName().toQString());
    setToolTip(definition->GetName().toQString());
    setStatusTip(definition->GetDescription().toQString());
  }
  connect(this, &QAction::triggered, this, &CJxUndoRedoControl::OnTriggered);
  // The drawing's undo steps come and go with every command.
  m_update.setInterval(300);
  connect(&m_update, &QTimer::timeout, this, &CJxUndoRedoControl::UpdateState);
  m_update.start();
  // The timer first fires after 300 ms, so the starting state is set here.
  UpdateState();
}

void CJxUndoRedoControl::UpdateState()
{
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  OdDbDatabase* database = document ? document->GetJxDatabase() : nullptr;
  bool enabled = database && (m_redo ? database->hasRedo() : database->hasUndo());
  if (enabled && IsDisabledOnCommand()) {
    auto* context = dynamic_cast<CJxCommandContext*>(document);
    // A document that is no command context cannot tell of a running command, so the button stays
    // enabled.
    enabled = !context || context->IsQuiescent();
  }
  setEnabled(enabled);
}

void CJxUndoRedoControl::OnTriggered()
{
  if (m_definition && m_definition->GetContext())
    m_definition->GetContext()->OnCommand(m_definition);
  UpdateState();
}
