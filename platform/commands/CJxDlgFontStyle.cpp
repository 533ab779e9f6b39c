/*
 * Asks the user for a replacement font through an editable combo box. The constructor fills the
 * list and leaves the text blank, exec runs the dialog unless the session is headless, and GetFont
 * reads back whatever text the box then holds, picked or typed.
 */
#include "CJxDlgFontStyle.h"
#include <CJxMessageBox.h>
#include <CJxTTFDatabase.h>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CJxDlgFontStyle::CJxDlgFontStyle(OdFontType type, const CJxString& fontName, QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("CJxDlgFontStyle"));
  setWindowTitle(tr("Font Substitution"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(tr("Cannot find the font \"%1\". Choose a font to use in its place:")
                             .arg(fontName.toQString()), this);
  // The font name comes from the drawing, so plain text keeps any markup characters in it from
  // being rendered.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  layout->addWidget(label);
  m_fonts = new QComboBox(this);
  m_fonts->setEditable(true);
  // TrueType families come from the catalogue; an SHX font file is typed
  // (the support folders are the application's, not this library's).
  if (type == kFontTypeTrueType)
    if (CJxTTFDatabase* catalogue = CJxTTFDatabase::instance())
      for (const CJxString& family : catalogue->getFamilyNames())
        m_fonts->addItem(family.toQString());
  // Adding items to an empty combo box selects the first one. Clearing the index and the text
  // makes an OK without a choice return an empty font.
  m_fonts->setCurrentIndex(-1);
  m_fonts->setEditText(QString());
  layout->addWidget(m_fonts);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int CJxDlgFontStyle::exec()
{
  if (CJxMessageBox::isHeadless()) {
    // The result is stored as well, so result() agrees with the value returned here.
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

CJxString CJxDlgFontStyle::GetFont() const { return CJxString(m_fonts->currentText().trimmed()); }

QStringList CJxDlgFontStyle::Offered() const
{
  QStringList names;
  for (int i = 0; i < m_fonts->count(); ++i)
    names << m_fonts->itemText(i);
  return names;
}
