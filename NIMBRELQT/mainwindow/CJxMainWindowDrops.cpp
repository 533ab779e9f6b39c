// Files dragged onto the main window outside its drawings: drawings,
// scripts, macros, LISP and standards files open; anything else, a folder,
// a file that is no regular local file, geometry dragged between drawings
// and every drop while a command runs is refused. Items dragged from the
// design-resources palette open only when they are whole files.
#include "CJxDocumentWindow.h"
#include "CJxMainWindowImpl.h"
#include "CJxDocumentImpl.h"
#include <CJxDesignResources.h>
#include <CJxFile.h>
#include <CJxResources.h>
#include <CJxSystemServices.h>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// The text after the last dot of the name (all of it without a dot),
// compared without case.
bool isOpenableKind(const QString& name)
{
  const QString kind = name.split(QLatin1Char('.')).last();
  static const char* const kinds[] = {"dwg", "dxf", "lsp", "scr", "mcr", "dws"};
  for (const char* k : kinds)
    if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
      return true;
  const CJxResources* resources = GetJxResources();
  const QString native = resources ? resources->GetNativeDrawingExtension().toQString().mid(1) : QString();
  return !native.isEmpty() && kind.compare(native, Qt::CaseInsensitive) == 0;
}

// The URL's file when it is a local regular file (no folder, device or
// pipe, which reading would block on); empty otherwise.
QString localFile(const QUrl& url)
{
  if (!url.isLocalFile())
    return QString();
  const QString path = url.toLocalFile();
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !CJxFile::IsRegularFile(CJxString(path)))
    return QString();
  return info.absoluteFilePath();
}

// The URL's file when it is also of a kind the application opens.
QString openableFile(const QUrl& url)
{
  const QString file = localFile(url);
  return !file.isEmpty() && isOpenableKind(QFileInfo(file).fileName()) ? file : QString();
}

bool isGeometryDrag(const QMimeData* data)
{
  return data && data->hasText() && data->text().compare(QLatin1String("._DROPGEOMETRY"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool CJxMainWindowImpl::checkForValidDDEvent(QDropEvent* e)
{
  CJxDocumentImpl* active = ACTIVE_DOCUMENTIMPL();
  if (active && active->IsInsideCommand())
    return false;
  const QMimeData* data = e->mimeData();
  if (!data || isGeometryDrag(data))
    return false;
  for (const QUrl& url : data->urls())
    if (!openableFile(url).isEmpty())
      return true;
  return false;
}

void CJxMainWindowImpl::dragEnterEvent(QDragEnterEvent* e)
{
  if (checkForValidDDEvent(e)) {
    e->setDropAction(e->proposedAction());
    e->accept();
  }
}

void CJxMainWindowImpl::dragMoveEvent(QDragMoveEvent* e)
{
  if (checkForValidDDEvent(e)) {
    e->setDropAction(e->proposedAction());
    e->accept();
  } else {
    e->ignore();
  }
}

void CJxMainWindowImpl::dragLeaveEvent(QDragLeaveEvent* e) { e->accept(); }

void CJxMainWindowImpl::dropEvent(QDropEvent* e)
{
  bool overDrawing = false;
  for (QWidget* w = childAt(e->pos()); w && w != this; w = w->parentWidget())
    if (auto* window = qobject_cast<CJxDocumentWindow*>(w)) {
      overDrawing = window->GetDocument() != nullptr;
      break;
    }
  const QMimeData* data = e->mimeData();
  if (!data) {
    e->setDropAction(e->proposedAction());
    e->accept();
    return;
  }
  if (isGeometryDrag(data)) {
    e->ignore();
    return;
  }
  // The drag was let in for one file of a kind the application opens; then
  // every file dropped with it goes to the document manager, which answers
  // those of other kinds itself.
  const bool resourceItems = HasDesignResourceData(data) && !data->hasFormat(QLatin1String(kJxDesignResourceFileFormat));
  if (!overDrawing && !resourceItems && checkForValidDDEvent(e))
    for (const QUrl& url : data->urls()) {
      const QString file = localFile(url);
      if (!file.isEmpty())
        openDocument(file, 0);
    }
  e->setDropAction(e->proposedAction());
  e->accept();
}
