/*
 * Sends a definition's macro when its keys are pressed, once an active note editor and then a
 * table editor have had their chance to take them. Each live object stands in one set from
 * constructor to destructor, so that the shortcuts of a definition that goes can be found and
 * discarded. While a macro is sent, g_running names its shortcut, and Discard reads it to choose
 * between deleting now and later.
 */
#include "CJxShortcut.h"
#include "CJxDocumentImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxSendCommand.h"
#include "JxUIManager.h"
#include <CJxDatabase.h>
#include <CJxNoteEditorTracker.h>
#include <CJxSystemServices.h>
#include <CJxTableEditor.h>
#include <CJxUserIO.h>
#include <set>

namespace {

std::set<CJxShortcut*>& liveShortcuts()
{
  static std::set<CJxShortcut*> shortcuts;
  return shortcuts;
}

// The shortcut whose key is being handled now.
CJxShortcut* g_running = nullptr;

} // namespace

CJxShortcut::CJxShortcut(CJxUIItemDefinitionImpl* definition, const QKeySequence& keys, QWidget* parent,
                         const char* member, const char* ambiguousMember, Qt::ShortcutContext context)
  : QShortcut(keys, parent, member, ambiguousMember, context), m_definition(definition)
{
  liveShortcuts().insert(this);
  connect(this, &QShortcut::activated, this, &CJxShortcut::OnShortcut);
  connect(this, &QShortcut::activatedAmbiguously, this, &CJxShortcut::OnShortcut);
}

CJxShortcut::~CJxShortcut()
{
  liveShortcuts().erase(this);
  disconnect();
}

void CJxShortcut::Discard()
{
  disconnect();
  m_definition = nullptr;
  setEnabled(false);
  // No longer found by the name of its keys.
  setObjectName(QString());
  // Deleting the running shortcut here would destroy it while its OnShortcut is still on the
  // stack.
  if (g_running == this)
    deleteLater();
  else
    delete this;
}

void CJxShortcut::DefinitionDestroyed(const CJxUIItemDefinitionImpl* definition)
{
  // Discard may delete at once, and the destructor erases from the set, which would invalidate the
  // iterator of a loop over it; so the matches are gathered first.
  std::vector<CJxShortcut*> gone;
  for (CJxShortcut* shortcut : liveShortcuts())
    if (shortcut->m_definition == definition)
      gone.push_back(shortcut);
  for (CJxShortcut* shortcut : gone)
    shortcut->Discard();
}

void CJxShortcut::OnShortcut()
{
  if (!GetJxSystemServices())
    return;
  // The text editor of the drawing, then its table editor, have the key
  // before its command.
  CJxDocument* active = ACTIVE_DOCUMENT();
  const CJxUserIO* input = active ? active->GetJxUserIO() : nullptr;
  if (CJxNoteEditorTracker* editor = input ? input->GetActiveNoteEditor() : nullptr) {
    // The connection serves this one emit. Left in place, it would hand later keys to an editor
    // that may be gone by then.
    const QMetaObject::Connection handed =
      connect(this, &CJxShortcut::executeShortcut, [editor](QKeySequence keys) { editor->executeShortcut(keys); });
    emit executeShortcut(key());
    disconnect(handed);
    return;
  }
  if (CJxTableEditor::IsInTableEdit(active) && CJxTableEditor::ProcessShortcuts(active, key()))
    return;
  if (!m_definition)
    return;
  CJxDocumentImpl* document = ACTIVE_DOCUMENTIMPL();
  if (!document && m_definition->IsDocumentRequired())
    return;
  if (!JxGetMainFrame() || (document && !document->GetJxDatabase()))
    return;
  // A macro may set off another shortcut before it returns, so the outer one is remembered and put
  // back afterwards.
  CJxShortcut* outer = g_running;
  g_running = this;
  const CJxString command = m_definition->GetCommand();
  CJxSystemServices::CJxExpressionParserData data;
  JxSendMacro(document, &data, command);
  g_running = outer;
}
