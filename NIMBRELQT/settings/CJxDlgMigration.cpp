/*
 * Builds the dialog in which the user picks a version and the kinds of settings to migrate from
 * it, and turns the choices into a settings object. The form class creates the widgets, their
 * texts and the Tab chain; the dialog's constructor then adapts that form to its arguments, so it
 * has to run setupUi first. GetMigrationDetails reads the widgets directly with no copy in
 * between, so it gives their state at the moment of the call. The dialog itself migrates nothing.
 */
#include "CJxDlgMigration.h"
#include "CJxSystemFilesImpl.h"
#include <CJxMessageBox.h>
#include <CJxUtils.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QString tr(const char* text) { return QApplication::translate("CJxDlgMigrationClass", text); }
} // namespace

void Ui_CJxDlgMigrationClass::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("CJxDlgMigrationClass"));
  dialog->resize(421, 425);
  auto* verticalLayout = new QVBoxLayout(dialog);
  verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

  auto* widget = new QWidget(dialog);
  widget->setObjectName(QStringLiteral("widget"));
  widget->setMaximumHeight(40);
  auto* horizontalLayout_2 = new QHBoxLayout(widget);
  horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
  auto* label = new QLabel(widget);
  label->setObjectName(QStringLiteral("label"));
  comboBox = new QComboBox(widget);
  comboBox->setObjectName(QStringLiteral("comboBox"));
  // The label's shortcut letter moves the focus to the combo box, which has no text of its own to
  // carry one.
  label->setBuddy(comboBox);
  horizontalLayout_2->addWidget(label);
  horizontalLayout_2->addWidget(comboBox, 1);
  verticalLayout->addWidget(widget);

  auto* groupBox_3 = new QGroupBox(dialog);
  groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
  auto* verticalLayout_2 = new QVBoxLayout(groupBox_3);
  verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
  verticalLayout_2->setSpacing(6);
  rbActiveProfile = new QRadioButton(groupBox_3);
  rbActiveProfile->setObjectName(QStringLiteral("rbActiveProfile"));
  // Radio buttons exclude each other within one parent, so this pair and the keep and restore pair
  // need separate group boxes to be chosen independently.
  rbActiveProfile->setChecked(true);
  rbAllProfiles = new QRadioButton(groupBox_3);
  rbAllProfiles->setObjectName(QStringLiteral("rbAllProfiles"));
  verticalLayout_2->addWidget(rbActiveProfile);
  verticalLayout_2->addWidget(rbAllProfiles);
  verticalLayout->addWidget(groupBox_3);

  auto* groupBox_2 = new QGroupBox(dialog);
  groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
  auto* formLayout = new QFormLayout(groupBox_2);
  formLayout->setObjectName(QStringLiteral("formLayout"));
  // Each box starts checked, so accepting the dialog untouched selects all kinds of settings.
  auto check = [groupBox_2](const char* name) {
    auto* box = new QCheckBox(groupBox_2);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    return box;
  };
  cbUserInterface = check("cbUserInterface");
  cbAliasFileLocation = check("cbAliasFileLocation");
  cbDrawingSupportFolders = check("cbDrawingSupportFolders");
  cbSystemFolders = check("cbSystemFolders");
  cbPrintStyles = check("cbPrintStyles");
  cbPreferences = check("cbPreferences");
  formLayout->setWidget(0, QFormLayout::SpanningRole, cbUserInterface);
  formLayout->setWidget(1, QFormLayout::SpanningRole, cbAliasFileLocation);
  formLayout->setWidget(2, QFormLayout::SpanningRole, cbDrawingSupportFolders);
  formLayout->setWidget(3, QFormLayout::SpanningRole, cbSystemFolders);
  // The fixed spacer fills the label column of row 4 and so indents the print styles under the
  // system folders, the box they depend on.
  formLayout->setItem(4, QFormLayout::LabelRole, new QSpacerItem(30, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
  formLayout->setWidget(4, QFormLayout::FieldRole, cbPrintStyles);
  formLayout->setWidget(5, QFormLayout::SpanningRole, cbPreferences);
  verticalLayout->addWidget(groupBox_2);

  auto* groupBox = new QGroupBox(dialog);
  groupBox->setObjectName(QStringLiteral("groupBox"));
  auto* verticalLayout_4 = new QVBoxLayout(groupBox);
  verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
  rbKeepCurrentSettings = new QRadioButton(groupBox);
  rbKeepCurrentSettings->setObjectName(QStringLiteral("rbKeepCurrentSettings"));
  // Both options start disabled with restore checked; only the constructor, when told again,
  // enables them and moves the choice to keep.
  rbKeepCurrentSettings->setEnabled(false);
  rbRestoreDefaultSettings = new QRadioButton(groupBox);
  rbRestoreDefaultSettings->setObjectName(QStringLiteral("rbRestoreDefaultSettings"));
  rbRestoreDefaultSettings->setEnabled(false);
  rbRestoreDefaultSettings->setChecked(true);
  verticalLayout_4->addWidget(rbKeepCurrentSettings);
  verticalLayout_4->addWidget(rbRestoreDefaultSettings);
  verticalLayout->addWidget(groupBox);

  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  verticalLayout->addWidget(buttonBox);

  retranslateUi(dialog);
  // These four widgets are local to this method, so retranslateUi cannot reach them and their
  // texts are set here once.
  label->setText(tr("&Migrate settings from:"));
  groupBox_3->setTitle(tr("Profile"));
  groupBox_2->setTitle(tr("Profile Settings"));
  groupBox->setTitle(tr("Migration Options"));
  // The button box takes no focus itself: its buttons stand in its place,
  // right after the combo box.
  QWidget* previous = comboBox;
  for (QDialogButtonBox::StandardButton which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help})
    if (QPushButton* button = buttonBox->button(which)) {
      QWidget::setTabOrder(previous, button);
      previous = button;
    }
  // Each call places its second widget right after its first, so the calls must run in chain
  // order, beginning with the last button found.
  QWidget::setTabOrder(previous, rbActiveProfile);
  QWidget::setTabOrder(rbActiveProfile, rbAllProfiles);
  QWidget::setTabOrder(rbAllProfiles, cbUserInterface);
  QWidget::setTabOrder(cbUserInterface, cbAliasFileLocation);
  QWidget::setTabOrder(cbAliasFileLocation, cbDrawingSupportFolders);
  QWidget::setTabOrder(cbDrawingSupportFolders, cbSystemFolders);
  QWidget::setTabOrder(cbSystemFolders, cbPrintStyles);
  QWidget::setTabOrder(cbPrintStyles, cbPreferences);
  QWidget::setTabOrder(cbPreferences, rbKeepCurrentSettings);
  QWidget::setTabOrder(rbKeepCurrentSettings, rbRestoreDefaultSettings);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_CJxDlgMigrationClass::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(tr("Migration Assistance"));
  rbActiveProfile->setText(tr("Active &profile"));
  rbAllProfiles->setText(tr("&All profiles"));
  cbUserInterface->setText(tr("&User interface"));
  cbAliasFileLocation->setText(tr("Alias&es"));
  cbDrawingSupportFolders->setText(tr("&Drawing support folders"));
  cbSystemFolders->setText(tr("&System folders"));
  cbPrintStyles->setText(tr("P&rint styles"));
  cbPreferences->setText(tr("Preferences and system &variables"));
  rbKeepCurrentSettings->setText(tr("&Keep current settings for unselected profile settings"));
  rbRestoreDefaultSettings->setText(tr("Restore defau&lt settings for unselected profile settings"));
}

CJxDlgMigration::CJxDlgMigration(const QList<CJxMigrationVersion>& versions, bool again, QWidget* parent)
  : CJxDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  m_ui.setupUi(this);
  if (again) {
    m_ui.rbKeepCurrentSettings->setEnabled(true);
    m_ui.rbRestoreDefaultSettings->setEnabled(true);
    m_ui.rbKeepCurrentSettings->setChecked(true);
  }
  // Replaces the text that setupUi gave this box, so it must come after it; calling retranslateUi
  // later would bring the form's own text back.
  m_ui.cbPreferences->setText(QApplication::translate("CJxDialog", "Preferences and se&ttings"));
  // The list is added backwards, and a combo box selects the first item it receives, so the last
  // version of the list is on top and preselected. The version number travels as item data, so
  // GetMigrationDetails need not take it out of the shown text.
  for (int i = versions.size() - 1; i >= 0; --i)
    m_ui.comboBox->addItem(QStringLiteral("%1 (%2)").arg(versions[i].GetVersionName().toQString(),
                                                         versions[i].GetVersionNumber().toQString()),
                           versions[i].GetVersionNumber().toQString());
  // The clicked signal comes from the user's action and not from setChecked, so code that changes
  // the box must update the print styles box itself.
  connect(m_ui.cbSystemFolders, &QCheckBox::clicked, this, &CJxDlgMigration::onSystemFoldersClicked);
  // The Help button neither accepts nor rejects, so the form's two connections do not cover it and
  // the dialog stays open.
  if (QPushButton* help = m_ui.buttonBox->button(QDialogButtonBox::Help))
    connect(help, &QPushButton::clicked, this, &CJxDlgMigration::Help);
}

CJxDlgMigration::~CJxDlgMigration() = default;

// Only enables or greys the box. Its check mark stays as it was, so checking the system folders
// again brings back the earlier choice.
void CJxDlgMigration::onSystemFoldersClicked() { m_ui.cbPrintStyles->setEnabled(m_ui.cbSystemFolders->isChecked()); }

CJxMigrationSettings CJxDlgMigration::GetMigrationDetails() const
{
  CJxMigrationSettings settings;
  // With no versions to offer the combo box has no current index, and the settings keep the
  // version they were created with.
  if (m_ui.comboBox->currentIndex() >= 0)
    settings.SetMigrationVersion(CJxMigrationVersion(CJxString(m_ui.comboBox->currentText()),
                                                     CJxString(m_ui.comboBox->currentData().toString())));
  settings.SetAllProfiles(m_ui.rbAllProfiles->isChecked());
  settings.SetUserInterface(m_ui.cbUserInterface->isChecked());
  settings.SetAliasFileLocation(m_ui.cbAliasFileLocation->isChecked());
  settings.SetDrawingSupportFolders(m_ui.cbDrawingSupportFolders->isChecked());
  settings.SetSystemFolders(m_ui.cbSystemFolders->isChecked());
  settings.SetPrintStyles(m_ui.cbPrintStyles->isChecked());
  settings.SetPreferencesAndSystemVariables(m_ui.cbPreferences->isChecked());
  // While the keep option is disabled the result is always to keep, even though the restore button
  // shows as checked. Once the constructor has enabled the pair, the result follows the button:
  // true for keep, false for restore.
  settings.SetKeepCurrentSettingsForUnselectedCategories(m_ui.rbKeepCurrentSettings->isChecked() ||
                                                         !m_ui.rbKeepCurrentSettings->isEnabled());
  return settings;
}

void CJxDlgMigration::Help()
{
  // The folder is a sibling of the application's own: for /opt/app/bin it is /opt/app/Help, as
  // cleanPath resolves the two dots.
  const QString folder =
    QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QDir::separator() + QStringLiteral("../Help/"));
  // Up to three paths are tried, with 0, 2 and -1 in that order; each later one only when the one
  // before gave an empty path.
  CJxString file = CJxSystemFilesImpl::BuildHelpFilePath(CJxString(folder), 0);
  if (file.empty())
    file = CJxSystemFilesImpl::BuildHelpFilePath(CJxString(folder), 2);
  if (file.empty())
    file = CJxSystemFilesImpl::BuildHelpFilePath(CJxString(folder), -1);
  // The message below appears both when no help file was found and when the system could not open
  // the one found.
  if (!file.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.toQString())))
    return;
  CJxMessageBox::information(this, windowTitle(),
                             QApplication::translate("CJxDlgMigration", "The help is not installed: %1")
                               .arg(QDir::toNativeSeparators(folder)),
                             QMessageBox::Ok);
}

// The Tab chain is a cycle from the combo box: the button box lays its
// buttons out anew once shown, which would make Tab after the last box go
// to its buttons and never come back to the combo box.
bool CJxDlgMigration::focusNextPrevChild(bool next)
{
  QWidget* focus = focusWidget();
  QRadioButton* keep = m_ui.rbKeepCurrentSettings;
  QRadioButton* restore = m_ui.rbRestoreDefaultSettings;
  // Arrow keys move within a radio pair and Tab leaves it, so either button of the last pair
  // counts as the end of the chain.
  if (next && (focus == keep || focus == restore)) {
    m_ui.comboBox->setFocus(Qt::TabFocusReason);
    return true;
  }
  // Going backwards, the target is the checked button of the pair, because that is the one at
  // which Tab stops when going forwards.
  if (!next && focus == m_ui.comboBox) {
    (restore->isChecked() ? restore : keep)->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  // Every other move follows the order that setupUi laid down.
  return CJxDialog::focusNextPrevChild(next);
}
