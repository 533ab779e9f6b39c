#pragma once
// The in-place note editor of the command library: while a prompt's loop
// runs it (the user-input object's note editor), an editing box over the
// drawing view holds the note's text at the note's place. Ctrl+Enter (and,
// for a single-line edit, Enter) puts the text into the entity and ends
// with 5100; Escape ends with -5002, the entity as it was; a click on the
// drawing outside the box puts the text into the entity and ends with the
// point clicked (5009). An entity that is no text or paragraph text, or
// one outside a shown drawing, ends at once with -5001.
#include "CJxNoteEditorTracker.h"
#include <OdDbEntity.h>
#include <OdGePlane.h>
#include <QPlainTextEdit>
#include <QPointer>

class CJxNoteEditTracker : public CJxNoteEditorTracker {
public:
  // The entity to edit; the box's width and height in pixels (0: the
  // default size), the plane of the prompt, and whether Enter alone ends
  // the edit (a single-line note).
  CJxNoteEditTracker(const OdDbEntityPtr& entity, int width, const OdGePlane& plane, bool singleLine, int height);
  ~CJxNoteEditTracker() override;

  bool eventFilter(QObject* watched, QEvent* event, bool& done, OdResBufPtr& result) override;
  // The editing box while it is shown; null otherwise.
  QPlainTextEdit* GetEditor() const { return m_editor; }

private:
  bool writeBack();
  OdDbEntityPtr m_entity;
  OdGePlane m_plane;
  bool m_singleLine;
  QWidget* m_view = nullptr;
  QPointer<QPlainTextEdit> m_editor;
};
