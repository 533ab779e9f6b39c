/*
 * Builds a Qt dialog from a parsed definition tree and runs it until a status is set. The
 * constructor clones the tree, build walks it and lays out containers, and makeTile creates the
 * widget of each leaf and connects its signals. Those signals meet in Fire, which picks a callback
 * or the built-in action; an action ends the dialog through Finish, and Run then returns the
 * status. Two process-wide sets hold the addresses of existing dialogs and tiles, so a handle can
 * be tested without being followed.
 */
#include "CJxDclDialog.h"
#include "JxDcl.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QTextCodec>
#include <cstdio>
#include <set>

namespace {

// Made on first use. The constructor adds a dialog's address and the destructor takes it out.
std::set<const void*>& liveDialogs()
{
  static std::set<const void*> dialogs;
  return dialogs;
}

// Filled by addTile and emptied by the dialog's destructor, since tiles live as long as their
// dialog.
std::set<const void*>& liveTiles()
{
  static std::set<const void*> tiles;
  return tiles;
}

// Without a QGuiApplication the answer is true before the platform name is asked for.
bool headless()
{
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return true;
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

bool isContainer(const QString& kind)
{
  return kind == "row" || kind == "column" || kind == "boxed_row" || kind == "boxed_column" || kind == "radio_row" ||
         kind == "radio_column" || kind == "boxed_radio_row" || kind == "boxed_radio_column";
}

// An image tile: drawn from its picture with QPainter; an image button
// reports where it was clicked.
class ImageTile : public QWidget {
public:
  // The picture has the widget's size, so drawing coordinates are widget pixels one to one. It
  // starts transparent, which lets the dialog's background show where nothing was drawn.
  ImageTile(CJxDclTile* tile, QSize size) : m_tile(tile)
  {
    setFixedSize(size);
    tile->image = QImage(size, QImage::Format_ARGB32);
    tile->image.fill(Qt::transparent);
    setFocusPolicy(tile->kind() == QLatin1String("image_button") ? Qt::StrongFocus : Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.drawImage(0, 0, m_tile->image);
    if (hasFocus())
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  void mouseReleaseEvent(QMouseEvent* event) override
  {
    // A press that is dragged off the tile and released outside it runs no action. The point is in
    // tile pixels, with 0,0 at the top left.
    if (m_tile->kind() == QLatin1String("image_button") && isEnabled() && rect().contains(event->pos()))
      m_tile->dialog->Fire(m_tile, kDclReasonSelected, event->pos().x(), event->pos().y());
  }
  // Qt sends a second release after the double click, so an image button reports selected,
  // double-clicked and selected again unless an action ends the dialog in between.
  void mouseDoubleClickEvent(QMouseEvent* event) override
  {
    if (m_tile->kind() == QLatin1String("image_button") && isEnabled())
      m_tile->dialog->Fire(m_tile, kDclReasonDoubleClick, event->pos().x(), event->pos().y());
  }

private:
  CJxDclTile* m_tile;
};

// Reads the number as a double and cuts the fraction off, so "12.7" gives 12. A missing attribute
// or text that is no number gives the fallback.
int number(const CJxDclTileDef& def, const char* name, int fallback)
{
  bool ok = false;
  const double v = def.attr(QLatin1String(name)).toDouble(&ok);
  return ok ? int(v) : fallback;
}

} // namespace

// Tiles

QString CJxDclTile::Label() const { return def->attr(QStringLiteral("label")); }

// The widget's class decides how the value is read. An unboxed container has no widget; the casts
// then give null and the code falls through to the radio group or the value attribute.
QString CJxDclTile::Value() const
{
  const QString k = kind();
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    return edit->text();
  if (auto* box = qobject_cast<QCheckBox*>(widget))
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (auto* radio = qobject_cast<QRadioButton*>(widget))
    return radio->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  // A radio row answers the key of its checked button, which makeTile stored as the object name,
  // or an empty text when none is checked.
  if (radios) {
    QAbstractButton* checked = radios->checkedButton();
    return checked ? checked->objectName() : QString();
  }
  // Selected rows are counted from 0 and joined by spaces in ascending order: the first and third
  // rows give "0 2".
  if (auto* lw = qobject_cast<QListWidget*>(widget)) {
    QStringList rows;
    for (int i = 0; i < lw->count(); ++i)
      if (lw->item(i)->isSelected())
        rows << QString::number(i);
    return rows.join(QLatin1Char(' '));
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget))
    return combo->currentIndex() < 0 ? QString() : QString::number(combo->currentIndex());
  if (auto* slider = qobject_cast<QSlider*>(widget))
    return QString::number(slider->value());
  if (auto* label = qobject_cast<QLabel*>(widget))
    return label->text();
  if (auto* button = qobject_cast<QPushButton*>(widget))
    return k == QLatin1String("button") ? def->attr(QStringLiteral("value")) : button->text();
  return def->attr(QStringLiteral("value"));
}

// Setting a value runs no action.
void CJxDclTile::SetValue(const QString& value)
{
  // The blocker accepts a null widget. It matters for sliders and list boxes, whose signals also
  // come from changes made by code; radio buttons in a group are not blocked here, but their
  // actions hang on clicked, which setChecked does not emit.
  const QSignalBlocker block(widget);
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setText(value);
  else if (auto* box = qobject_cast<QCheckBox*>(widget))
    box->setChecked(value.trimmed() == QLatin1String("1"));
  else if (auto* radio = qobject_cast<QRadioButton*>(widget))
    radio->setChecked(value.trimmed() == QLatin1String("1"));
  else if (radios) {
    // A key that matches no button leaves the present choice as it is.
    for (QAbstractButton* b : radios->buttons())
      if (b->objectName() == value)
        b->setChecked(true);
  } else if (auto* lw = qobject_cast<QListWidget*>(widget)) {
    lw->clearSelection();
    // With five rows, "1 x 9 3" selects rows 1 and 3; parts that are no number or out of range are
    // passed over. A single-selection list keeps just the last valid row, because each selection
    // there replaces the one before.
    for (const QString& part : value.split(QLatin1Char(' '), QString::SkipEmptyParts)) {
      bool ok = false;
      const int i = part.toInt(&ok);
      if (ok && i >= 0 && i < lw->count()) {
        lw->item(i)->setSelected(true);
        // The Select flag adds to the selection, so moving the current row does not drop rows
        // chosen earlier in the loop.
        lw->setCurrentRow(i, QItemSelectionModel::Select);
      }
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    bool ok = false;
    const int i = value.trimmed().toInt(&ok);
    // There is no lower bound: -1 is Qt's index for no choice, so it clears the combo box.
    if (ok && i < combo->count())
      combo->setCurrentIndex(i);
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    bool ok = false;
    // Fractions are cut off, and the slider itself holds the number within its range.
    const int v = int(value.trimmed().toDouble(&ok));
    if (ok)
      slider->setValue(v);
  } else if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(value);
  else if (auto* button = qobject_cast<QPushButton*>(widget))
    button->setText(value);
}

// Puts the tile's list into its widget and keeps the choice by row number, not by text. With rows
// 1 and 3 selected and a new list of three entries, row 1 stays selected and 3 is dropped.
void CJxDclTile::ApplyList()
{
  if (auto* lw = qobject_cast<QListWidget*>(widget)) {
    const QString value = Value();
    QSignalBlocker block(lw);
    lw->clear();
    lw->addItems(list);
    // SetValue has a blocker of its own, which restores the blocked state it found, so the signals
    // stay blocked until this function's blocker goes.
    SetValue(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const int index = combo->currentIndex();
    QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(list);
    // When the old index no longer fits, the combo box stays on the first entry, which Qt made
    // current as the empty box was filled.
    if (index >= 0 && index < combo->count())
      combo->setCurrentIndex(index);
  }
}

// The dialog

CJxDclDialog::CJxDclDialog(const CJxDclTileDef& def, const QString& name, void* callback, bool narrowCallback)
  : QDialog(nullptr), m_name(name), m_def(def.clone()), m_callback(callback), m_narrowCallback(narrowCallback)
{
  liveDialogs().insert(this);
  setObjectName(name);
  setWindowTitle(Caption());
  auto* layout = new QVBoxLayout(this);
  // Tiles keep pointers into the tree given here. It has to be the dialog's own clone, so that
  // they stay valid whatever becomes of the caller's definition.
  build(*m_def, layout, nullptr);
  const QString focus = m_def->attr(QStringLiteral("initial_focus"));
  CJxDclTile* first = focus.isEmpty() ? nullptr : Find(focus);
  // An initial_focus that names no tile is treated like a missing one: the first edit box in build
  // order takes the focus.
  if (!first)
    for (const auto& tile : m_tiles)
      if (tile->kind() == QLatin1String("edit_box")) {
        first = tile.get();
        break;
      }
  // The named tile may be an unboxed row, which has no widget to focus.
  if (first && first->widget)
    first->widget->setFocus();
}

// The addresses leave the sets before the members are destroyed, so handles a caller still holds
// are refused from here on.
CJxDclDialog::~CJxDclDialog()
{
  for (const auto& tile : m_tiles)
    liveTiles().erase(tile.get());
  liveDialogs().erase(this);
}

// The address is only looked up, so a pointer to a destroyed dialog may be passed.
bool CJxDclDialog::IsLive(const void* dialog) { return dialog && liveDialogs().count(dialog); }
bool CJxDclDialog::IsLiveTile(const void* tile) { return tile && liveTiles().count(tile); }

// Answers a copy, so the caller may end or destroy dialogs while walking it. The order is by
// address, not by age.
std::vector<CJxDclDialog*> CJxDclDialog::LiveDialogs()
{
  std::vector<CJxDclDialog*> out;
  // The set was filled with CJxDclDialog pointers, so casting back to that very type is exact.
  for (const void* d : liveDialogs())
    out.push_back(static_cast<CJxDclDialog*>(const_cast<void*>(d)));
  return out;
}

QString CJxDclDialog::Caption() const
{
  const QString label = m_def->attr(QStringLiteral("label"));
  return label.isEmpty() ? m_name : label;
}

// Tiles without a key hold an empty one, so an empty key is turned away rather than matched with
// the first of them. Of tiles sharing a key, the first in build order is found.
CJxDclTile* CJxDclDialog::Find(const QString& key) const
{
  if (key.isEmpty())
    return nullptr;
  for (const auto& tile : m_tiles)
    if (tile->key == key)
      return tile.get();
  return nullptr;
}

// The tile is held by unique_ptr so that its address, which serves as handle and is captured by
// the signal lambdas, stays the same when the vector grows. The definition is borrowed and must
// live as long as the tile.
CJxDclTile* CJxDclDialog::addTile(const CJxDclTileDef& def)
{
  auto tile = std::make_unique<CJxDclTile>();
  tile->dialog = this;
  tile->def = &def;
  tile->key = def.attr(QStringLiteral("key"));
  liveTiles().insert(tile.get());
  m_tiles.push_back(std::move(tile));
  return m_tiles.back().get();
}

// Adds the children of def to the layout, calling itself for containers. The definition passed in
// gets no tile here; radioParent is set when def is a radio row or column, for its buttons to
// join.
void CJxDclDialog::build(const CJxDclTileDef& def, QBoxLayout* layout, CJxDclTile* radioParent)
{
  for (const auto& child : def.children) {
    const QString kind = child->kind;
    if (kind == QLatin1String("ok_cancel") || kind == QLatin1String("ok_only")) {
      // The OK row: "accept" as the default button, "cancel" beside it.
      auto row = std::make_unique<CJxDclTileDef>();
      row->kind = QStringLiteral("row");
      row->line = child->line;
      auto ok = std::make_unique<CJxDclTileDef>();
      ok->kind = QStringLiteral("button");
      ok->attrs = {{"key", "accept"}, {"label", QObject::tr("OK")}, {"is_default", "true"}};
      // With no cancel button in the row, this mark lets cancelButton find OK when Escape or the
      // window's close button is used.
      if (kind == QLatin1String("ok_only"))
        ok->attrs["is_cancel"] = QStringLiteral("true");
      row->children.push_back(std::move(ok));
      if (kind == QLatin1String("ok_cancel")) {
        auto cancel = std::make_unique<CJxDclTileDef>();
        cancel->kind = QStringLiteral("button");
        cancel->attrs = {{"key", "cancel"}, {"label", QObject::tr("Cancel")}, {"is_cancel", "true"}};
        row->children.push_back(std::move(cancel));
      }
      auto* rowLayout = new QHBoxLayout;
      // The stretch comes before the buttons and pushes them to the far end of the row.
      rowLayout->addStretch();
      build(*row, rowLayout, nullptr);
      layout->addLayout(rowLayout);
      // The button tiles point at definitions owned by this row, so it must be kept. Moving the
      // pointer leaves those definitions at their addresses.
      m_madeDefs.push_back(std::move(row));
      continue;
    }
    if (kind == QLatin1String("spacer")) {
      layout->addSpacing(8);
      continue;
    }
    if (isContainer(kind)) {
      // The kind's name carries the layout: "boxed_radio_row" is horizontal, boxed and a radio
      // group, "column" is none of these.
      const bool horizontal = kind.contains(QLatin1String("row"));
      const bool boxed = kind.startsWith(QLatin1String("boxed"));
      QBoxLayout* inner = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
      CJxDclTile* tile = addTile(*child);
      if (kind.contains(QLatin1String("radio"))) {
        tile->radios = new QButtonGroup(this);
        tile->radios->setExclusive(true);
        // A click in the group runs two actions: first the radio button's own, connected in
        // makeTile, then this one, whose value is the checked button's key.
        connect(tile->radios, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
                [this, tile](QAbstractButton*) { Fire(tile, kDclReasonSelected); });
      }
      if (boxed) {
        auto* box = new QGroupBox(child->attr(QStringLiteral("label")));
        box->setLayout(inner);
        tile->widget = box;
        layout->addWidget(box);
      } else {
        tile->widget = nullptr;
        layout->addLayout(inner);
      }
      // Only direct children join the group; a plain row nested in a radio column passes null on
      // to its buttons.
      build(*child, inner, tile->radios ? tile : nullptr);
      // The buttons must exist by now, because SetValue looks for one by name. The row's value
      // therefore overrides a button's own value of "1".
      if (tile->radios && !child->attr(QStringLiteral("value")).isEmpty())
        tile->SetValue(child->attr(QStringLiteral("value")));
      continue;
    }
    QWidget* widget = makeTile(*child, radioParent);
    // A kind that has no widget, such as a dialog nested in another, is left out of the layout.
    if (!widget)
      continue;
    const QString label = child->attr(QStringLiteral("label"));
    if ((kind == QLatin1String("edit_box") || kind == QLatin1String("popup_list") || kind == QLatin1String("slider") ||
         kind == QLatin1String("list_box")) &&
        !label.isEmpty()) {
      // These widgets cannot show a label themselves, so one is placed above a list box or to the
      // left of the others. As its buddy, the widget gets the focus when the label's shortcut key
      // is pressed.
      auto* pair = new QBoxLayout(kind == QLatin1String("list_box") ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
      auto* caption = new QLabel(label);
      caption->setBuddy(widget);
      pair->addWidget(caption);
      pair->addWidget(widget, 1);
      layout->addLayout(pair);
    } else {
      layout->addWidget(widget);
    }
  }
}

// Registers the tile first, so that the signal lambdas can capture it, then makes the widget for
// its kind and applies the shared attributes. The widget has no parent yet: the layout that build
// puts it in gives it one.
QWidget* CJxDclDialog::makeTile(const CJxDclTileDef& def, CJxDclTile* radioParent)
{
  CJxDclTile* tile = addTile(def);
  const QString kind = def.kind;
  const QString label = def.attr(QStringLiteral("label"));
  const QString value = def.attr(QStringLiteral("value"));
  const QFontMetrics metrics(font());
  // Sizes in dialog files count characters and lines: with an average character of 7 pixels, a
  // width of 20 becomes 140 pixels.
  const int charWidth = qMax(1, metrics.averageCharWidth());
  const int lineHeight = qMax(1, metrics.height());
  QWidget* widget = nullptr;
  if (kind == QLatin1String("text") || kind == QLatin1String("errtile")) {
    if (kind == QLatin1String("errtile") && tile->key.isEmpty())
      tile->key = QStringLiteral("error");
    widget = new QLabel(value.isEmpty() ? label : value);
  } else if (kind == QLatin1String("button")) {
    auto* button = new QPushButton(label);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press the
    // focused button instead of the one marked is_default.
    button->setAutoDefault(false);
    button->setDefault(def.flag(QStringLiteral("is_default")));
    connect(button, &QPushButton::clicked, this, [this, tile] { Fire(tile, kDclReasonSelected); });
    widget = button;
  } else if (kind == QLatin1String("edit_box")) {
    auto* edit = new QLineEdit(value);
    const int limit = number(def, "edit_limit", 0);
    // Setting the limit also shortens an initial value that is longer.
    if (limit > 0)
      edit->setMaxLength(limit);
    const int width = number(def, "edit_width", 0);
    if (width > 0)
      edit->setMinimumWidth(width * charWidth);
    // Emitted for the user's edits but not for setText, so a callback may set the tile's value
    // without running itself again.
    connect(edit, &QLineEdit::textEdited, this, [this, tile] { Fire(tile, kDclReasonEdited); });
    connect(edit, &QLineEdit::returnPressed, this, [this, tile] { Fire(tile, kDclReasonSelected); });
    widget = edit;
  } else if (kind == QLatin1String("toggle")) {
    auto* box = new QCheckBox(label);
    box->setChecked(value.trimmed() == QLatin1String("1"));
    connect(box, &QCheckBox::clicked, this, [this, tile] { Fire(tile, kDclReasonSelected); });
    widget = box;
  } else if (kind == QLatin1String("radio_button")) {
    auto* radio = new QRadioButton(label);
    radio->setObjectName(tile->key);
    // Joining the group comes before the checking below, so the group's exclusive rule applies: if
    // two buttons have the value "1", the later one stays checked.
    if (radioParent)
      radioParent->radios->addButton(radio);
    radio->setChecked(value.trimmed() == QLatin1String("1"));
    connect(radio, &QRadioButton::clicked, this, [this, tile] { Fire(tile, kDclReasonSelected); });
    widget = radio;
  } else if (kind == QLatin1String("list_box")) {
    auto* lw = new QListWidget;
    lw->setSelectionMode(def.flag(QStringLiteral("multiple_select")) ? QAbstractItemView::MultiSelection
                                                                     : QAbstractItemView::SingleSelection);
    // Entries are separated by line breaks, which a dialog file writes as \n inside the quoted
    // text. Empty entries are dropped and take no row number.
    tile->list = def.attr(QStringLiteral("list")).split(QLatin1Char('\n'), QString::SkipEmptyParts);
    lw->addItems(tile->list);
    connect(lw, &QListWidget::itemSelectionChanged, this, [this, tile] { Fire(tile, kDclReasonSelected); });
    connect(lw, &QListWidget::itemDoubleClicked, this, [this, tile] { Fire(tile, kDclReasonDoubleClick); });
    widget = lw;
  } else if (kind == QLatin1String("popup_list")) {
    auto* combo = new QComboBox;
    tile->list = def.attr(QStringLiteral("list")).split(QLatin1Char('\n'), QString::SkipEmptyParts);
    combo->addItems(tile->list);
    // Emitted when the user picks an entry, even the current one again, and not when code sets the
    // index.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, tile] { Fire(tile, kDclReasonSelected); });
    widget = combo;
  } else if (kind == QLatin1String("slider")) {
    auto* slider = new QSlider(def.attr(QStringLiteral("layout")) == QLatin1String("vertical") ? Qt::Vertical
                                                                                                : Qt::Horizontal);
    // The range must be set before the value, which is held within it: with 5 to 50, a value of 80
    // starts at 50. The signals are connected afterwards, so the starting value runs no action.
    slider->setRange(number(def, "min_value", 0), number(def, "max_value", 10000));
    slider->setSingleStep(qMax(1, number(def, "small_increment", 1)));
    slider->setPageStep(qMax(1, number(def, "big_increment", 10)));
    slider->setValue(number(def, "value", slider->minimum()));
    connect(slider, &QSlider::sliderMoved, this, [this, tile] { Fire(tile, kDclReasonDragged); });
    // During a drag the value changes as well. Those changes are left to the dragged action above;
    // a change by key, with the handle not held, runs the selected one.
    connect(slider, &QSlider::valueChanged, this, [this, tile, slider] {
      if (!slider->isSliderDown())
        Fire(tile, kDclReasonSelected);
    });
    widget = slider;
  } else if (kind == QLatin1String("image") || kind == QLatin1String("image_button")) {
    const QSize size(qMax(1, number(def, "width", 10)) * charWidth, qMax(1, number(def, "height", 3)) * lineHeight);
    widget = new ImageTile(tile, size);
  }
  if (!widget)
    return nullptr;
  if (!tile->key.isEmpty() && widget->objectName().isEmpty())
    widget->setObjectName(tile->key);
  widget->setAccessibleName(tile->key);
  if (kind != QLatin1String("image") && kind != QLatin1String("image_button")) {
    // A minimum, so the layout may still widen the tile. For an edit box it replaces the minimum
    // that edit_width set.
    const int width = number(def, "width", 0);
    if (width > 0)
      widget->setMinimumWidth(width * charWidth);
    const int height = number(def, "height", 0);
    if (height > 0 && kind == QLatin1String("list_box"))
      widget->setMinimumHeight(height * lineHeight);
  }
  // Only the word "false", in any case, disables the tile; a missing attribute leaves it enabled.
  if (def.attr(QStringLiteral("is_enabled")).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
    widget->setEnabled(false);
  tile->widget = widget;
  return widget;
}

// The first tile marked is_default wins over one with the key "accept"; null when there is
// neither.
CJxDclTile* CJxDclDialog::defaultButton() const
{
  for (const auto& tile : m_tiles)
    if (tile->def->flag(QStringLiteral("is_default")))
      return tile.get();
  return Find(QStringLiteral("accept"));
}

CJxDclTile* CJxDclDialog::cancelButton() const
{
  for (const auto& tile : m_tiles)
    if (tile->def->flag(QStringLiteral("is_cancel")))
      return tile.get();
  return Find(QStringLiteral("cancel"));
}

void CJxDclDialog::Fire(CJxDclTile* tile, int reason, int x, int y)
{
  // Once the dialog has ended, signals that still arrive run nothing.
  if (m_done || !tile)
    return;
  // The callback and its narrow flag must come from the same place, because the flag decides which
  // packet type the untyped pointer is called with.
  void* callback = tile->callback ? tile->callback : m_callback;
  const bool narrow = tile->callback ? tile->narrowCallback : m_narrowCallback;
  // Without a callback just the cancel and accept tiles do something; other tiles are ignored.
  if (!callback) {
    if (tile->def->flag(QStringLiteral("is_cancel")) || tile->key == QLatin1String("cancel"))
      Finish(0);
    else if (tile->key == QLatin1String("accept"))
      Finish(1);
    return;
  }
  const QString value = tile->Value();
  if (narrow) {
    // The packet points into this local, which has to last until the callback returns. The same
    // holds for the wide text below.
    const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(value);
    dcl_callback_packetA packet{reinterpret_cast<_dcl_hdlg*>(this), reinterpret_cast<_dcl_htile*>(tile),
                                bytes.constData(), tile->clientData, reason, x, y};
    reinterpret_cast<dcl_callbackA>(callback)(&packet);
  } else {
    const std::wstring text = value.toStdWString();
    dcl_callback_packetW packet{reinterpret_cast<_dcl_hdlg*>(this), reinterpret_cast<_dcl_htile*>(tile),
                                text.c_str(), tile->clientData, reason, x, y};
    reinterpret_cast<dcl_callbackW>(callback)(&packet);
  }
}

// The first status stands: after Finish(1) a later Finish(0) changes nothing. Qt is told only
// accepted or rejected, while the exact number stays in m_status for Run to return. Before Run
// there is no event loop to leave, so the status is just recorded.
void CJxDclDialog::Finish(int status)
{
  if (m_done)
    return;
  m_done = true;
  m_status = status;
  if (m_running)
    QDialog::done(status == 0 ? QDialog::Rejected : QDialog::Accepted);
}

int CJxDclDialog::Run()
{
  // Set before any action can run, so that Finish called from a callback also ends the event loop
  // of exec.
  m_running = true;
  if (headless() && !m_done) {
    if (CJxDclTile* button = defaultButton()) {
      QString label = button->Label();
      // Takes out the shortcut mark, so "&OK" is printed as "OK".
      label.remove(QLatin1Char('&'));
      std::fprintf(stderr, "[%s] %s\n", Caption().toLocal8Bit().constData(), label.toLocal8Bit().constData());
      std::fflush(stderr);
      Fire(button, kDclReasonSelected);
    }
  } else if (!m_done) {
    exec();
  }
  m_running = false;
  // Reached when the headless action left the dialog open or there was no button to press.
  if (!m_done) {
    m_done = true;
    m_status = 0;
  }
  return m_status;
}

// Escape and the window's close button press the cancel button; a dialog
// its action leaves open ends as cancelled.
void CJxDclDialog::reject()
{
  // Fire ignores a null button, so a dialog without one goes straight to Finish(0). If the action
  // ends the dialog with status 3, the second test keeps that status.
  if (!m_done)
    Fire(cancelButton(), kDclReasonSelected);
  if (!m_done)
    Finish(0);
}

void CJxDclDialog::closeEvent(QCloseEvent* event)
{
  // Qt must not close the window on its own; reject runs the cancel action first, and Finish then
  // hides the dialog.
  event->ignore();
  reject();
}
