/*
 * Edits a note in a plain text box laid over the drawing view. The constructor creates the box
 * only when the entity is a text of a database whose document has a view; otherwise m_editor stays
 * null, which eventFilter takes as failure. eventFilter ends the edit by setting done and a
 * result, and answers true for the events it consumes. Only writeBack changes the entity, so
 * Escape leaves it alone.
 */
#include "CJxNoteEditTracker.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxView.h>
#include <OdDbMText.h>
#include <OdDbText.h>
#include <OdError.h>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {
// The text of a note, and whether the entity is one.
bool textOf(const OdDbEntity* entity, QString& text)
{
  // Paragraph contents include their inline format codes, so the box shows and stores the raw
  // string.
  if (const OdDbMText* m = dynamic_cast<const OdDbMText*>(entity)) {
    text = QString::fromStdWString(m->contents().c_str());
    return true;
  }
  if (const OdDbText* t = dynamic_cast<const OdDbText*>(entity)) {
    text = QString::fromStdWString(t->textString().c_str());
    return true;
  }
  return false;
}

// The origin is only a fallback: the constructor has let textOf refuse other entities before.
OdGePoint3d placeOf(const OdDbEntity* entity)
{
  if (const OdDbMText* m = dynamic_cast<const OdDbMText*>(entity))
    return m->location();
  if (const OdDbText* t = dynamic_cast<const OdDbText*>(entity))
    return t->position();
  return OdGePoint3d::kOrigin;
}
} // namespace

CJxNoteEditTracker::CJxNoteEditTracker(const OdDbEntityPtr& entity, int width, const OdGePlane& plane, bool singleLine,
                                       int height)
  : m_entity(entity), m_plane(plane), m_singleLine(singleLine)
{
  QString text;
  if (m_entity.isNull() || !textOf(m_entity.get(), text) || !m_entity->database())
    return;
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents ? documents->GetJxDocument(m_entity->database()) : nullptr;
  m_view = document ? document->GetOverallWindow() : nullptr;
  CJxView* view = document ? document->GetActiveJxView() : nullptr;
  if (!m_view || !view)
    return;
  // The view is the box's parent and may delete it first; the QPointer then turns null.
  m_editor = new QPlainTextEdit(m_view);
  m_editor->setObjectName(QStringLiteral("NoteEditor"));
  m_editor->setPlainText(text);
  m_editor->resize(width > 0 ? width : 320, height > 0 ? height : (singleLine ? 32 : 120));
  // The box's upper left corner at the note's place, kept inside the view.
  const QPoint at = view->WorldToPixel(placeOf(m_entity.get())).toPoint();
  // In a view 800 wide, a box of 320 for a note at x 700 is moved to 480. The inner qMax keeps the
  // range valid when the box is larger than the view.
  m_editor->move(qBound(0, at.x(), qMax(0, m_view->width() - m_editor->width())),
                 qBound(0, at.y() - m_editor->height(), qMax(0, m_view->height() - m_editor->height())));
  m_editor->show();
  m_editor->raise();
  m_editor->setFocus(Qt::OtherFocusReason);
  m_editor->moveCursor(QTextCursor::End);
}

// Deleting null does nothing, so a box never made or already gone is fine here.
CJxNoteEditTracker::~CJxNoteEditTracker() { delete m_editor.data(); }

// True only when the text was stored; an entity that cannot be opened for write gives false, which
// the callers turn into -5001.
bool CJxNoteEditTracker::writeBack()
{
  if (!m_editor || m_entity.isNull())
    return false;
  const OdString text(m_editor->toPlainText().toStdWString().c_str());
  try {
    OdDbObjectPtr object = m_entity->objectId().openObject(OdDb::kForWrite);
    if (OdDbMText* m = dynamic_cast<OdDbMText*>(object.get()))
      m->setContents(text);
    else if (OdDbText* t = dynamic_cast<OdDbText*>(object.get()))
      t->setTextString(text);
    else
      return false;
  } catch (const OdError&) {
    return false;
  }
  return true;
}

bool CJxNoteEditTracker::eventFilter(QObject* watched, QEvent* event, bool& done, OdResBufPtr& result)
{
  if (!m_editor) {
    // Nothing to edit: the edit fails at once.
    done = true;
    result = OdResBuf::newRb(-5001);
    return true;
  }
  switch (event->type()) {
  case QEvent::KeyPress: {
    // Keys meant for other widgets pass through; a watched object that is no widget casts to null
    // and passes too.
    if (watched != m_editor && !m_editor->isAncestorOf(qobject_cast<QWidget*>(watched)))
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      done = true;
      result = OdResBuf::newRb(-5002);
      return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In a multi-line edit plain Enter is not consumed, so the box breaks the line.
    if (enter && (m_singleLine || (key->modifiers() & Qt::ControlModifier))) {
      done = true;
      result = OdResBuf::newRb(writeBack() ? 5100 : -5001);
      return true;
    }
    return false;
  }
  case QEvent::MouseButtonPress: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The box's geometry is in the view's coordinates, hence the mapping of the global position.
    // Clicks inside the box stay with it.
    if (watched != m_view || mouse->button() != Qt::LeftButton ||
        m_editor->geometry().contains(m_view->mapFromGlobal(mouse->globalPos())))
      return false;
    // A click on the drawing beside the box: the text typed is kept and the
    // edit ends with the point.
    CJxSystemServices* services = GetJxSystemServices();
    CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
    CJxDocument* document = documents ? documents->GetJxDocument(m_entity->database()) : nullptr;
    CJxView* view = document ? document->GetActiveJxView() : nullptr;
    const OdGePoint3d point = view ? view->PixelToWorld(QPointF(m_view->mapFromGlobal(mouse->globalPos()))) : OdGePoint3d();
    done = true;
    // When the text cannot be stored, the clicked point is dropped and the edit fails.
    result = writeBack() ? OdResBuf::newRb(5009, point) : OdResBuf::newRb(-5001);
    return true;
  }
  default:
    return false;
  }
}
