#include "CJxDocumentWindow.h"
#include <CJxDisplayDevice.h>
#include <OdDbHandle.h>
#include <QDataStream>
#include <CJxInputPointManagerImpl.h>
#include <CJxUserIO.h>
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxTabBar.h"
#include "JxCommandVariables.h"
#include <CJxDatabaseHistory.h>
#include <CJxDesignResources.h>
#include <CJxDisplayContext.h>
#include <CJxFile.h>
#include <CJxFileData.h>
#include <CJxInputPointManager.h>
#include <CJxIncrementalTimer.h>
#include <CJxMainFrame.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRefEditHistory.h>
#include <CJxResources.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxView.h>
#include <JxActiveDrags.h>
#include <JxRbCommandChain.h>
#include <OdRxDynamicLinker.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

CJxPreferences* preferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetPreferences() : nullptr;
}

CJxPreferencesDisplay* displayPreferences()
{
  CJxPreferences* p = preferences();
  return p ? p->Display() : nullptr;
}

bool displayScrollBars()
{
  const CJxPreferencesDisplay* display = displayPreferences();
  return display && display->GetDisplayScrollBars();
}

bool displayLayoutTabs()
{
  const CJxPreferencesDisplay* display = displayPreferences();
  return !display || display->GetDisplayLayoutTabs();
}

// The kind of display context RENDERENGINE asks for.
int displayKind(bool& wakeUp)
{
  wakeUp = false;
  switch (JxCommandVariables::GetInt(L"RENDERENGINE", 1)) {
  case 2:
  case 5: wakeUp = true; return CJxDisplayContext::kAccelerated;
  case 3: return CJxDisplayContext::kSoftware;
  default: return CJxDisplayContext::kPlain;
  }
}

QWidget* mainWidget()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

void setUpScrollBar(QScrollBar* bar)
{
  bar->setRange(0, 1000);
  bar->setValue(500);
  bar->setTracking(true);
  bar->setPageStep(30);
  bar->setSingleStep(10);
  bar->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Arrow keys forwarded to the command line must not come back here.
bool g_forwardingKey = false;

} // namespace

QStringList CJxDocumentWindow::LayoutNames(OdDbDatabase* database)
{
  QStringList names;
  for (const OdDbObjectId& id : CJxTabBar::LayoutsInTabOrder(database)) {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
    if (!layout.isNull())
      names << CJxString(layout->getLayoutName()).toQString();
  }
  return names;
}

CJxDocumentWindow::CJxDocumentWindow(CJxDocumentImpl* document)
  : QWidget(nullptr), m_document(document), m_tabBar(new CJxTabBar(document, this))
{
  setAttribute(Qt::WA_DeleteOnClose, true);
  setAttribute(Qt::WA_QuitOnClose, false);
  bool wakeUp = false;
  m_displayContext.reset(CJxDisplayContext::CreateDisplayContext(displayKind(wakeUp), this));
  m_drawingArea = m_displayContext && m_displayContext->GetOverallWindow() ? m_displayContext->GetOverallWindow()
                                                                           : new QWidget(this);
  if (wakeUp)
    if (QWidget* main = mainWidget())
      connect(main, SIGNAL(resumeOS()), m_drawingArea, SLOT(OSWakeup()));
  m_horizontal = new QScrollBar(Qt::Horizontal, this);
  m_vertical = new QScrollBar(Qt::Vertical, this);
  m_drawingArea->setObjectName(QStringLiteral("DrawingArea"));
  m_tabBar->setObjectName(QStringLiteral("LayoutTabs"));
  m_tabBar->setDrawBase(false);
  for (QScrollBar* bar : {m_horizontal, m_vertical}) {
    setUpScrollBar(bar);
    connect(bar, &QScrollBar::customContextMenuRequested, this, &CJxDocumentWindow::DisplayScrollBarContextMenu);
  }
  connect(m_horizontal, &QScrollBar::valueChanged, this, &CJxDocumentWindow::OnHorizontalScrollBarMoved);
  connect(m_vertical, &QScrollBar::valueChanged, this, &CJxDocumentWindow::OnVerticalScrollBarMoved);
  m_horizontal->setVisible(displayScrollBars());
  m_vertical->setVisible(displayScrollBars());
  m_tabBar->setVisible(displayLayoutTabs());
  setAcceptDrops(true);
  ArrangeWindows();
}

CJxDocumentWindow::~CJxDocumentWindow()
{
  if (QWidget* main = mainWidget())
    if (m_drawingArea)
      disconnect(main, SIGNAL(resumeOS()), m_drawingArea, SLOT(OSWakeup()));
}

CJxDocument* CJxDocumentWindow::GetDocument() const { return m_document; }

QString CJxDocumentWindow::TitleFor(const QString& name, int limit)
{
  const QString marker = QStringLiteral("[*]");
  if (limit < 1) {
    const QString file = QFileInfo(name).fileName();
    return (file.isEmpty() ? name : file) + marker;
  }
  if (name.size() <= limit)
    return name + marker;
  const QChar separator = QDir::separator();
  const QStringList parts = name.split(separator, Qt::KeepEmptyParts);
  if (parts.size() < 3)
    return name + marker;
  // The title keeps within the limit with the "..." and its separator.
  int length = parts.last().size() + 4;
  QStringList taken;
  for (int i = 0; i < parts.size() - 1; ++i) {
    if (length + parts[i].size() + 1 < limit) {
      taken << parts[i];
      length += parts[i].size() + 1;
    } else {
      break;
    }
  }
  taken << QStringLiteral("...") << parts.last();
  return taken.join(separator) + marker;
}

void CJxDocumentWindow::setCurrentFile(const QString& name, bool readOnly)
{
  const QFileInfo info(name);
  if (info.exists())
    m_currentFile = info.canonicalFilePath();
  else
    m_currentFile = info.fileName().isEmpty() ? name : info.fileName();
  setWindowModified(false);
  int limit = 0;
  if (CJxPreferences* p = preferences())
    if (CJxPreferencesUser* user = p->User())
      limit = user->GetUseFullPath();
  QString title = TitleFor(name, limit);
  if (readOnly)
    title += tr("- Read Only");
  CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr;
  if (CJxDatabaseHistory* histories = database ? database->GetDatabaseHistory() : nullptr)
    if (auto* refedit = dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(L"REFEDIT"))))
      if (!refedit->GetREFEDITNAME().empty())
        title = refedit->GetREFEDITNAME().toQString() + tr("-in-") + title;
  setWindowTitle(title);
  if (QWidget* frame = parentWidget())
    frame->setWindowTitle(m_currentFile);
}

void CJxDocumentWindow::UpdateLayoutTabs()
{
  if (!m_document || !m_document->GetJxDatabase())
    return;
  const CJxFileData* data = m_document->GetJxDatabase()->GetFileData();
  setCurrentFile(data->GetFileName().toQString(), data->IsReadOnly());
  m_tabBar->CreateLayoutTabs();
  ArrangeWindows();
}

void CJxDocumentWindow::ArrangeWindows()
{
  const int W = width(), H = height();
  const int count = m_tabBar->count();
  const int c = count > 0 ? m_tabBar->tabRect(count - 1).height() : m_tabBar->height();
  const bool S = displayScrollBars();
  const bool B = displayLayoutTabs();
  const int u = B ? (2 * W) / 3 : 0;
  m_horizontal->setGeometry(u, H - c, W - c - u, c);
  if (H - c != 0) {
    const double ratio = double(W - c - u) / double(H - c);
    if (ratio != 0 && std::isfinite(ratio))
      m_horizontal->setPageStep(std::max(1, int(m_vertical->pageStep() / ratio)));
  }
  m_vertical->setGeometry(W - c, 0, c, H - c);
  m_drawingArea->setGeometry(0, 0, S ? W - c : W, (S || B) ? H - c : H);
  m_tabBar->Place();
}

QTabBar* CJxDocumentWindow::GetTabBar() const { return m_tabBar; }

void CJxDocumentWindow::ShowScrollBars(bool show)
{
  m_horizontal->setVisible(show);
  m_vertical->setVisible(show);
  ArrangeWindows();
}

void CJxDocumentWindow::ShowTabBar(bool show)
{
  m_tabBar->setVisible(show);
  ArrangeWindows();
}

bool CJxDocumentWindow::AreScrollBarsShown() const { return !m_horizontal->isHidden() && !m_vertical->isHidden(); }
bool CJxDocumentWindow::IsTabBarShown() const { return !m_tabBar->isHidden(); }

void CJxDocumentWindow::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  ArrangeWindows();
}

void CJxDocumentWindow::OnHorizontalScrollBarMoved(int value) { pan(m_horizontal, true, value, m_lastHorizontal); }
void CJxDocumentWindow::OnVerticalScrollBarMoved(int value) { pan(m_vertical, false, value, m_lastVertical); }

// 500 centres the view on the drawing's extents; the ends put the target
// half the difference between the field and the extents away from it.
void CJxDocumentWindow::pan(QScrollBar* bar, bool horizontal, int value, int& last)
{
  if (last <= 0) {
    // A bar dragged to its end springs back without a pan: the move back
    // to the middle finds the end still recorded and pans nothing either.
    bar->setValue(500);
    last = value;
    return;
  }
  CJxView* view = m_document ? m_document->GetActiveJxView() : nullptr;
  OdGeExtents3d extents;
  if (view && view->viewExtents(extents)) {
    const OdGeMatrix3d toEye = view->worldToEyeTransform();
    const OdGePoint3d target = view->target();
    const OdGePoint3d eyeTarget = toEye * target;
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    OdGeVector3d offset(0, 0, 0);
    if (horizontal) {
      const double wanted =
        (lo.x + hi.x) / 2 + (value - 500) * std::fabs((view->fieldWidth() - std::fabs(hi.x - lo.x)) * 0.5) / 500;
      offset.x = eyeTarget.x - wanted;
    } else {
      const double wanted =
        (lo.y + hi.y) / 2 + std::fabs((view->fieldHeight() - std::fabs(hi.y - lo.y)) * 0.5) * (500 - value) / 500;
      offset.y = eyeTarget.y - wanted;
    }
    const OdGeVector3d world = toEye.rigidInverse() * offset;
    const bool blocked = bar->blockSignals(true);
    view->setView(view->position() - world, target - world, view->upVector(), view->fieldWidth(),
                  view->fieldHeight(), view->isPerspective() ? CJxView::kPerspective : CJxView::kParallel);
    bar->blockSignals(blocked);
  }
  last = value;
}

void CJxDocumentWindow::DisplayScrollBarContextMenu(const QPoint& at)
{
  auto* bar = qobject_cast<QScrollBar*>(sender());
  if (!bar)
    return;
  const bool horizontal = bar->orientation() == Qt::Horizontal;
  QMenu menu(this);
  QAction* here = menu.addAction(tr("Scroll here"));
  menu.addSeparator();
  QAction* toMin = menu.addAction(horizontal ? tr("Left edge") : tr("Top"));
  QAction* toMax = menu.addAction(horizontal ? tr("Right edge") : tr("Bottom"));
  menu.addSeparator();
  QAction* pageDown = menu.addAction(horizontal ? tr("Page left") : tr("Page up"));
  QAction* pageUp = menu.addAction(horizontal ? tr("Page right") : tr("Page down"));
  menu.addSeparator();
  QAction* stepDown = menu.addAction(horizontal ? tr("Scroll left") : tr("Scroll up"));
  QAction* stepUp = menu.addAction(horizontal ? tr("Scroll right") : tr("Scroll down"));
  QAction* chosen = menu.exec(bar->mapToGlobal(at));
  if (!chosen)
    return;
  if (chosen == here) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    // A scroll bar's own mapping: the pixel from the groove's start, over
    // the groove less the slider's length.
    int position, span;
    if (horizontal) {
      position = at.x() - groove.x();
      span = groove.width() - slider.width();
    } else {
      position = at.y() - groove.y();
      span = groove.height() - slider.height();
    }
    bool upsideDown = option.upsideDown;
    if (horizontal && bar->layoutDirection() == Qt::RightToLeft)
      upsideDown = !upsideDown;
    bar->setValue(QStyle::sliderValueFromPosition(bar->minimum(), bar->maximum(), position, span, upsideDown));
    return;
  }
  const QAbstractSlider::SliderAction actions[] = {QAbstractSlider::SliderToMinimum,    QAbstractSlider::SliderToMaximum,
                                                   QAbstractSlider::SliderPageStepSub,  QAbstractSlider::SliderPageStepAdd,
                                                   QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd};
  const QAction* entries[] = {toMin, toMax, pageDown, pageUp, stepDown, stepUp};
  for (int i = 0; i < 6; ++i)
    if (chosen == entries[i])
      bar->triggerAction(actions[i]);
}

bool CJxDocumentWindow::event(QEvent* event)
{
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_T && (key->modifiers() & Qt::ControlModifier) && (key->modifiers() & Qt::AltModifier) &&
        CJxIncrementalTimerManager::isEnabled()) {
      if (CJxSystemServices* services = GetJxSystemServices())
        services->SendStringToExecute(nullptr, 5005, L"_STATISTICS", 5005, L"_COUNTERS", 5005, L"_SHOW", 5000);
      return true;
    }
  }
  return QWidget::event(event);
}

void CJxDocumentWindow::keyPressEvent(QKeyEvent* event)
{
  const int key = event->key();
  if (key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (g_forwardingKey)
    return;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QWidget* line = frame ? frame->GetCommandLine() : nullptr;
  if (!line)
    return;
  g_forwardingKey = true;
  line->setFocus(Qt::OtherFocusReason);
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
  QCoreApplication::sendEvent(line, &copy);
  g_forwardingKey = false;
}

void CJxDocumentWindow::closeEvent(QCloseEvent* event)
{
  if (!m_document || !m_document->IsValid()) {
    QWidget::closeEvent(event);
    return;
  }
  event->ignore();
  // Both go to the active document (there is one only while the services
  // are up): this one is closed, or made active.
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxSystemServices* services = GetJxSystemServices();
  if (active == m_document) {
    CJxSystemServices::CJxExpressionParserData data;
    services->SendStringToExecute(&data, -5002, -5002, 5005, L"_CLOSE", 5000);
  } else if (active) {
    CJxSystemServices::CJxExpressionParserData data;
    data.m_bAllowHiddenCommands = true;
    // The switch is the shell's: neither its name nor its prompts show, so
    // the drawing's line is left as it was.
    data.m_bSuppressCommandOutput = true;
    data.m_bSuppressCommandNames = true;
    const QString number = QString::asprintf("%i", int((unsigned short)m_document->GetJxNumber()));
    services->SendStringToExecute(&data, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                                  number.toStdWString().c_str(), 5000);
  }
}

// --- Drag and drop -----------------------------------------------------------

namespace {

// The local regular file a URL names; empty for anything else (a folder, a
// device, a pipe, a remote address).
QString localRegularFile(const QUrl& url)
{
  if (!url.isLocalFile())
    return QString();
  const QString path = url.toLocalFile();
  if (path.isEmpty() || !QFileInfo(path).isFile() || !CJxFile::IsRegularFile(CJxString(path)))
    return QString();
  return QFileInfo(path).absoluteFilePath();
}

// Whether a file of this extension (the text after the last dot of its
// name, the whole name when it holds no dot) becomes a command when
// dropped: drawings, the product's own drawing format, LISP, scripts, DGN,
// raster images, standards files and, when the product allows it, TIFF.
bool isDroppableExtension(const QString& name)
{
  static const QStringList kinds = {QStringLiteral("dwg"), QStringLiteral("dxf"), QStringLiteral("lsp"),
                                    QStringLiteral("scr"), QStringLiteral("mcr"), QStringLiteral("dgn"),
                                    QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("png"),
                                    QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("dws")};
  const QString extension = name.section(QLatin1Char('.'), -1).toLower();
  if (kinds.contains(extension))
    return true;
  const CJxResources* resources = GetJxResources();
  if (!resources)
    return false;
  const QString native = resources->GetNativeDrawingExtension().toQString().mid(1).toLower();
  if (!native.isEmpty() && extension == native)
    return true;
  return resources->IsTiffDropEnabled() && (extension == QLatin1String("tif") || extension == QLatin1String("tiff"));
}

// The text as a LISP string literal: a backslash before every backslash and
// double quote, so that a file's name can only ever be one string.
QString lispString(const QString& text)
{
  QString quoted = QStringLiteral("\"");
  for (QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  return quoted + QLatin1Char('"');
}

const wchar_t* wide(const std::wstring& text) { return text.c_str(); }

} // namespace

bool CJxDocumentWindow::checkForValidDDEvent(QDropEvent* event) const
{
  if (!m_document || !m_document->IsValid() || m_document->IsInsideCommand() || !event->mimeData())
    return false;
  for (const QUrl& url : event->mimeData()->urls()) {
    const QString path = localRegularFile(url);
    if (path.isEmpty())
      continue;
    if (isDroppableExtension(QFileInfo(path).fileName()))
      return true;
  }
  return HasDesignResourceData(event->mimeData());
}

void CJxDocumentWindow::dragEnterEvent(QDragEnterEvent* event)
{
  if (checkForValidDDEvent(event))
    event->acceptProposedAction();
}

namespace {
// The geometry a drag carries, for the preview at the pointer: for a drag
// from a drawing view of this process the entities by their handles in the
// drawing the drag names as its source (compared with this drawing, never
// used); for a drag from elsewhere the drawing file alone.
bool geometryDragOf(const QMimeData* data, OdDbDatabase* db, CJxHitTestInfoImpl::DragData& drag)
{
  if (!data || !db || data->text().compare(QStringLiteral("._DROPGEOMETRY"), Qt::CaseInsensitive) != 0)
    return false;
  const QString token = QString::fromLatin1(data->data(JxActiveDragMimeFormat())).trimmed();
  const void* source = nullptr;
  QStringList handles;
  QString file;
  if (!JxFindActiveDrag(token, &file) || !JxFindActiveDragSource(token, &source, &handles)) {
    // A drag of another program (or another run of this one): its one
    // drawing file, read as a drawing and nothing else, is what the
    // preview shows; nothing of it is taken from this process.
    source = nullptr;
    handles.clear();
    file = data->urls().size() == 1 ? localRegularFile(data->urls().first()) : QString();
    const QString kind = QFileInfo(file).suffix().toLower();
    if (file.isEmpty() || (kind != QLatin1String("dxf") && kind != QLatin1String("dwg")))
      return false;
  }
  QDataStream in(data->data(QStringLiteral("BASE_POINT")));
  qint32 three = 0;
  double x = 0, y = 0, z = 0;
  in >> three >> x >> y >> z;
  if (in.status() != QDataStream::Ok || three != 3)
    return false;
  drag = CJxHitTestInfoImpl::DragData();
  drag.file = file;
  drag.basePoint = OdGePoint3d(x, y, z);
  // The source is only compared: with this drawing, and by the preview
  // with the drawings of the documents.
  drag.source = static_cast<OdDbDatabase*>(const_cast<void*>(source));
  if (source == db) {
    for (const QString& h : handles) {
      const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h.toLatin1().constData()));
      if (!id.isNull())
        drag.ids.append(id);
    }
  }
  return true;
}
} // namespace

void CJxDocumentWindow::dragMoveEvent(QDragMoveEvent* event)
{
  if (!checkForValidDDEvent(event))
    return;
  event->acceptProposedAction();
  CJxInputPointManagerImpl* points =
    m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr;
  if (!points)
    return;
  points->UpdateTrackers(event);
  CJxHitTestInfoImpl::DragData drag;
  if (geometryDragOf(event->mimeData(), m_document->GetJxDatabase(), drag)) {
    drag.action = int(event->dropAction());
    points->GetHitTestInfo().SetDragData(drag);
    if (CJxDisplayDevice* device = m_document->GetJxDisplayDevice())
      device->Refresh();
  }
}

void CJxDocumentWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
  event->accept();
  if (CJxInputPointManagerImpl* points =
        m_document ? dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()) : nullptr)
    if (points->GetHitTestInfo().HasDragData()) {
      points->GetHitTestInfo().ClearDragData();
      if (CJxDisplayDevice* device = m_document->GetJxDisplayDevice())
        device->Refresh();
    }
}

void CJxDocumentWindow::dropEvent(QDropEvent* event)
{
  // Nothing lands while a command runs: its prompts would take the items.
  if (!m_document || !m_document->IsValid() || m_document->IsInsideCommand())
    return;
  CJxInputPointManager* points = m_document->GetJxInputPointManager();
  if (points)
    points->UpdateTrackers(event);
  if (CJxInputPointManagerImpl* impl = dynamic_cast<CJxInputPointManagerImpl*>(m_document->GetJxUserIO()))
    impl->GetHitTestInfo().ClearDragData();
  const QMimeData* data = event->mimeData();
  if (!data) {
    event->acceptProposedAction();
    return;
  }
  // Items of the design-resources palette go to its module; without it
  // they are taken for what else they carry.
  if (HasDesignResourceData(data)) {
    OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"JxDesignResources"), true);
    if (auto* resources = dynamic_cast<CJxDesignResourcesModule*>(module.get())) {
      resources->Drop(data);
      event->acceptProposedAction();
      return;
    }
  }
  const QList<QUrl> urls = data->urls();
  if (data->hasText() && data->text().compare(QStringLiteral("._DROPGEOMETRY"), Qt::CaseInsensitive) == 0) {
    // Geometry of another drawing view: the drag's token goes with it,
    // never an address; the drop command checks it against the drags
    // under way. The event stays unaccepted: the source removes nothing.
    const QString token = QString::fromLatin1(data->data(JxActiveDragMimeFormat())).trimmed();
    if (urls.isEmpty() || token.isEmpty() || !urls.first().isLocalFile())
      return;
    const Qt::DropAction action = event->dropAction();
    const wchar_t* word = (action & Qt::MoveAction) ? L"MOVE" : (action & Qt::CopyAction) ? L"COPY" : L"LINK";
    const OdGePoint3d at = points ? points->GetFinalCursorPoint() : OdGePoint3d();
    const std::wstring file = urls.first().toLocalFile().toStdWString();
    const std::wstring marker = (QStringLiteral(" ") + token).toStdWString();
    CJxSystemServices::CJxExpressionParserData options;
    options.m_bAllowHiddenCommands = true;
    if (CJxSystemServices* services = GetJxSystemServices())
      services->SendStringToExecute(m_document, &options,
                                    CreateRbCommandChain(5005, L"._DROPGEOMETRY ", 5005, wide(file), 5009, &at, 5005,
                                                         word, 5005, wide(marker), 0));
    return;
  }
  if (urls.size() != 1)
    return;
  // Only what the drag was taken for lands: a drop never makes a command
  // of a file the window refused. An item of the design-resources palette
  // was taken for itself; without the palette it lands as its file,
  // whatever the file's kind (anything else is inserted as a block).
  const QString path = localRegularFile(urls.first());
  if (path.isEmpty() || (!isDroppableExtension(QFileInfo(path).fileName()) && !HasDesignResourceData(data)))
    return;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg") || suffix == QLatin1String("png") ||
      suffix == QLatin1String("bmp") || suffix == QLatin1String("gif"))
    InsertImage(path);
  else if (suffix == QLatin1String("dgn"))
    InsertDGN(path);
  else
    InsertBlock(path);
  // The command may have closed the drawing: only the event is used now.
  event->acceptProposedAction();
}

namespace {

void sendToDocument(CJxDocument* document, OdResBufPtr chain)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!document || !services || chain.isNull())
    return;
  CJxSystemServices::CJxExpressionParserData options;
  services->SendStringToExecute(document, &options, chain);
}

} // namespace

void CJxDocumentWindow::InsertBlock(const QString& path)
{
  const std::wstring file = path.toStdWString();
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("lsp")) {
    const std::wstring load = (QStringLiteral("(LOAD ") + lispString(path) + QStringLiteral(")\n")).toStdWString();
    sendToDocument(m_document, CreateRbCommandChain(5005, wide(load), 5000));
  } else if (suffix == QLatin1String("scr") || suffix == QLatin1String("mcr")) {
    sendToDocument(m_document, CreateRbCommandChain(5005, L"_LOADSCRIPT", 5005, wide(file), 5000));
  } else {
    sendToDocument(m_document, CreateRbCommandChain(5005, L"_-INSERTBLOCK", 5005, wide(file), 5000));
  }
}

void CJxDocumentWindow::InsertImage(const QString& path)
{
  const std::wstring file = path.toStdWString();
  sendToDocument(m_document, CreateRbCommandChain(5005, L"_EDITIMAGE", 5005, L"_Attach", 5005, wide(file), 5000));
}

void CJxDocumentWindow::InsertDGN(const QString& path)
{
  const std::wstring file = path.toStdWString();
  sendToDocument(m_document, CreateRbCommandChain(5005, L"_-ATTACHDGN", 5005, wide(file), 5000));
}
