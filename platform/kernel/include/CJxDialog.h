#pragma once
// The base of the application's dialogs: a dialog with a help id. Dialogs
// that keep their geometry store it in the settings group named by
// GetGroupName() followed by their object name.
#include "JxKernelExport.h"
#include <QDialog>

class JXKERNEL_API CJxDialog : public QDialog {
public:
  // With help true the dialog offers the help of its help id (F1).
  CJxDialog(QWidget* parent, bool help, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CJxDialog() override;
  // The help topic of the dialog; 0 for none.
  virtual int GetHelpId() const { return 0; }
  bool HasHelp() const { return m_help; }
  // "dialog_data/": the settings group prefix of the dialogs' geometry.
  static QString GetGroupName();

private:
  bool m_help;
};
