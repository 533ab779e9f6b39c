#include "CJxQtColorPicker.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CJxQtColorPicker::CJxQtColorPicker(QWidget* parent, const OdCmColor& initial, bool byLayerAndBlock, bool help)
  : CJxDialog(parent, help), m_edit(new QLineEdit(this))
{
  setWindowTitle(tr("Select Color"));
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(byLayerAndBlock ? tr("Colour (ByLayer, ByBlock, 1 to 255 or red,green,blue):")
                                               : tr("Colour (1 to 255 or red,green,blue):"),
                               this));
  layout->addWidget(m_edit);
  QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setColor(initial);
}

QString CJxQtColorPicker::getColor() const { return m_edit->text(); }

void CJxQtColorPicker::setColor(const OdCmColor& color) { m_edit->setText(colorText(color)); }

QString CJxQtColorPicker::colorText(const OdCmColor& color)
{
  if (color.isByLayer())
    return QStringLiteral("ByLayer");
  if (color.isByBlock())
    return QStringLiteral("ByBlock");
  if (color.isByColor())
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  return QString::number(color.colorIndex());
}
