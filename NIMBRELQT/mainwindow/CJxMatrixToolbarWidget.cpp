/*
 * Builds a palette entry that holds two rows of buttons for one toolbar item: the full list and
 * the one-per-group list. setToolbarItem() binds the item and has syncToolbar() fill both rows
 * from the item's children; setSmallView() then only chooses which row shows, without rebuilding.
 * The collapsed state changes in showButtons() alone, which also records it on the item. Mouse
 * events that the header lets through reach the entry, where a long enough drag takes the toolbar
 * out of the palette and hands the gesture on to it.
 */
#include "CJxMatrixToolbarWidget.h"
#include "CJxFlowLayout.h"
#include "CJxFlyoutToolButton.h"
#include "CJxMacStyleMatrixToolbar.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxStatusBarImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <CJxMenu.h>
#include <CJxUIToolbarItemCollection.h>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool largeButtons()
{
  // Without a current profile the answer is false, so the small buttons are used.
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile && profile->GetPreferences()->Display()->GetUseLargeToolbarsButtons();
}

// The toolbar widget of an item among the main window's children.
CJxToolBarImpl* toolbarOf(const CJxUIToolbarItem* item)
{
  // A null item fails this cast too, so callers may pass one and get null back. The check for an
  // empty name matters because findChild() takes a null name as a match for any child, which would
  // return some unrelated toolbar.
  auto* impl = dynamic_cast<const CJxUIToolbarItemImpl*>(item);
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!impl || !window || impl->GetObjectName().empty())
    return nullptr;
  return window->findChild<CJxToolBarImpl*>(impl->GetObjectName().toQString());
}

// Deletes the widgets along with their layout items, since a layout item does not own its widget.
// The layout itself stays and can be filled again. Taking index 0 until null comes back avoids
// skipping entries as the rest move up.
void emptyLayout(QLayout* layout)
{
  if (!layout)
    return;
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

// Starts from a default palette and sets only Base, to the window colour of the given one; no
// other role is carried over.
QPalette baseFromWindow(const QPalette& from)
{
  QPalette palette;
  palette.setBrush(QPalette::Base, from.brush(QPalette::Window).color());
  return palette;
}

} // namespace

// The header

void CJxMatrixToolbarWidgetHeader::mousePressEvent(QMouseEvent* event)
{
  // The position is kept in the parent's coordinates, the same ones the release is compared in.
  // The base handler leaves the event ignored, so it travels up to the entry, which can then start
  // a drag from the header.
  if (event->button() == Qt::LeftButton && parentWidget())
    m_pressPos = parentWidget()->mapFromGlobal(event->globalPos());
  QFrame::mousePressEvent(event);
}

void CJxMatrixToolbarWidgetHeader::mouseReleaseEvent(QMouseEvent* event)
{
  // The match must be exact: a release even one pixel away toggles nothing, which keeps a drag
  // from also collapsing the entry.
  if (parentWidget() && parentWidget()->mapFromGlobal(event->globalPos()) == m_pressPos)
    emit signal_HeaderPressed();
  QFrame::mouseReleaseEvent(event);
}

// The form

void Ui_CJxMatrixToolbarWidget::setupUi(QWidget* entry)
{
  if (entry->objectName().isEmpty())
    entry->setObjectName(QStringLiteral("CJxMatrixToolbarWidget"));
  entry->resize(161, 132);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHorizontalStretch(0);
  policy.setVerticalStretch(0);
  policy.setHeightForWidth(entry->sizePolicy().hasHeightForWidth());
  entry->setSizePolicy(policy);
  entry->setAutoFillBackground(true);

  verticalLayout = new QVBoxLayout(entry);
  verticalLayout->setSpacing(0);
  verticalLayout->setContentsMargins(0, 0, 0, 0);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

  frame = new QFrame(entry);
  frame->setObjectName(QStringLiteral("frame"));
  frame->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum));
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Plain);
  horizontalLayout_2 = new QHBoxLayout(frame);
  horizontalLayout_2->setSpacing(6);
  horizontalLayout_2->setContentsMargins(1, 0, 1, 0);
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));

  // The name and the spacer sit in their own clickable frame, apart from the arrow button, so that
  // a click on the arrow does not reach the header and toggle twice.
  textFrame = new CJxMatrixToolbarWidgetHeader(frame);
  textFrame->setObjectName(QStringLiteral("textFrame"));
  textFrame->setFrameShape(QFrame::NoFrame);
  textFrame->setFrameShadow(QFrame::Raised);
  horizontalLayout = new QHBoxLayout(textFrame);
  horizontalLayout->setSpacing(6);
  horizontalLayout->setContentsMargins(0, 0, 0, 0);
  horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
  name = new QLabel(textFrame);
  name->setObjectName(QStringLiteral("name"));
  QFont bold = name->font();
  bold.setWeight(75);
  name->setFont(bold);
  horizontalLayout->addWidget(name);
  horizontalSpacer = new QSpacerItem(27, 18, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout->addItem(horizontalSpacer);
  horizontalLayout_2->addWidget(textFrame);

  toolButton = new QToolButton(frame);
  toolButton->setObjectName(QStringLiteral("toolButton"));
  toolButton->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
  toolButton->setMaximumSize(QSize(18, 18));
  toolButton->setText(QString());
  toolButton->setAutoRaise(true);
  toolButton->setArrowType(Qt::UpArrow);
  horizontalLayout_2->addWidget(toolButton);
  verticalLayout->addWidget(frame);

  // Both button rows are created here without a layout; the entry's constructor gives them their
  // flow layouts, and the other methods count on these being there.
  buttonWidget = new QWidget(entry);
  buttonWidget->setObjectName(QStringLiteral("buttonWidget"));
  buttonWidget->setSizePolicy(policy);
  verticalLayout->addWidget(buttonWidget);

  separator = new QWidget(entry);
  separator->setObjectName(QStringLiteral("separator"));
  gridLayout = new QGridLayout(separator);
  gridLayout->setSpacing(0);
  gridLayout->setContentsMargins(1, 0, 1, 0);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  frame_2 = new QFrame(separator);
  frame_2->setObjectName(QStringLiteral("frame_2"));
  frame_2->setEnabled(false);
  frame_2->setFrameShape(QFrame::HLine);
  frame_2->setFrameShadow(QFrame::Raised);
  frame_2->setLineWidth(1);
  gridLayout->addWidget(frame_2, 0, 0, 1, 1);
  verticalLayout->addWidget(separator);

  groupButtonWidget = new QWidget(entry);
  groupButtonWidget->setObjectName(QStringLiteral("groupButtonWidget"));
  groupButtonWidget->setSizePolicy(policy);
  verticalLayout->addWidget(groupButtonWidget);

  retranslateUi(entry);
}

void Ui_CJxMatrixToolbarWidget::retranslateUi(QWidget* entry)
{
  entry->setWindowTitle(QApplication::translate("CJxMatrixToolbarWidget", "CJxMatrixToolbarTreeWidget"));
  name->setText(QApplication::translate("CJxMatrixToolbarWidget", "TextLabel"));
}

// The entry

CJxMatrixToolbarWidget::CJxMatrixToolbarWidget(bool wrapped, QWidget* parent)
  : QWidget(parent), m_ui(new Ui_CJxMatrixToolbarWidget), m_wrapped(wrapped)
{
  m_ui->setupUi(this);
  m_separatorMargin = 1;
  // Needs the separator made by setupUi() and must come before the group layout that uses it. With
  // a separator hint of 4 and a margin of 1 the spacing is 4 + 2 * 1 = 6, and getSeparatorHeight()
  // takes the margins off again to return 4.
  m_groupRowSpacing = m_ui->separator->sizeHint().height() + 2 * m_separatorMargin;
  new CJxFlowLayout(m_ui->buttonWidget, 1, 1, 1, -1);
  new CJxFlowLayout(m_ui->groupButtonWidget, 1, 1, m_groupRowSpacing, -1);
  setSmallView(false);
  // Reverses the background fill that setupUi() turned on.
  setAutoFillBackground(false);
  // m_expanded starts as false, so this first toggle leaves a new entry expanded. No item is bound
  // yet, so nothing is recorded.
  toggleToolbar();
  connect(m_ui->toolButton, &QToolButton::clicked, this, &CJxMatrixToolbarWidget::toggleToolbar);
  connect(m_ui->textFrame, &CJxMatrixToolbarWidgetHeader::signal_HeaderPressed, this,
          &CJxMatrixToolbarWidget::toggleToolbar);
  auto* arrowStyle = new CJxMacStyleMatrixToolbar;
  // setStyle() does not take ownership of a style; the parent makes the style go when the button
  // does.
  arrowStyle->setParent(m_ui->toolButton);
  m_ui->toolButton->setStyle(arrowStyle);
}

// The form holds only pointers. The widgets are children of the entry and are destroyed by QWidget
// after this.
CJxMatrixToolbarWidget::~CJxMatrixToolbarWidget() { delete m_ui; }

QWidget* CJxMatrixToolbarWidget::getGroupButtonWidget() const { return m_ui->groupButtonWidget; }
QWidget* CJxMatrixToolbarWidget::getButtonWidget() const { return m_ui->buttonWidget; }

void CJxMatrixToolbarWidget::setSmallView(bool small)
{
  // The rows are about to be shown or hidden, so sizes cached by their layouts are dropped first.
  m_ui->buttonWidget->layout()->invalidate();
  m_ui->groupButtonWidget->layout()->invalidate();
  if (small) {
    m_ui->frame->hide();
    m_ui->buttonWidget->hide();
    m_ui->separator->setVisible(!m_wrapped);
    m_ui->groupButtonWidget->show();
  } else {
    m_ui->frame->show();
    // Follows the stored state, so an entry collapsed before a spell in the small view comes back
    // collapsed.
    m_ui->buttonWidget->setVisible(m_expanded);
    m_ui->separator->hide();
    m_ui->groupButtonWidget->hide();
  }
}

void CJxMatrixToolbarWidget::showButtons(bool expanded)
{
  m_ui->buttonWidget->setVisible(expanded);
  m_ui->toolButton->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
  m_expanded = expanded;
  if (m_toolbarItem)
    m_toolbarItem->SetExpanded(expanded);
}

void CJxMatrixToolbarWidget::toggleToolbar() { showButtons(!m_expanded); }

void CJxMatrixToolbarWidget::expandToolbar(bool expand)
{
  if (m_expanded != expand)
    showButtons(expand);
}

void CJxMatrixToolbarWidget::setToolbarItem(CJxUIToolbarItem* item)
{
  // Set before the toggle below, because showButtons() writes to the bound item. If the item is
  // collapsed and the entry is new, and so expanded, the toggle sets false and stores the same
  // false back. Wrapped entries skip this and keep their own state. The unique connection keeps a
  // second call with the same item from doubling the slot.
  m_toolbarItem = item;
  if (CJxToolBarImpl* toolbar = toolbarOf(item))
    connect(toolbar, &QToolBar::iconSizeChanged, this, &CJxMatrixToolbarWidget::OnIconSizeChanged,
            Qt::UniqueConnection);
  syncToolbar();
  if (!m_wrapped && item && item->IsExpanded() != m_expanded)
    toggleToolbar();
}

// Rebuilds both rows from scratch, so it may be called again whenever the item's children change.
// For children A, B, separator, C the full row gets A, B, C; the group row gets A with a menu of A
// and B, then C without a menu. With no usable item both rows are left empty.
void CJxMatrixToolbarWidget::syncToolbar()
{
  emptyLayout(m_ui->buttonWidget->layout());
  emptyLayout(m_ui->groupButtonWidget->layout());
  auto* item = dynamic_cast<CJxUIToolbarItemImpl*>(m_toolbarItem);
  if (!item)
    return;
  m_ui->name->setText(item->GetName().toQString());
  setObjectName(item->GetUID().toQString());
  const bool large = largeButtons();
  CJxUIToolbarItemCollection* children = item->GetChildren();
  const unsigned int count = children ? children->GetCount() : 0;
  QToolButton* group = nullptr;
  for (unsigned int i = 0; i < count; ++i) {
    auto* child = dynamic_cast<CJxUIToolbarItemImpl*>(children->GetItem(i));
    if (!child)
      continue;
    if (child->IsSeparator()) {
      // The next button found starts a new group. Several separators in a row have no further
      // effect.
      group = nullptr;
      continue;
    }
    QToolButton* listButton = nullptr;
    QToolButton* candidate = nullptr;
    if (child->GetType() == CJxUI::kToolbarButton) {
      // An action the child already has is reused, so that both rows share one action and its
      // enabled state. One is created only when there is none, and an object that turns out not to
      // be an action is deleted at once.
      QAction* action = child->GetAction(large);
      if (!action)
        if (auto* definition = dynamic_cast<CJxUIItemDefinitionImpl*>(child->GetDefinition())) {
          QObject* made = definition->CreateToolbarAction();
          action = qobject_cast<QAction*>(made);
          // Kept by the item, as the toolbar's own buttons keep theirs.
          if (action)
            child->SetAction(action);
          else
            delete made;
        }
      // Two buttons are needed because a widget can sit in only one layout. They are made without
      // a parent; adding them to a layout gives them one.
      listButton = new QToolButton;
      candidate = new QToolButton;
      if (action) {
        listButton->setDefaultAction(action);
        candidate->setDefaultAction(action);
      }
    } else if (child->GetType() == CJxUI::kToolbarFlyout) {
      listButton = new CJxFlyoutToolButton(child, large, nullptr);
      candidate = new CJxFlyoutToolButton(child, large, nullptr);
    } else {
      continue;
    }
    // The candidate is measured before it has a menu, which is why the group flag is passed to
    // reserve the room.
    AdjustButtonSize(candidate, true);
    AdjustButtonSize(listButton, false);
    m_ui->buttonWidget->layout()->addWidget(listButton);
    if (!group) {
      m_ui->groupButtonWidget->layout()->addWidget(candidate);
      group = candidate;
      auto* next = i + 1 < count ? children->GetItem(i + 1) : nullptr;
      if (next && !next->IsSeparator()) {
        // The menu is a child of its button: changeIcon() finds the button through that parent,
        // and emptyLayout() removes the menu with it.
        auto* menu = new CJxMenu(QString(), candidate);
        candidate->setMenu(menu);
        candidate->setPopupMode(QToolButton::MenuButtonPopup);
        if (candidate->defaultAction())
          menu->addAction(candidate->defaultAction());
        connect(menu, &QMenu::triggered, this, &CJxMatrixToolbarWidget::changeIcon);
      }
      continue;
    }
    // The candidate goes; its action is its item's and stays.
    QAction* action = candidate->defaultAction();
    delete candidate;
    if (!action)
      continue;
    // A group whose first button came without an action takes the first enabled one that follows,
    // so its button is not left blank.
    if (!group->defaultAction() && action->isEnabled())
      group->setDefaultAction(action);
    if (QMenu* menu = group->menu())
      menu->addAction(action);
  }
}

// Makes the group's button show the action last triggered from its menu, so that a plain click
// repeats it. It relies on sender() and does nothing when called directly.
void CJxMatrixToolbarWidget::changeIcon(QAction* action)
{
  auto* menu = qobject_cast<QMenu*>(sender());
  auto* button = menu ? qobject_cast<QToolButton*>(menu->parent()) : nullptr;
  if (button && action && action->isEnabled())
    button->setDefaultAction(action);
}

void CJxMatrixToolbarWidget::AdjustButtonSize(QToolButton* button, bool forGroup)
{
  if (!button)
    return;
  auto* style = new CJxMacStyleMatrixToolbar;
  style->setParent(button);
  button->setStyle(style);
  button->setAutoRaise(true);
  button->setIconSize(CJxUIImpl::GetToolbarIconSize());
  QSize size;
  if (forGroup) {
    // The popup mode is switched only while the hint is taken, as that mode adds the width of the
    // menu arrow, and is then put back.
    const QToolButton::ToolButtonPopupMode mode = button->popupMode();
    button->setPopupMode(QToolButton::MenuButtonPopup);
    size = button->sizeHint();
    button->setPopupMode(mode);
  } else {
    size = button->sizeHint();
  }
  // Equal minimum and maximum sizes keep the layout from stretching or squeezing the button.
  button->setMinimumSize(size);
  button->setMaximumSize(size);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  button->setPalette(baseFromWindow(button->palette()));
}

void CJxMatrixToolbarWidget::OnIconSizeChanged()
{
  const QSize icon = CJxUIImpl::GetToolbarIconSize();
  // One unshown button is measured in both modes, and the two sizes serve the whole entry; only
  // group buttons that have a menu get the wider one.
  QToolButton probe;
  probe.setIconSize(icon);
  const QSize plain = probe.sizeHint();
  probe.setPopupMode(QToolButton::MenuButtonPopup);
  const QSize withMenu = probe.sizeHint();
  auto resizeAll = [&](QLayout* layout, bool groups) {
    for (int i = 0; layout && i < layout->count(); ++i) {
      auto* button = qobject_cast<QToolButton*>(layout->itemAt(i)->widget());
      if (!button)
        continue;
      const QSize size = groups && button->menu() ? withMenu : plain;
      button->setMinimumSize(size);
      button->setMaximumSize(size);
      button->setIconSize(icon);
    }
  };
  resizeAll(m_ui->buttonWidget->layout(), false);
  resizeAll(m_ui->groupButtonWidget->layout(), true);
}

bool CJxMatrixToolbarWidget::event(QEvent* event)
{
  // Sends status tips of the entry's buttons to the application's own status bar; without one the
  // event is marked as ignored.
  if (event->type() == QEvent::StatusTip) {
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    CJxStatusBar* bar = window ? window->GetStatusBar() : nullptr;
    if (bar)
      bar->SetText(CJxString(static_cast<QStatusTipEvent*>(event)->tip()), true);
    else
      event->ignore();
  }
  return QWidget::event(event);
}

void CJxMatrixToolbarWidget::mousePressEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton)
    return;
  // Parent coordinates are used as in the move handler. A null point stands for no drag in
  // progress.
  m_pressPos = parentWidget() ? parentWidget()->mapFromGlobal(event->globalPos()) : event->globalPos();
  event->accept();
}

void CJxMatrixToolbarWidget::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton && !m_pressPos.isNull()) {
    m_pressPos = QPoint();
    event->accept();
  }
}

void CJxMatrixToolbarWidget::mouseMoveEvent(QMouseEvent* event)
{
  if (m_pressPos.isNull())
    return;
  const QPoint p = parentWidget() ? parentWidget()->mapFromGlobal(event->globalPos()) : event->globalPos();
  // With a start distance of 10, a move by (6, 4) adds up to 10 and is still a click, while (6, 5)
  // makes 11 and starts the drag.
  if ((p - m_pressPos).manhattanLength() <= QApplication::startDragDistance())
    return;
  CJxToolBarImpl* toolbar = toolbarOf(m_toolbarItem);
  if (!toolbar)
    return;
  if (toolbar->isMovable()) {
    // Out of the palette the toolbar is an ordinary floating tool window
    // that the window manager moves and focuses like any other.
    toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // With the flags set the toolbar is a window of its own, so move() takes screen coordinates
    // and the global cursor position fits as it is.
    toolbar->setOrientation(Qt::Horizontal);
    toolbar->move(event->globalPos());
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    CJxUIToolbarItem* item = m_toolbarItem;
    if (CJxMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr) {
      // The palette discards this entry: nothing of it is used below.
      m_pressPos = QPoint();
      matrix->RemoveToolbar(item->GetUID());
      matrix->UpdateToolbarsIndices();
    }
    // The toolbar never saw the real press, so it is sent one, followed by a move to the cursor.
    // The point is half the bottom-left corner of its children: for a 200 by 30 area at the origin
    // the corner is (0, 29) and the point (0, 15), on the left edge halfway down.
    const QRect children = toolbar->childrenRect();
    const QPoint local(qRound(children.bottomLeft().x() * 0.5), qRound(children.bottomLeft().y() * 0.5));
    QMouseEvent press(QEvent::MouseButtonPress, local, toolbar->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(toolbar, &press);
    // Worked out after the press, since handling it may have moved the toolbar.
    const QPoint moved = toolbar->mapFromGlobal(event->globalPos());
    QMouseEvent move(QEvent::MouseMove, moved, event->globalPos(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(toolbar, &move);
    event->accept();
    return;
  }
  // A toolbar that may not be moved ends the drag here, so further moves are ignored until the
  // next press.
  m_pressPos = QPoint();
  event->accept();
}
