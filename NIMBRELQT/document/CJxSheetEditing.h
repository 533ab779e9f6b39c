#pragma once
// Changing one sheet for the sheet tabs: the line editor laid over a tab to
// rename it in place, the rename dialog, and the dialog that moves a sheet
// before another one or copies it there. The editor and the move/copy
// dialog send the sheet-control command to the active document; the rename
// dialog renames through the command library's layout control.
#include <CJxDialog.h>
#include <CJxString.h>
#include <QLineEdit>

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QSpacerItem;
class CJxQtDialogButtonBox;
class CJxTabBar;

class CJxLayoutRenameControl : public QLineEdit {
  Q_OBJECT
public:
  // text: the tab's text; index: the tab; parent: the tab bar.
  CJxLayoutRenameControl(const CJxString& text, int index, QWidget* parent);
  // Sends the rename when the text is a new, acceptable name; puts the old
  // name back on the tab otherwise.
  void renameSheet();
  // Lays the editor over its tab and sizes the tab bar to the tabs.
  void ArrangeTabBar();

public slots:
  void Destroy(int);
  void OnTextChanged(const QString& text);

protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  CJxTabBar* tabBar() const;

  CJxString m_originalText;
  int m_tabIndex;
  bool m_inContextMenu = false;
  bool m_renaming = false;
  bool m_textChanged = false;
};

class Ui_CJxDlgLayoutRename {
public:
  QGridLayout* gridLayout = nullptr;
  QLabel* label = nullptr;
  QLineEdit* layoutName = nullptr;
  QSpacerItem* spacer = nullptr;
  CJxQtDialogButtonBox* buttonBox = nullptr;
  QCheckBox* cbCopyActivePrintCfg = nullptr;
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CJxDlgLayoutRename : public CJxDialog {
  Q_OBJECT
public:
  CJxDlgLayoutRename(const CJxString& name, QWidget* parent);
  void SetLayoutName(const CJxString& name);
  CJxString GetLayoutName() const;
  Ui_CJxDlgLayoutRename& form() { return m_ui; }

public slots:
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();

private:
  Ui_CJxDlgLayoutRename m_ui;
  CJxString m_layoutName;
};

class Ui_CJxDlgLayoutMoveCopyUI {
public:
  QGridLayout* gridLayout = nullptr;
  CJxQtDialogButtonBox* buttonBox = nullptr;
  QLabel* label_2 = nullptr;
  QListWidget* listWidget = nullptr;
  QCheckBox* checkBox = nullptr;
  QLabel* label = nullptr;
  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

class CJxDlgLayoutMoveCopy : public CJxDialog {
  Q_OBJECT
public:
  CJxDlgLayoutMoveCopy(const CJxString& name, QWidget* parent);
  void MoveLayout();
  void CreateCopyLayout();
  bool CreateCopy() const;
  Ui_CJxDlgLayoutMoveCopyUI& form() { return m_ui; }
  // The name a copy of the sheet gets in the drawing: the sheet's name and
  // the first "(k)" no layout has.
  static QString CopyName(class OdDbDatabase* database, const QString& name);

public slots:
  void on_buttonBox_accepted();
  void on_buttonBox_rejected();

private:
  Ui_CJxDlgLayoutMoveCopyUI m_ui;
  CJxString m_layoutName;
};
