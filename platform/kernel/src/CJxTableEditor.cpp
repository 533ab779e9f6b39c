/*
 * Keeps the table editor that is active in each document, so callers can reach it knowing only the
 * document. Begin and End maintain one shared hash, and the shortcut and keyboard queries look the
 * editor up there, answering false when the document has none.
 */
#include "CJxTableEditor.h"
#include <QHash>

namespace {
QHash<CJxDocument*, CJxTableEditor*>& editors()
{
  static QHash<CJxDocument*, CJxTableEditor*> byDocument;
  return byDocument;
}
} // namespace

CJxTableEditor::~CJxTableEditor()
{
  // An editor may be registered for several documents, so the whole hash is searched; a leftover
  // entry would dangle.
  for (auto it = editors().begin(); it != editors().end();)
    it = it.value() == this ? editors().erase(it) : it + 1;
}

void CJxTableEditor::Begin(CJxDocument* document, CJxTableEditor* editor)
{
  if (document && editor)
    editors().insert(document, editor);
}

void CJxTableEditor::End(CJxDocument* document, CJxTableEditor* editor)
{
  // An End from an editor that Begin has since replaced leaves the newer one registered.
  if (editors().value(document) == editor)
    editors().remove(document);
}

bool CJxTableEditor::IsInTableEdit(CJxDocument* document) { return document && editors().contains(document); }

bool CJxTableEditor::ProcessShortcuts(CJxDocument* document, const QKeySequence& key)
{
  CJxTableEditor* editor = document ? editors().value(document) : nullptr;
  return editor && editor->TakeShortcut(key);
}

bool CJxTableEditor::GetSkipLastKeyboardInput(CJxDocument* document)
{
  CJxTableEditor* editor = document ? editors().value(document) : nullptr;
  return editor && editor->SkipLastKeyboardInput();
}
