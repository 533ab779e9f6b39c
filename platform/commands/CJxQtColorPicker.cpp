/*
 * Builds a colour dialog around one text, m_color, shown in an edit field with a swatch beside it.
 * Clicked choices go through choose and preset ones through setColor; both end in showCurrent,
 * which writes the field and the swatch. Typed text goes through normalise, which decides what
 * counts as a colour here and brings it to one spelling. getColor reads the field and not m_color,
 * so OK writes the normalised text back into the field before it closes the dialog.
 */
#include "CJxQtColorPicker.h"
#include <OdCmEntityColor.h>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QColor paletteColor(int index)
{
  // Red is taken from the lowest byte, then green, then blue: 0x0000FF gives QColor(255, 0, 0).
  // The cast keeps eight bits, so an index has to lie in 0 to 255.
  const OdUInt32 ref = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

bool headless()
{
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

CJxQtColorPicker::CJxQtColorPicker(QWidget* parent, const QColor& initial, bool byLayerAndBlock, bool trueColor)
  : CJxDialog(parent, false), m_byLayerAndBlock(byLayerAndBlock), m_trueColor(trueColor)
{
  setObjectName(QStringLiteral("CJxQtColorPicker"));
  setWindowTitle(tr("Select Color"));
  auto* layout = new QVBoxLayout(this);
  // The palette: 1 to 9 in a row, then the rest in rows of 24.
  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  for (int index = 1; index <= 255; ++index) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("aci%1").arg(index));
    button->setFixedSize(16, 16);
    // A click would otherwise take the focus from the text field, and the next key typed would
    // miss it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::number(index));
    button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(paletteColor(index).name()));
    connect(button, &QPushButton::clicked, this, [this, index] { choose(QString::number(index)); });
    // Index 9 lands in row 0, column 8; index 10 in row 1, column 0; index 34 (at = 24) in row 2,
    // column 0; and 255 (at = 245) in row 11, column 5.
    const int at = index <= 9 ? index - 1 : index - 10;
    grid->addWidget(button, index <= 9 ? 0 : 1 + at / 24, index <= 9 ? at : at % 24);
  }
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  if (m_byLayerAndBlock) {
    auto* byLayer = new QPushButton(tr("ByLayer"), this);
    byLayer->setObjectName(QStringLiteral("byLayer"));
    auto* byBlock = new QPushButton(tr("ByBlock"), this);
    byBlock->setObjectName(QStringLiteral("byBlock"));
    connect(byLayer, &QPushButton::clicked, this, [this] { choose(QStringLiteral("ByLayer")); });
    connect(byBlock, &QPushButton::clicked, this, [this] { choose(QStringLiteral("ByBlock")); });
    row->addWidget(byLayer);
    row->addWidget(byBlock);
  }
  if (m_trueColor) {
    auto* more = new QPushButton(tr("True Color..."), this);
    more->setObjectName(QStringLiteral("trueColor"));
    connect(more, &QPushButton::clicked, this, [this] {
      const QColor c = QColorDialog::getColor(Qt::white, this, tr("True Color"));
      // Cancelling Qt's dialog returns an invalid colour, and the choice made before stays.
      if (c.isValid())
        choose(QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()));
    });
    row->addWidget(more);
  }
  row->addStretch();
  layout->addLayout(row);
  auto* current = new QHBoxLayout;
  current->addWidget(new QLabel(tr("Color:"), this));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("colorText"));
  // textEdited comes from the user's typing and not from setText, so showCurrent does not call
  // back into this. Text that names no colour leaves m_color alone: typing "300" sets "3", then
  // "30", and keeps "30" at the last digit.
  connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString named = normalise(typed);
    if (!named.isEmpty()) {
      m_color = named;
      m_swatch->setStyleSheet(QString());
    }
  });
  current->addWidget(m_edit);
  m_swatch = new QLabel(this);
  m_swatch->setFixedSize(32, 16);
  current->addWidget(m_swatch);
  layout->addLayout(current);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // A text typed that names no colour keeps the dialog open.
    if (normalise(m_edit->text()).isEmpty())
      return;
    m_color = normalise(m_edit->text());
    // getColor returns what the field holds, so a typed "rgb:010,20,30" has to become "10,20,30"
    // here, before the dialog closes.
    m_edit->setText(m_color);
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The initial Qt colour is turned into a palette index, so it reads back as a number and not as
  // "r,g,b".
  m_color = QString::number(OdCmEntityColor::lookUpACI(OdUInt8(initial.red()), OdUInt8(initial.green()),
                                                       OdUInt8(initial.blue())));
  // showCurrent writes to m_edit and m_swatch, so both must have been created by now.
  showCurrent();
  // A colour typed and Enter choose it.
  m_edit->setFocus();
}

QString CJxQtColorPicker::normalise(const QString& typed) const
{
  const QString t = typed.trimmed();
  if (m_byLayerAndBlock && t.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("ByLayer");
  if (m_byLayerAndBlock && t.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("ByBlock");
  bool ok = false;
  const int index = t.toInt(&ok);
  // "007" comes back as "7". The numbers 0 and 256 are refused, as ByBlock and ByLayer are
  // accepted by name only.
  if (ok && index >= 1 && index <= 255)
    return QString::number(index);
  static const QRegularExpression rgb(QStringLiteral("^(?:RGB:)?(\\d{1,3}),(\\d{1,3}),(\\d{1,3})$"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = rgb.match(t);
  // The pattern lets three digits through, up to 999, so each part is checked against 256 here;
  // "300,0,0" gives an empty text. A space after a comma does not match at all.
  if (m_trueColor && m.hasMatch() && m.captured(1).toInt() < 256 && m.captured(2).toInt() < 256 &&
      m.captured(3).toInt() < 256)
    return QStringLiteral("%1,%2,%3").arg(m.captured(1).toInt()).arg(m.captured(2).toInt()).arg(m.captured(3).toInt());
  return QString();
}

void CJxQtColorPicker::setColor(int index)
{
  // An index the dialog does not offer, such as 256 without the ByLayer choice, leaves m_color as
  // it was.
  if (index == 256 && m_byLayerAndBlock)
    m_color = QStringLiteral("ByLayer");
  else if (index == 0 && m_byLayerAndBlock)
    m_color = QStringLiteral("ByBlock");
  else if (index >= 1 && index <= 255)
    m_color = QString::number(index);
  showCurrent();
}

void CJxQtColorPicker::choose(const QString& text)
{
  m_color = text;
  showCurrent();
}

void CJxQtColorPicker::showCurrent()
{
  m_edit->setText(m_color);
  // With the whole text selected, the next key typed replaces it.
  m_edit->selectAll();
  bool ok = false;
  // Only an index converts to a number; "ByLayer" or "10,20,30" fails and leaves the swatch
  // without a colour.
  const int index = m_color.toInt(&ok);
  m_swatch->setStyleSheet(ok ? QStringLiteral("background-color: %1;").arg(paletteColor(index).name()) : QString());
}

int CJxQtColorPicker::exec()
{
  if (headless()) {
    // Set as well as returned, so that result() agrees with the answer of exec().
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

CJxQtColorPicker::CJxQtColorPicker(QWidget* parent, const OdCmColor& initial, bool byLayerAndBlock, bool trueColor)
  : CJxQtColorPicker(parent, QColor(Qt::black), byLayerAndBlock, trueColor)
{
  // The black given to the other constructor is only a filler; this call replaces it before the
  // dialog can be shown.
  setColor(initial);
}

QString CJxQtColorPicker::getColor() const { return m_edit->text().trimmed(); }

void CJxQtColorPicker::setColor(const OdCmColor& color)
{
  m_color = colorText(color);
  showCurrent();
}

QString CJxQtColorPicker::colorText(const OdCmColor& color)
{
  // The colour method is asked first, since a number alone could not tell ByLayer, ByBlock and a
  // true colour from a palette index.
  if (color.isByLayer())
    return QStringLiteral("ByLayer");
  if (color.isByBlock())
    return QStringLiteral("ByBlock");
  if (color.isByColor())
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  return QString::number(color.colorIndex());
}
