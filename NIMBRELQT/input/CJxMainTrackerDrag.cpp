// Dragging selected geometry out of a drawing view: the selection is
// written to a drawing file of its own, and a platform drag carries the
// marker text, the file's URL, the token of the drag under way in this
// process and the entities by their handles, never an address. The file
// stays after the drag, for a drop in another program that reads it later,
// and goes at the end of the process.
#include "CJxMainTracker.h"
#include "CJxDocumentImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxUserIOImpl.h"
#include <CJxDrawingView.h>
#include <CJxGroupsUpdater.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDraggingPreview.h>
#include <CJxFileBuf.h>
#include <CJxDocumentManager.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <CJxTrackerDrawer.h>
#include <JxActiveDrags.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdDbIdMapping.h>
#include <OdEditor.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <QBitmap>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QTemporaryFile>
#include <QUrl>
#include <QVariant>

namespace {

// Carries the groups of the dragged entities into the drawing written for
// the drag, so that a drop keeps them grouped.
class CJxGroupCloneReactor : public OdRxEventReactor {
public:
  explicit CJxGroupCloneReactor(const OdArray<OdDbObjectId>& ids) : m_ids(ids) {}
  void addRef() override {}
  void release() override {}
  void endDeepClone(OdDbIdMapping& mapping) override
  {
    CJxGroupsUpdater groups;
    for (const OdDbObjectId& id : m_ids) {
      OdDbIdPair pair(id);
      if (!mapping.compute(pair) || !pair.isCloned())
        continue;
      OdDbEntityPtr source = OdDbEntity::cast(id.openObject().get());
      OdDbEntityPtr copy = OdDbEntity::cast(pair.value().openObject().get());
      if (!source.isNull() && !copy.isNull())
        groups.Add(source.get(), copy.get());
    }
    groups.Update();
  }

private:
  const OdArray<OdDbObjectId>& m_ids;
};

// Registers the reactor with the kit's events for as long as it lives.
class ReactorScope {
public:
  explicit ReactorScope(OdRxEventReactor* reactor) : m_events(odrxEvent()), m_reactor(reactor)
  {
    if (m_events)
      m_events->addReactor(m_reactor);
  }
  ~ReactorScope()
  {
    if (m_events)
      m_events->removeReactor(m_reactor);
  }

private:
  OdRxEvent* m_events;
  OdRxEventReactor* m_reactor;
};
QString said(const char* text) { return QCoreApplication::translate("CJxMainTracker", text); }

int g_iDropGeom = 0;

// The picture under the pointer while geometry is dragged: a frame of
// white and black dots around a clear middle.
QPixmap dragPixmap()
{
  static const char* const rows[] = {"X X X X X X X", " X X X X X X ", "X ......... X", " X.........X ", "X ......... X",
                                     " X.........X ", "X ......... X", " X X X X X X ", "X X X X X X X"};
  QImage image(13, 9, QImage::Format_ARGB32);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) {
      const char c = rows[y][x];
      image.setPixel(x, y, c == '.' ? 0x00000000u : c == 'X' ? 0xFFFFFFFFu : 0xFF000000u);
    }
  return QPixmap::fromImage(image);
}

QString tempFolder()
{
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxProfileManager* profiles = services->GetJxProfileManager())
      if (CJxProfile* profile = profiles->ProfileGetCurrent())
        if (CJxSystemFiles* files = profile->GetSystemFiles()) {
          const QString folder = files->GetTempPath().toQString();
          if (!folder.isEmpty() && QDir(folder).exists())
            return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        }
  return QDir::tempPath() + QLatin1Char('/');
}
} // namespace

QString jxGetTempFileName(const QString& folder)
{
  QTemporaryFile file(folder + QStringLiteral("XXXXXX.dxf"));
  if (!file.open())
    return QString();
  file.setAutoRemove(false);
  return file.fileName();
}

QString CJxMainTracker::WriteDragDrawing(OdDbDatabase* db, const OdArray<OdDbObjectId>& ids,
                                         const OdGePoint3d& basePoint, const QString& folder, QString& message)
{
  message.clear();
  if (!db || ids.isEmpty())
    return QString();
  OdDbDatabasePtr copy;
  try {
    CJxGroupCloneReactor groups(ids);
    const ReactorScope scope(&groups);
    copy = db->wblock(ids, OdGePoint3d::kOrigin);
    copy->setINSBASE(basePoint);
  } catch (const OdError&) {
    message = said("Can't create temporary file");
    return QString();
  }
  const QString name = jxGetTempFileName(folder);
  if (name.isEmpty()) {
    message = said("Unable to create temporary file.");
    return QString();
  }
  // The kernel's file buffer, made through its class registration: written,
  // always created, shared.
  CJxFileBufPtr buffer;
  try {
    buffer = CJxFileBuf::createObject();
  } catch (const OdError&) {
  }
  if (buffer.isNull() ||
      !buffer->Open(CJxString(name), Oda::kFileWrite, Oda::kCreateAlways, Oda::kShareDenyNo)) {
    QFile::remove(name);
    message = said("Unable to create temporary file.");
    return QString();
  }
  try {
    copy->writeFile(buffer.get(), OdDb::kDxf, OdDb::kDHL_CURRENT, false, 16);
    buffer->Close();
  } catch (const OdError&) {
    buffer->Close();
    QFile::remove(name);
    message = said("Can't create temporary file");
    return QString();
  }
  return name;
}

QMimeData* CJxMainTracker::MakeDragData(const QString& token, const QString& file, const OdArray<OdDbObjectId>& ids,
                                        const OdGePoint3d& basePoint)
{
  QMimeData* data = new QMimeData;
  data->setText(QStringLiteral("._DROPGEOMETRY"));
  data->setUrls({QUrl::fromLocalFile(file)});
  data->setData(JxActiveDragMimeFormat(), token.toLatin1());
  QByteArray entities;
  {
    QDataStream out(&entities, QIODevice::WriteOnly);
    out << qint32(ids.size());
    for (const OdDbObjectId& id : ids)
      out << QVariant(quint64(OdUInt64(id.getHandle())));
  }
  data->setData(QStringLiteral("ENTITIES"), entities);
  QByteArray base;
  {
    QDataStream out(&base, QIODevice::WriteOnly);
    out << qint32(3) << double(basePoint.x) << double(basePoint.y) << double(basePoint.z);
  }
  data->setData(QStringLiteral("BASE_POINT"), base);
  return data;
}

bool CJxMainTracker::ReadDragData(const QMimeData& data, QString& token, QString& file, QStringList& handles,
                                  OdGePoint3d& basePoint)
{
  if (data.text().compare(QStringLiteral("._DROPGEOMETRY"), Qt::CaseInsensitive) != 0 || data.urls().size() != 1 ||
      !data.urls().first().isLocalFile())
    return false;
  token = QString::fromLatin1(data.data(JxActiveDragMimeFormat())).trimmed();
  file = data.urls().first().toLocalFile();
  handles.clear();
  {
    QDataStream in(data.data(QStringLiteral("ENTITIES")));
    qint32 n = 0;
    in >> n;
    // A count the stream cannot hold is refused before anything is read.
    if (in.status() != QDataStream::Ok || n < 0 || n > data.data(QStringLiteral("ENTITIES")).size())
      return false;
    for (qint32 i = 0; i < n; ++i) {
      QVariant v;
      in >> v;
      bool ok = false;
      const quint64 h = v.toULongLong(&ok);
      if (in.status() != QDataStream::Ok || !ok || h == 0)
        return false;
      handles << QString::number(h, 16).toUpper();
    }
  }
  QDataStream in(data.data(QStringLiteral("BASE_POINT")));
  qint32 three = 0;
  double x = 0, y = 0, z = 0;
  in >> three >> x >> y >> z;
  if (in.status() != QDataStream::Ok || three != 3)
    return false;
  basePoint = OdGePoint3d(x, y, z);
  return !token.isEmpty();
}

void CJxMainTracker::PrepareForDropGeom(const OdGePoint3d& basePoint)
{
  if (g_iDropGeom > 0)
    return;
  ++g_iDropGeom;
  struct Lower {
    ~Lower() { --g_iDropGeom; }
  } lower;
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  CJxMainSelectionSet* main = document ? document->GetJxMainSelectionSet() : nullptr;
  CJxUserIOImpl* io = document ? dynamic_cast<CJxUserIOImpl*>(document->GetJxUserIO()) : nullptr;
  if (!main || !io || !document->GetJxDatabase())
    return;
  // Erased entities and those on locked, frozen or switched-off layers and
  // invisible ones are neither previewed nor written.
  main->Remove(121, io, false);
  const OdArray<OdDbObjectId> ids = main->GetIdArray();
  if (ids.isEmpty())
    return;
  // The view shows the geometry at the pointer while it is dragged; this
  // preview stays until the left button comes up, even when no drag could
  // be made.
  m_draggingPreview = CJxDraggingPreview::Create(ids);
  QString message;
  const QString file = WriteDragDrawing(document->GetJxDatabase(), ids, basePoint, tempFolder(), message);
  if (file.isEmpty()) {
    if (CJxSystemServices* services = GetJxSystemServices())
      services->WriteLine(CJxString(message.isEmpty() ? said("Unable to create temporary file.") : message), document);
    return;
  }
  const QString token = JxBeginActiveDrag(file);
  QStringList handles;
  for (const OdDbObjectId& id : ids)
    handles << QString::fromStdWString(id.getHandle().ascii().c_str());
  JxSetActiveDragSource(token, document->GetJxDatabase(), handles, true);
  CJxDisplayDeviceImpl* device = dynamic_cast<CJxDisplayDeviceImpl*>(document->GetJxDisplayDevice());
  QWidget* owner = device && device->GetDrawingView() ? static_cast<QWidget*>(device->GetDrawingView())
                                                       : document->GetOverallWindow();
  if (!owner) {
    JxEndActiveDrag(token);
    return;
  }
  QDrag* drag = new QDrag(owner);
  drag->setMimeData(MakeDragData(token, file, ids, basePoint));
  drag->setPixmap(dragPixmap());
  drag->setHotSpot(QPoint(-2, -16));
  m_dragging = true;
  // A drop in another program may read the drawing after the drag ended
  // here: the file stays until the end of the process.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  m_dragging = false;
  // The drag ends with the left button's release, which the drag took.
  m_draggingPreview.release();
  JxEndActiveDrag(token);
}

OdDbDatabase* CJxMainTracker::DragFileDrawing(const QString& file, OdDbHostAppServices* host) const
{
  // The pointer moves many times over one drag: its file is read once.
  if (file.isEmpty() || !host)
    return nullptr;
  if (file != m_dragFile) {
    m_dragFile = file;
    m_dragFileDrawing.release();
    try {
      m_dragFileDrawing = host->readFile(OdString(file.toStdWString().c_str()));
    } catch (const OdError&) {
      // A file that cannot be read draws nothing.
    }
  }
  return m_dragFileDrawing.get();
}

void CJxMainTracker::DrawDDTracker(CJxTrackerDrawer& drawer, const CJxHitTestInfoImpl& info) const
{
  DrawDragDropPreview(drawer, info);
}

void CJxMainTracker::DrawDragDropPreview(CJxTrackerDrawer& drawer, const CJxHitTestInfoImpl& info) const
{
  if (!info.HasDragData())
    return;
  const CJxHitTestInfoImpl::DragData& drag = info.GetDragData();
  CJxDocument* document = info.GetDocument();
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  OdDbHostAppServices* host = db ? odDbHostServicesOf(db) : nullptr;
  // A drag of another program comes with its drawing file alone.
  if ((!drag.source && drag.file.isEmpty()) || !host || host->getDRAGMODE() <= 1)
    return;
  CJxInputPointManagerImpl* manager = dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO());
  if (!manager)
    return;
  // Geometry of this drawing is drawn from its entities. Geometry of a
  // drawing that no document shows is drawn from the drag's own file; a
  // drag from another document's drawing is drawn by its drop there.
  OdArray<OdDbObjectId> ids = drag.ids;
  OdGePoint3d base = drag.basePoint;
  if (drag.source != db) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
    if (!documents || (drag.source && documents->GetJxDocument(drag.source)))
      return;
    OdDbDatabase* file = DragFileDrawing(drag.file, host);
    if (!file)
      return;
    ids.clear();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(file->getModelSpaceId().openObject().get());
    if (space.isNull())
      return;
    for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step())
      ids.append(it->objectId());
    base = file->getINSBASE();
  }
  const OdGeMatrix3d move = OdGeMatrix3d::translation(manager->GetRubberLinePoint() - base);
  // A move dragged within this drawing shows the preview made when the
  // drag started; a copy shows the entities as they are.
  if (drag.source == db && !m_draggingPreview.isNull() && drag.action != Qt::CopyAction) {
    for (const OdDbObjectId& id : ids)
      m_draggingPreview->TransformBy(id, move);
    try {
      m_draggingPreview->Update();
    } catch (const OdError&) {
      // A copy that could not be placed is drawn where it was last.
    }
    for (int i = 0; i < m_draggingPreview->GetNumEntities(); ++i)
      if (const OdDbEntity* entity = m_draggingPreview->GetEntity(i))
        drawer.drawEntity(*entity, OdGeMatrix3d::kIdentity);
    return;
  }
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity;
    try {
      entity = OdDbEntity::cast(id.openObject().get());
    } catch (const OdError&) {
      continue;
    }
    if (!entity.isNull())
      drawer.drawEntity(*entity, move);
  }
}
