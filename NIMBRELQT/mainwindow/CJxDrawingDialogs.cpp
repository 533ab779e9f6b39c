/*
 * Builds two small dialogs, one asking for a drawing's password and one offering optimal or expert
 * graphics settings. Each constructor runs setupUi, which creates the widgets as children of the
 * dialog, lays them out in a grid, sets their texts and connects the buttons. The answers are read
 * straight from the widgets, so the dialog has to exist still when getPassword or optimalSettings
 * is called.
 */
#include "CJxDrawingDialogs.h"
#include <CJxQtDialogButtonBox.h>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const Qt::WindowFlags kFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Made with the dialog as its parent, the grid becomes the dialog's layout at once and is deleted
// with it.
QGridLayout* formGrid(QDialog* dialog)
{
  auto* grid = new QGridLayout(dialog);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  return grid;
}
} // namespace

void Ui_CJxDlgPasswordClass::setupUi(QDialog* dialog)
{
  // A name given to the dialog before setupUi is kept.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CJxDlgPasswordClass"));
  dialog->resize(285, 109);
  gridLayout = formGrid(dialog);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  gridLayout->addWidget(label, 0, 0, 1, 1);
  label_drawingName = new QLabel(dialog);
  label_drawingName->setObjectName(QStringLiteral("label_drawingName"));
  QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  policy.setHorizontalStretch(0);
  policy.setVerticalStretch(0);
  // The new policy replaces the label's own one completely, so its height-for-width setting is
  // carried over first.
  policy.setHeightForWidth(label_drawingName->sizePolicy().hasHeightForWidth());
  label_drawingName->setSizePolicy(policy);
  label_drawingName->setWordWrap(true);
  gridLayout->addWidget(label_drawingName, 1, 0, 1, 1);
  lePassword = new QLineEdit(dialog);
  lePassword->setObjectName(QStringLiteral("lePassword"));
  lePassword->setEchoMode(QLineEdit::Password);
  lePassword->setInputMask(QString());
  gridLayout->addWidget(lePassword, 2, 0, 1, 1);
  // Created after the line edit, the buttons also follow it in the Tab order, which Qt takes from
  // the order of creation.
  buttonBox = new CJxQtDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 3, 0, 1, 1);
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  // Cancelling does not clear the line edit. getPassword would still return the typed text, so the
  // caller has to look at the dialog's result first.
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // This finds the children by their object names, so it has to follow their creation and naming.
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_CJxDlgPasswordClass::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("CJxDlgPasswordClass", "Password"));
  label->setText(QCoreApplication::translate("CJxDlgPasswordClass", "Enter password to open drawing:"));
  // Only a filler, which the constructor replaces with the real name after setupUi. Calling
  // retranslateUi again later would bring the filler back.
  label_drawingName->setText(QStringLiteral("drawingname"));
}

CJxDlgPassword::CJxDlgPassword(QString drawingName, QWidget* parent) : CJxDialog(parent, true, kFlags)
{
  m_ui.setupUi(this);
  m_ui.label_drawingName->setText(drawingName);
  // Typing can start at once, without a click into the field.
  m_ui.lePassword->setFocus(Qt::OtherFocusReason);
}

// Drawing passwords do not depend on case: the typed text comes back in
// upper case.
QString CJxDlgPassword::getPassword() const { return m_ui.lePassword->text().toUpper(); }

void Ui_CJxDlgSelectGLModeClass::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CJxDlgSelectGLModeClass"));
  dialog->resize(305, 164);
  gridLayout = formGrid(dialog);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  gridLayout->addWidget(label, 0, 0, 1, 1);
  rbOptimalSettings = new QRadioButton(dialog);
  rbOptimalSettings->setObjectName(QStringLiteral("rbOptimalSettings"));
  // Radio buttons with the same parent exclude each other, so choosing the expert settings clears
  // this one, and one of the two stays checked.
  rbOptimalSettings->setChecked(true);
  gridLayout->addWidget(rbOptimalSettings, 1, 0, 1, 1);
  rbExpertCards = new QRadioButton(dialog);
  rbExpertCards->setObjectName(QStringLiteral("rbExpertCards"));
  rbExpertCards->setChecked(false);
  gridLayout->addWidget(rbExpertCards, 2, 0, 1, 1);
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  label_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  gridLayout->addWidget(label_2, 4, 0, 1, 1);
  buttonBox = new CJxQtDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  // There is no Cancel button, because the dialog asks for a choice; a dialog dismissed in another
  // way still reports whichever button is checked.
  buttonBox->setStandardButtons(QDialogButtonBox::Ok);
  gridLayout->addWidget(buttonBox, 5, 0, 1, 1);
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_CJxDlgSelectGLModeClass::retranslateUi(QDialog* dialog)
{
  // Context and source text together are the key of a translation. If either changes without the
  // translation files, the English text is shown.
  const char* context = "CJxDlgSelectGLModeClass";
  dialog->setWindowTitle(QCoreApplication::translate(context, "Graphic card settings"));
  label->setText(QCoreApplication::translate(context, "You have to select the proper settings for your graphic card to "
                                                      "avoid unexpected results that could appear using normal graphic cards."));
  rbOptimalSettings->setText(QCoreApplication::translate(context, "Optimal settings (recommended)"));
  rbExpertCards->setText(QCoreApplication::translate(context, "Expert settings (professional graphic cards)"));
  label_2->setText(QCoreApplication::translate(context, "You can change these settings using Options command."));
}

CJxDlgSelectGLMode::CJxDlgSelectGLMode(QWidget* parent) : CJxDialog(parent, true, kFlags) { m_ui.setupUi(this); }

// False means that the expert settings are chosen, as no third state exists.
bool CJxDlgSelectGLMode::optimalSettings() const { return m_ui.rbOptimalSettings->isChecked(); }
