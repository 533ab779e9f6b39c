#pragma once
// The properties of an add-in the manager does not know yet: its display
// name, help text and button picture, edited in place. OK writes the form
// back into the record; Cancel leaves it unchanged.
#include <QDialog>

class vqAddin;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

class vqAddinPropertiesDlg : public QDialog
{
public:
  vqAddinPropertiesDlg(vqAddin* record, QWidget* parent = nullptr);

  void on_btn_GetPixmapPath_clicked();
  void on_buttonBox_accepted();
  // Runs the dialog; headless it prints its title on standard error and
  // takes Cancel.
  int run();

  QLineEdit* edit(char const* objectName) const;
  QDialogButtonBox* buttonBox() const { return m_buttonBox; }

private:
  vqAddin* m_record;
  QDialogButtonBox* m_buttonBox = nullptr;
  QLineEdit* m_clsid = nullptr;
  QLineEdit* m_dllPath = nullptr;
  QLineEdit* m_name = nullptr;
  QLineEdit* m_help = nullptr;
  QLineEdit* m_pixmap = nullptr;
  QPushButton* m_pixmapButton = nullptr;
};
