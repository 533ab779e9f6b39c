#pragma once
// The dialog that asks which earlier version to take settings from and
// which categories to carry over.
#include "CJxMigrationSettings.h"
#include <CJxDialog.h>
#include <QList>

class QComboBox;
class QCheckBox;
class QRadioButton;
class QDialogButtonBox;

class Ui_CJxDlgMigrationClass {
public:
  QComboBox* comboBox = nullptr;
  QRadioButton* rbActiveProfile = nullptr;
  QRadioButton* rbAllProfiles = nullptr;
  QCheckBox* cbUserInterface = nullptr;
  QCheckBox* cbAliasFileLocation = nullptr;
  QCheckBox* cbDrawingSupportFolders = nullptr;
  QCheckBox* cbSystemFolders = nullptr;
  QCheckBox* cbPrintStyles = nullptr;
  QCheckBox* cbPreferences = nullptr;
  QRadioButton* rbKeepCurrentSettings = nullptr;
  QRadioButton* rbRestoreDefaultSettings = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CJxDlgMigration : public CJxDialog {
  Q_OBJECT
public:
  // The versions as found, oldest first; again: migration was asked for
  // although this version has settings of its own.
  CJxDlgMigration(const QList<CJxMigrationVersion>& versions, bool again, QWidget* parent = nullptr);
  ~CJxDlgMigration() override;

  CJxMigrationSettings GetMigrationDetails() const;
  int GetHelpId() const override { return 3078; }
  const Ui_CJxDlgMigrationClass& form() const { return m_ui; }

public slots:
  void onSystemFoldersClicked();
  void Help();

protected:
  bool focusNextPrevChild(bool next) override;

private:
  Ui_CJxDlgMigrationClass m_ui;
};
