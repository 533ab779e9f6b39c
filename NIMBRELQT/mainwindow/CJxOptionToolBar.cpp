#include "CJxOptionToolBar.h"
#include "CJxSystemFilesImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxProfileImpl.h"
#include <CJxHelp.h>
#include "CJxUIImpl.h"
#include "CJxDockWidgetImpl.h"
#include "JxImageFile.h"
#include <CJxDockWidget.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {
const int kUnlimited = 16777215;
} // namespace

CJxOptionToolBar::CJxOptionToolBar(QWidget* parent) : QToolBar(parent), m_keywordBar(new QToolBar(this))
{
  setObjectName(QStringLiteral("OptionToolBarWidget"));
  m_keywordBar->setObjectName(QStringLiteral("OptionKeywords"));
  m_keywordBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  addWidget(m_keywordBar);
  QIcon helpIcon = JxImageFile::Icon(QStringLiteral(":/images/small_icons/command/help.png"));
  // Without the resource file's picture the style's own help sign shows.
  if (helpIcon.pixmap(16, 16).isNull())
    helpIcon = style()->standardIcon(QStyle::SP_DialogHelpButton);
  m_help = new QAction(helpIcon, tr("Help"), this);
  addAction(m_help);
  connect(m_help, &QAction::triggered, this, &CJxOptionToolBar::OnHelpClicked);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_keywordBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  setIconSize(QSize(16, 16));
}

CJxOptionToolBar::~CJxOptionToolBar() { clearKeywords(); }

namespace {
// A palette's limits go through its dock's own record of them: every show
// of a dock gives each dock its recorded limits back (the release after a
// layout change), which would otherwise undo limits set on the widget alone.
void setDockMaximum(QWidget* dock, const QSize& maximum)
{
  if (CJxDockWidgetImpl* record = CJxDockWidgetImpl::FromWidget(dock))
    record->SetMaximumSize(maximum.width(), maximum.height());
  else
    dock->setMaximumSize(maximum);
}
void setDockLimits(QWidget* dock, const QSize& minimum, const QSize& maximum)
{
  if (CJxDockWidgetImpl* record = CJxDockWidgetImpl::FromWidget(dock))
    record->SetMinimumSize(minimum.width(), minimum.height());
  else
    dock->setMinimumSize(minimum);
  setDockMaximum(dock, maximum);
}
} // namespace

QWidget* CJxOptionToolBar::dockWidget() const { return m_dock ? m_dock->GetQWidget() : nullptr; }

void CJxOptionToolBar::SetDockWidget(CJxDockWidget* dock)
{
  if (!dock)
    return;
  m_dock = dock;
  m_detached = false;
  QWidget* widget = dock->GetQWidget();
  if (!widget)
    return;
  setDockMaximum(widget, QSize(kUnlimited, widget->isWindow() ? 30 : kUnlimited));
  if (auto* qdock = qobject_cast<QDockWidget*>(widget)) {
    connect(qdock, &QDockWidget::topLevelChanged, this, &CJxOptionToolBar::OnTopLevelChanged);
    connect(qdock, &QDockWidget::dockLocationChanged, this, &CJxOptionToolBar::OnLocationChanged);
  }
  // The bar is as high as a label or a push button, whichever is higher,
  // each polished by the style as it would be shown.
  int barHeight = 0, labelWidth = 0;
  {
    QLabel label(tr("No command options available"));
    QPushButton button(QStringLiteral("Test"));
    label.ensurePolished();
    button.ensurePolished();
    barHeight = std::max(label.sizeHint().height(), button.sizeHint().height());
    labelWidth = label.sizeHint().width();
  }
  m_dockedHeight = 30;
  setMinimumHeight(barHeight);
  setMaximumHeight(barHeight);
  setMovable(false);
  m_emptyLabel = new QLabel(tr("No command options available"), this);
  m_emptyLabel->setObjectName(QStringLiteral("OptionsEmptyLabel"));
  m_emptyLabel->setMinimumWidth(labelWidth);
  m_emptyLabel->setMaximumHeight(barHeight);
  m_emptyLabel->move(m_labelMargin, 0);
}

void CJxOptionToolBar::clearKeywords()
{
  const QList<QAction*> old = m_keywordBar->actions();
  for (QAction* action : old) {
    m_keywordBar->removeAction(action);
    delete action;
  }
}

int CJxOptionToolBar::minimumDockWidth() const
{
  if (m_emptyLabel && !m_emptyLabel->isHidden()) {
    const QList<QAction*> own = actions();
    const int help = own.isEmpty() ? 0 : actionGeometry(own.last()).width();
    return m_emptyLabel->sizeHint().width() + help + 2 * m_labelMargin;
  }
  return sizeHint().width();
}

void CJxOptionToolBar::RequestUpdate()
{
  if (m_updateQueued)
    return;
  m_updateQueued = true;
  QTimer::singleShot(0, this, [this]() {
    m_updateQueued = false;
    Update();
  });
}

void CJxOptionToolBar::Update()
{
  QList<QAction*> keywords;
  if (m_detached) {
    QWidget* window = parentWidget();
    const bool any = CJxUIImpl::AddKeywords(keywords, true) && !keywords.isEmpty();
    if (!window)
      return;
    if (!any) {
      window->hide();
      clearKeywords();
      return;
    }
    window->show();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(kUnlimited, kUnlimited);
    m_keywordBar->setUpdatesEnabled(false);
    setOrientation(Qt::Vertical);
    m_keywordBar->setOrientation(Qt::Vertical);
    m_keywordBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    clearKeywords();
    for (QAction* action : keywords)
      m_keywordBar->addAction(action);
    m_keywordBar->setUpdatesEnabled(true);
    // The window is as large as this toolbar's size hint needs: a floating
    // dock adds its title bar, and a window only as large as the toolbar
    // would fold the last options away behind the toolbar's extension button.
    // The frame keeps the hint it last took from this toolbar until the
    // toolbar says its geometry changed: told now, the window takes the size
    // of the new buttons, not of the prompt before.
    updateGeometry();
    QSize wanted = sizeHint();
    if (QLayout* frame = window->layout()) {
      frame->invalidate();
      wanted = wanted.expandedTo(frame->totalSizeHint());
    }
    window->setMinimumSize(wanted);
    window->setMaximumSize(wanted);
    return;
  }
  // Attached: a hidden bar is brought up to date when it is shown.
  if (!isVisible())
    return;
  clearKeywords();
  if (m_emptyLabel)
    m_emptyLabel->move(m_labelMargin, 0);
  CJxUIImpl::AddKeywords(keywords, true);
  QWidget* dock = dockWidget();
  if (!dock) {
    qDeleteAll(keywords);
    return;
  }
  if (!keywords.isEmpty()) {
    for (QAction* action : keywords)
      m_keywordBar->addAction(action);
    if (m_emptyLabel)
      m_emptyLabel->hide();
  } else if (m_emptyLabel) {
    m_emptyLabel->show();
  }
  dock->setMinimumSize(minimumDockWidth(), m_dockedHeight);
}

void CJxOptionToolBar::showEvent(QShowEvent* event)
{
  QToolBar::showEvent(event);
  if (!m_detached)
    Update();
}

void CJxOptionToolBar::hideEvent(QHideEvent* event) { QToolBar::hideEvent(event); }

void CJxOptionToolBar::OnTopLevelChanged(bool floating)
{
  QWidget* dock = dockWidget();
  if (!dock)
    return;
  setDockLimits(dock, QSize(minimumDockWidth(), m_dockedHeight),
                floating ? QSize(kUnlimited, m_dockedHeight) : QSize(kUnlimited, kUnlimited));
  if (floating && m_emptyLabel)
    m_emptyLabel->move(m_labelMargin, 0);
}

void CJxOptionToolBar::OnLocationChanged(Qt::DockWidgetArea area)
{
  const Qt::Orientation orientation =
      area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? Qt::Vertical : Qt::Horizontal;
  setOrientation(orientation);
  m_keywordBar->setOrientation(orientation);
}

// The options' help topic in the profile's help file; a file that cannot be
// opened is named on the command line.
void CJxOptionToolBar::OnHelpClicked()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  const CJxString file = profile ? profile->GetSystemFiles()->GetHelpFile() : CJxString();
  if (CJxHelp::Help(file, 3082, nullptr))
    return;
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(tr("The help file \"%1\" cannot be opened.").arg(file.toQString())));
}
