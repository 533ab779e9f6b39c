/*
 * Shows the pages of a plot preview engine in a modal dialog and reports whether the user chose to
 * print (1) or to close (2). The dialog owns the toolbar and the two scroll bars; the view inside
 * it owns a label that is never shown and serves as the page: its geometry is the page's place in
 * the view, its pixmap the picture. Mouse, wheel, toolbar and scroll bars all work by changing
 * that geometry. Changes of size or of a dragged position then go through widgetChanged, which
 * brings the scroll bars in line and rescales the picture, and the paint event draws the result.
 * Printing itself is left to the caller, who gets the result code.
 */
#include "CJxDlgPlotPreview.h"
#include "CJxSettingsImpl.h"
#include "JxCommandVariables.h"
#include <CJxDocumentManager.h>
#include <CJxMainFrame.h>
#include <CJxMenu.h>
#include <CJxMessageBox.h>
#include <CJxMouseWheelAccumulator.h>
#include <CJxPlPreviewEngine.h>
#include <CJxSystemServices.h>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Halves go up on both sides of zero, so 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3. Page edges left of or above the view are negative and so round in the same direction as
// the others.
int roundHalfUp(double x) { return int(std::floor(x + 0.5)); }

QWidget* mainWidget()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// Null when there is no engine, no plotter or no image, so callers must test it. The view only
// copies from the image and never deletes it.
const QImage* engineImage(CJxPlPreviewEngine* engine)
{
  return engine && engine->GetPreviewPlotter() ? engine->GetPreviewPlotter()->image() : nullptr;
}

} // namespace

// Any result other than 1, a failed run with -1 included, is reported as 2, so that only an
// explicit print choice leads to printing.
int CJxPreviewDialogImp::Run(CJxPlPreviewEngine* engine) const
{
  // Without a display nobody could close the dialog: a run without one
  // would wait for ever. It says so and does not print.
  if (CJxMessageBox::isHeadless()) {
    if (CJxSystemServices* services = GetJxSystemServices())
      services->WriteLine(CJxString(QCoreApplication::translate("CJxDlgPlotPreview",
                                                                "The print preview is not shown without a display.")),
                          ACTIVE_DOCUMENT());
    return 2;
  }
  CJxDlgPlotPreview dialog(engine, nullptr);
  return dialog.exec() == 1 ? 1 : 2;
}

// --- the page view -----------------------------------------------------------

CJxPlotPreviewScrollArea::CJxPlotPreviewScrollArea(CJxPlPreviewEngine* engine, QScrollBar* vertical,
                                                   QScrollBar* horizontal, QWidget* parent)
  : QFrame(parent), m_page(new QLabel), m_vScrollBar(vertical), m_hScrollBar(horizontal), m_engine(engine)
{
  // Moves must arrive without a button held too: in zoom window mode the small marker drawn beside
  // the pointer has to follow it.
  setAttribute(Qt::WA_MouseTracking, true);
  setMouseTracking(true);
  connect(m_vScrollBar, &QScrollBar::valueChanged, this, &CJxPlotPreviewScrollArea::onVSliderChanged);
  connect(m_hScrollBar, &QScrollBar::valueChanged, this, &CJxPlotPreviewScrollArea::onHSliderChanged);
  const QPixmap zoomPixmap(QStringLiteral(":/images/dzoom.png"));
  m_zoomCursor = zoomPixmap.isNull() ? QCursor(Qt::CrossCursor) : QCursor(zoomPixmap, -1, -1);
  // m_mode is the tool chosen, m_activeMode the one in effect now; they differ while the middle
  // button pans. Both are set directly here because setActiveMode returns early when the mode is
  // unchanged, and for the same reason the cursor is set by hand.
  m_mode = m_activeMode = kZoom;
  setCursor(m_zoomCursor);
  m_page->setFrameStyle(QFrame::Panel | QFrame::Raised);
  m_page->setBackgroundRole(QPalette::Base);
  m_page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  m_page->setScaledContents(true);
  m_page->setPixmap(QPixmap(QStringLiteral(":/images/nopreview.png")));
  // Without the placeholder picture the page starts as the engine's image.
  if (!m_page->pixmap() || m_page->pixmap()->isNull())
    drawInitPixmap();
  drawSmoothPixmap();
}

// The label has no parent, so Qt would not delete it along with the view.
CJxPlotPreviewScrollArea::~CJxPlotPreviewScrollArea() { delete m_page; }

void CJxPlotPreviewScrollArea::setMode(InteractingMode mode)
{
  m_mode = mode;
  setActiveMode(mode);
}

// Changes the tool in effect but not the chosen one, so the release of a button can go back to
// m_mode.
void CJxPlotPreviewScrollArea::setActiveMode(InteractingMode mode)
{
  if (mode == m_activeMode)
    return;
  m_activeMode = mode;
  switch (mode) {
  case kZoomWindow: setCursor(Qt::ArrowCursor); break;
  case kZoom: setCursor(m_zoomCursor); break;
  case kPan: setCursor(Qt::OpenHandCursor); break;
  }
}

void CJxPlotPreviewScrollArea::drawInitPixmap()
{
  if (const QImage* image = engineImage(m_engine))
    m_page->setPixmap(QPixmap::fromImage(*image));
}

// Scales from the engine's full image each time, not from the pixmap shown, so repeated zooming
// does not add up blur. A page wider or higher than 4000 pixels keeps its last pixmap, which the
// paint event stretches; this bounds the memory and time a deep zoom takes.
void CJxPlotPreviewScrollArea::drawSmoothPixmap()
{
  const QImage* image = engineImage(m_engine);
  if (!m_page->pixmap() || m_page->pixmap()->isNull() || !image)
    return;
  if (m_page->width() <= 4000 && m_page->height() <= 4000)
    m_page->setPixmap(QPixmap::fromImage(
      image->scaled(m_page->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Makes the page 80 percent as high as the view and centres it; the width follows from the
// pixmap's proportions. In a view of 1000 by 600 a pixmap of 300 by 400 gives c = 1.2, a page of
// 360 by 480 and its corner at 320, 60. Only the height is fitted, so a very wide page can stick
// out at the sides.
void CJxPlotPreviewScrollArea::reset()
{
  const QPixmap* pixmap = m_page->pixmap();
  if (!pixmap || pixmap->isNull() || pixmap->height() == 0)
    return;
  const int W = width(), H = height();
  const double c = 0.8 * H / pixmap->height();
  m_page->resize(roundHalfUp(pixmap->width() * c), roundHalfUp(pixmap->height() * c));
  m_page->move(int(0.5 * W) - int(0.5 * m_page->width()), int(0.5 * H) - int(0.5 * m_page->height()));
  widgetChanged();
  update();
}

// Drags compute from this snapshot instead of from the previous move, so rounding errors do not
// add up. zoomGeom reads it as well, so it must be taken before each new zoom.
void CJxPlotPreviewScrollArea::recordPage()
{
  m_pagePosAtPress = m_page->pos();
  m_pageRectAtPress = m_page->geometry();
}

void CJxPlotPreviewScrollArea::mousePressEvent(QMouseEvent* event)
{
  m_pressPos = event->localPos().toPoint();
  recordPage();
  m_zoomWindowRect = QRect();
  // Holding the middle button pans whatever tool is chosen; m_mode stays as it was and comes back
  // on release.
  if ((event->buttons() & Qt::MiddleButton) && m_activeMode != kPan)
    setActiveMode(kPan);
  if (m_activeMode == kZoom)
    drawSmoothPixmap();
  update();
}

void CJxPlotPreviewScrollArea::mouseMoveEvent(QMouseEvent* event)
{
  update();
  const QPoint at = event->localPos().toPoint();
  switch (m_activeMode) {
  case kZoomWindow:
    if (event->buttons() & Qt::LeftButton)
      m_zoomWindowRect = QRect(m_pressPos, at);
    break;
  case kZoom:
    if ((event->buttons() & Qt::LeftButton) && height() > 0) {
      // Dragging up enlarges and dragging down shrinks, measured against the view's height: in a
      // view 600 high, 300 pixels up give 1.5 and 300 down give 0.5. The page's centre at the
      // press stays in place.
      const double f = double(m_pressPos.y() - at.y()) / height() + 1;
      const QRect& r = m_pageRectAtPress;
      zoomGeom(f, QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2), false);
      widgetChanged();
    }
    break;
  case kPan:
    if (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) {
      m_page->move(m_pagePosAtPress + (at - m_pressPos));
      widgetChanged();
    }
    break;
  }
}

// Scales the recorded page rectangle about the point c by multiplying each edge's distance from c
// by f. With the left edge at 100, c at 200 and f = 1.5, the new left edge is 200 - 150 = 50. The
// point c itself stays where it is on the screen.
void CJxPlotPreviewScrollArea::zoomGeom(double f, QPoint c, bool)
{
  const QRect& r = m_pageRectAtPress;
  const int left = c.x() - roundHalfUp((c.x() - r.left()) * f);
  const int top = c.y() - roundHalfUp((c.y() - r.top()) * f);
  const int right = c.x() + roundHalfUp((r.right() - c.x()) * f);
  const int bottom = c.y() + roundHalfUp((r.bottom() - c.y()) * f);
  m_page->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void CJxPlotPreviewScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
  // On a release, buttons() holds the buttons still down, so this runs once the left one is up.
  // Letting go of the middle button during a left drag applies nothing.
  if (!(event->buttons() & Qt::LeftButton)) {
    // A drag to the left or upwards gives a negative size, which is turned round here. A click
    // without a move leaves the rectangle null and zooms nothing.
    m_zoomWindowRect = m_zoomWindowRect.normalized();
    if (!m_zoomWindowRect.isNull() && m_zoomWindowRect.width() > 0 && m_zoomWindowRect.height() > 0) {
      const int W = width(), H = height();
      // The smaller ratio lets the whole selection fit: 200 by 100 in a view of 1000 by 600 gives
      // min(5, 6) = 5.
      const double s = std::min(double(W) / m_zoomWindowRect.width(), double(H) / m_zoomWindowRect.height());
      const QPoint centre((m_zoomWindowRect.left() + m_zoomWindowRect.right()) / 2,
                          (m_zoomWindowRect.top() + m_zoomWindowRect.bottom()) / 2);
      const QPoint onPage = m_page->mapFromParent(centre);
      // The selection's centre is kept as a fraction of the page, which survives the resize. With
      // a page 400 wide and the centre at 100, rx is 0.25; scaled by 5 the page is 2000 wide and
      // moves to 500 - 500 = 0, which puts that point in the middle of a view 1000 wide.
      const double rx = m_page->width() ? double(onPage.x()) / m_page->width() : 0.5;
      const double ry = m_page->height() ? double(onPage.y()) / m_page->height() : 0.5;
      m_page->setGeometry(0, 0, roundHalfUp(s * m_page->width()), roundHalfUp(s * m_page->height()));
      m_page->move(int(0.5 * W) - roundHalfUp(rx * m_page->width()), int(0.5 * H) - roundHalfUp(ry * m_page->height()));
      widgetChanged();
      // A window zoom is good for one selection, then the zoom tool takes over. The signal
      // triggers the dialog's zoom action, so the toolbar's checked button changes too.
      m_mode = kZoom;
      emit zoomWindowFinished();
      update();
    }
    drawSmoothPixmap();
  }
  m_zoomWindowRect = QRect();
  // Ends a pan made with the middle button by returning to the chosen tool.
  setActiveMode(m_mode);
}

void CJxPlotPreviewScrollArea::wheelEvent(QWheelEvent* event)
{
  update();
  // There is no press before a wheel turn, so the snapshot zoomGeom works from is taken here.
  recordPage();
  if (m_activeMode != kZoom)
    return;
  int d = event->angleDelta().y();
  if (JxCommandVariables::GetInt(L"ZOOMWHEEL", 0) == 1)
    d = -d;
  d = CJxMouseWheelAccumulator::getAccumulatedDelta(d, nullptr);
  // With ZOOMFACTOR at 60, g is 0.9: one step of 120 up enlarges by 1 / 0.9, one step down shrinks
  // by 0.9, so the two cancel out. A delta of -300 makes two steps, e = 0.81, and leaves -60,
  // which is handed to the accumulator below.
  const double g = 1 - JxCommandVariables::GetInt(L"ZOOMFACTOR", 60) / 600.0;
  double e = 1;
  while (std::abs(d) >= 120) {
    if (d > 0) {
      e /= g;
      d -= 120;
    } else {
      e *= g;
      d += 120;
    }
  }
  CJxMouseWheelAccumulator::setAccumulatedDelta(d, nullptr);
  // The zoom is about the pointer, so the spot under the mouse stays under it.
  zoomGeom(e, event->posF().toPoint(), false);
  widgetChanged();
}

void CJxPlotPreviewScrollArea::widgetChanged()
{
  // With signals on, setting the range or value would call the slider slots, which would move the
  // page in the middle of this update.
  const bool vBlocked = m_vScrollBar->blockSignals(true), hBlocked = m_hScrollBar->blockSignals(true);
  // A bar's value is the page's own coordinate in the view. A page that fits disables its bar.
  // Otherwise the range is widened to take in the present place: with room 600, size 900 and at
  // -100 it is -301 to 1, while at -400 it starts at -400, since setValue would otherwise clamp
  // the value and no longer match the page.
  auto follow = [](QScrollBar* bar, int at, int size, int room) {
    if (at >= 0 && at + size <= room) {
      bar->setEnabled(false);
    } else {
      bar->setEnabled(true);
      if (at >= 0)
        bar->setRange(room - size - 1, at);
      else
        bar->setRange(std::min(room - size - 1, at), 1);
      bar->setValue(at);
    }
  };
  follow(m_vScrollBar, m_page->y(), m_page->height(), height());
  follow(m_hScrollBar, m_page->x(), m_page->width(), width());
  m_vScrollBar->blockSignals(vBlocked);
  m_hScrollBar->blockSignals(hBlocked);
  drawSmoothPixmap();
}

// The value is the page's new top edge. The size does not change, so neither the range nor the
// picture needs a new computation.
void CJxPlotPreviewScrollArea::onVSliderChanged(int v)
{
  if (!m_vScrollBar->isEnabled())
    return;
  m_page->move(m_page->x(), v);
  update();
}

void CJxPlotPreviewScrollArea::onHSliderChanged(int v)
{
  if (!m_hScrollBar->isEnabled())
    return;
  m_page->move(v, m_page->y());
  update();
}

void CJxPlotPreviewScrollArea::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect page = m_page->geometry();
  if (m_page->pixmap() && !m_page->pixmap()->isNull())
    painter.drawPixmap(page, *m_page->pixmap());
  painter.setPen(QPen(Qt::black, 1));
  // A one pixel pen draws the right and bottom lines one past the rectangle, so this outline lies
  // just outside the page on all four sides.
  painter.drawRect(QRect(page.topLeft() - QPoint(1, 1), page.bottomRight()));
  if (m_activeMode == kZoomWindow) {
    const QPoint at = mapFromGlobal(QCursor::pos());
    painter.drawRect(QRect(at + QPoint(20, 20), at + QPoint(35, 30)));
    if (!m_zoomWindowRect.isNull())
      painter.drawRect(m_zoomWindowRect);
  }
  // Two black strips, shifted by 10 pixels, form the page's shadow at the bottom and on the right.
  painter.fillRect(QRect(page.left() + 10, page.bottom() + 1, page.width(), 10), Qt::black);
  painter.fillRect(QRect(page.right() + 1, page.top() + 10, 10, page.height()), Qt::black);
}

// --- the dialog ---------------------------------------------------------------

CJxDlgPlotPreview::CJxDlgPlotPreview(CJxPlPreviewEngine* engine, QWidget* parent)
  : CJxDialog(parent, false, Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
    m_engine(engine)
{
  setModal(true);
  auto* grid = new QGridLayout(this);
  setWindowTitle(QCoreApplication::translate("CJxDlgPlotPreview", "Print Preview"));
  setObjectName(QStringLiteral("cjxdlgplotpreview"));
  auto make = [this](const char* icon, const char* text, void (CJxDlgPlotPreview::*slot)()) {
    auto* action = new QAction(QIcon(QString::fromLatin1(icon)), QCoreApplication::translate("CJxDlgPlotPreview", text), this);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  m_printAction = make(":/images/plot/print.png", "&Print", &CJxDlgPlotPreview::print);
  m_panAction = make(":/images/plot/realtime.png", "&Pan", &CJxDlgPlotPreview::pan);
  m_zoomAction = make(":/images/plot/zoom2.png", "&Zoom", &CJxDlgPlotPreview::zoom);
  m_windowAction = make(":/images/plot/ZOOMWIN.png", "Zoom &Window", &CJxDlgPlotPreview::window);
  m_resetAction = make(":/images/plot/zoom3.png", "Zoom &Original", &CJxDlgPlotPreview::reset);
  m_closeAction = make(":/images/shared/cancel.png", "&Close", &CJxDlgPlotPreview::cancel);
  // The action stays hidden without an engine or when the engine allows no plot; the context menu
  // goes by the same visibility.
  m_printAction->setVisible(m_engine && m_engine->isPlotAllowed());
  auto* tools = new QActionGroup(this);
  tools->setExclusive(true);
  for (QAction* a : {m_panAction, m_zoomAction, m_windowAction}) {
    a->setCheckable(true);
    tools->addAction(a);
  }
  // Checking an action does not emit triggered, so the view's mode is set separately once the view
  // exists.
  m_zoomAction->setChecked(true);
  m_toolBar = new QToolBar(this);
  m_toolBar->addAction(m_printAction);
  m_toolBar->addSeparator();
  m_toolBar->addAction(m_panAction);
  m_toolBar->addAction(m_zoomAction);
  m_toolBar->addAction(m_windowAction);
  m_toolBar->addAction(m_resetAction);
  m_toolBar->addSeparator();
  m_toolBar->addAction(m_closeAction);
  m_toolBar->setMovable(true);
  m_toolBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* vertical = new QScrollBar(Qt::Vertical, this);
  auto* horizontal = new QScrollBar(Qt::Horizontal, this);
  // The value is the page's coordinate, which is highest when the start of the page is in view.
  // Inverted, the bars show that end at the top and on the left, as users expect.
  vertical->setInvertedAppearance(true);
  horizontal->setInvertedAppearance(true);
  m_previewArea = new CJxPlotPreviewScrollArea(m_engine, vertical, horizontal, this);
  connect(m_previewArea, &CJxPlotPreviewScrollArea::zoomWindowFinished, m_zoomAction, &QAction::trigger);
  m_previewArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_previewArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_previewArea->setBackgroundRole(QPalette::Dark);
  m_previewArea->setAutoFillBackground(true);
  m_previewArea->setMode(CJxPlotPreviewScrollArea::kZoom);
  grid->setContentsMargins(1, 1, 1, 1);
  grid->setSpacing(0);
  grid->addWidget(m_toolBar, 0, 0);
  grid->addWidget(m_previewArea, 1, 0);
  grid->addWidget(vertical, 1, 1);
  grid->addWidget(horizontal, 2, 0);
}

void CJxDlgPlotPreview::reset() { m_previewArea->reset(); }
void CJxDlgPlotPreview::print() { done(1); }
void CJxDlgPlotPreview::pan() { m_previewArea->setMode(CJxPlotPreviewScrollArea::kPan); }
void CJxDlgPlotPreview::zoom() { m_previewArea->setMode(CJxPlotPreviewScrollArea::kZoom); }
void CJxDlgPlotPreview::window() { m_previewArea->setMode(CJxPlotPreviewScrollArea::kZoomWindow); }
void CJxDlgPlotPreview::cancel() { done(2); }

int CJxDlgPlotPreview::exec()
{
  const CJxString group(QStringLiteral("dialog_data/") + objectName());
  CJxSettingsImpl* settings = GetSettingsImpl();
  // The window is placed only when the flag is clear. A result of -1 returns before the flag is
  // cleared or the geometry saved, so the next call then skips the placing.
  if (!m_restoringGeometry && !objectName().isEmpty()) {
    m_restoringGeometry = true;
    const QByteArray bytes = settings ? settings->Read<QByteArray>(group, CJxString(L"geometry")) : QByteArray();
    const QRect screen = QApplication::desktop()->screenGeometry(-1);
    if (!bytes.isEmpty()) {
      move(0, 0);
      restoreGeometry(bytes);
      resize(screen.size());
      show();
    } else {
      const int w = screen.width(), h = screen.height();
      setGeometry(w / 2 - 400, h / 2 - 300, 800, 600);
      resize(w, h);
      showMaximized();
    }
    // The page is fitted after the window has its size, since reset works from the view's present
    // width and height.
    m_previewArea->reset();
  }
  const int result = CJxDialog::exec();
  if (result == -1)
    return -1;
  m_restoringGeometry = false;
  // A maximised window's saved geometry holds the place it had before it
  // was maximised: the place it was left at is kept instead, for the next
  // preview to open there.
  if (isMaximized()) {
    // Read before the state changes, because leaving the maximised state can itself change the
    // geometry.
    const QRect left = geometry();
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(left);
  }
  if (!objectName().isEmpty() && settings)
    settings->Write<QByteArray>(CJxString(CJxDialog::GetGroupName() + objectName()), CJxString(L"geometry"),
                                saveGeometry());
  return result;
}

// Each resize fits the page anew, so the user's zoom and pan are lost.
void CJxDlgPlotPreview::resizeEvent(QResizeEvent* event)
{
  CJxDialog::resizeEvent(event);
  m_previewArea->reset();
}

void CJxDlgPlotPreview::contextMenuEvent(QContextMenuEvent*)
{
  auto* menu = new CJxMenu(QStringLiteral("PlotPreviewMenu"), mainWidget());
  // popup returns at once, so the menu has to delete itself on closing. The actions belong to the
  // dialog and outlive it; sharing them keeps the checked tool the same in menu and toolbar.
  menu->setAttribute(Qt::WA_DeleteOnClose, true);
  for (QAction* a : {m_printAction, m_panAction, m_zoomAction, m_windowAction, m_resetAction, m_closeAction})
    if (a->isVisible())
      menu->addAction(a);
  menu->popup(QCursor::pos());
}
