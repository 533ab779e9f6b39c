#pragma once
// Two small dialogs the libraries show: the password of a protected drawing
// (it comes back in upper case, whatever case was typed) and the choice
// between the optimal and the expert graphics settings.
#include <CJxDialog.h>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class CJxQtDialogButtonBox;

class Ui_CJxDlgPasswordClass {
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QLabel* label_drawingName = nullptr;
  CJxQtDialogButtonBox* buttonBox = nullptr;
  QLineEdit* lePassword = nullptr;
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CJxDlgPassword : public CJxDialog {
  Q_OBJECT
public:
  CJxDlgPassword(QString drawingName, QWidget* parent);
  QString getPassword() const;
  Ui_CJxDlgPasswordClass& form() { return m_ui; }

private:
  Ui_CJxDlgPasswordClass m_ui;
};

class Ui_CJxDlgSelectGLModeClass {
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QRadioButton* rbExpertCards = nullptr;
  QLabel* label_2 = nullptr;
  CJxQtDialogButtonBox* buttonBox = nullptr;
  QRadioButton* rbOptimalSettings = nullptr;
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CJxDlgSelectGLMode : public CJxDialog {
  Q_OBJECT
public:
  explicit CJxDlgSelectGLMode(QWidget* parent);
  bool optimalSettings() const;
  Ui_CJxDlgSelectGLModeClass& form() { return m_ui; }

private:
  Ui_CJxDlgSelectGLModeClass m_ui;
};
