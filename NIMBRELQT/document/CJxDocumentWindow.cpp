#include "CJxDocumentWindow.h"
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include "JxCommandVariables.h"
#include <CJxDatabaseHistory.h>
#include <CJxDisplayContext.h>
#include <CJxFileData.h>
#include <CJxIncrementalTimer.h>
#include <CJxMainFrame.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRefEditHistory.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxView.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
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
  if (!database)
    return {};
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId().openObject().get());
  if (layouts.isNull())
    return {};
  std::vector<std::pair<int, QString>> ordered;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    if (!layout.isNull())
      ordered.emplace_back(layout->getTabOrder(), CJxString(layout->getLayoutName()).toQString());
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList names;
  for (const auto& entry : ordered)
    names << entry.second;
  return names;
}

CJxDocumentWindow::CJxDocumentWindow(CJxDocumentImpl* document)
  : QWidget(nullptr), m_document(document), m_tabBar(new QTabBar(this))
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
  const QStringList names = LayoutNames(m_document->GetJxDatabase());
  const bool blocked = m_tabBar->blockSignals(true);
  while (m_tabBar->count() > 0)
    m_tabBar->removeTab(m_tabBar->count() - 1);
  for (const QString& name : names)
    m_tabBar->addTab(name);
  m_tabBar->blockSignals(blocked);
  ArrangeWindows();
}

void CJxDocumentWindow::ArrangeWindows()
{
  const int W = width(), H = height();
  const int count = m_tabBar->count();
  const int c = count > 0 ? m_tabBar->tabRect(count - 1).height() : m_tabBar->height();
  int tabs = 0;
  for (int i = 0; i < count; ++i)
    tabs += m_tabBar->tabRect(i).width();
  const bool S = displayScrollBars();
  const bool B = displayLayoutTabs();
  int tabWidth = std::min(tabs, W);
  if (S)
    tabWidth = std::min(tabWidth, (2 * W) / 3);
  m_tabBar->setGeometry(0, H - c, tabWidth, c);
  const int u = B ? (2 * W) / 3 : 0;
  m_horizontal->setGeometry(u, H - c, W - c - u, c);
  if (H - c != 0) {
    const double ratio = double(W - c - u) / double(H - c);
    if (ratio != 0 && std::isfinite(ratio))
      m_horizontal->setPageStep(std::max(1, int(m_vertical->pageStep() / ratio)));
  }
  m_vertical->setGeometry(W - c, 0, c, H - c);
  m_drawingArea->setGeometry(0, 0, S ? W - c : W, (S || B) ? H - c : H);
}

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
    // A bar dragged to its end springs back without a pan.
    last = 500;
    bar->setValue(500);
    last = 500;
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
    int position, span;
    if (horizontal) {
      position = at.x() - groove.x() - slider.width() / 2;
      span = groove.width() - slider.width();
    } else {
      position = at.y() - groove.y() - slider.height() / 2;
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
    const QString number = QString::asprintf("%i", int((unsigned short)m_document->GetJxNumber()));
    services->SendStringToExecute(&data, -5002, -5002, 5005, L"_SETACTIVEDOCUMENT", 5005, L"_NU", 5005,
                                  number.toStdWString().c_str(), 5000);
  }
}
