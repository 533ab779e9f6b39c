#pragma once
// The ADDINS dialog: one tree of the add-ins of the application's add-in
// manager and of the LISP applications, with "Active" and "Start Up" boxes.
// It works on a copy of the manager; nothing is loaded, unloaded or written
// before OK. Ticking a box of a selected row ticks the same box in every
// selected row.
#include "vqAddinMgr.h"
#include <QDialog>
#include <QItemSelection>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>
#include <vector>

class CJxAppInfo;
class QDialogButtonBox;
class QVBoxLayout;

// A LISP application of the applications manager and the dialog's choices.
class LispAddin
{
public:
  LispAddin(CJxAppInfo* info, bool loadOnStartUp, bool active)
    : m_info(info), m_bLoadOnStartUp(loadOnStartUp), m_bActive(active) {}
  CJxAppInfo* getAddin() const { return m_info; }
  bool getLoadOnStartUp() const { return m_bLoadOnStartUp; }
  void setLoadOnStartUp(bool load) { m_bLoadOnStartUp = load; }
  bool getActive() const { return m_bActive; }
  void setActive(bool active) { m_bActive = active; }

private:
  CJxAppInfo* m_info;
  bool m_bLoadOnStartUp;
  bool m_bActive;
};

class vqAddinItem : public QStandardItem
{
public:
  explicit vqAddinItem(vqAddin* record);
  vqAddin* getAddin() const { return m_record; }

protected:
  vqAddin* m_record;
};

class vqAddinItemActive : public vqAddinItem
{
public:
  explicit vqAddinItemActive(vqAddin* record);
  void setData(QVariant const& value, int role = Qt::UserRole + 1) override;
};

class vqAddinItemDescription : public vqAddinItem
{
public:
  explicit vqAddinItemDescription(vqAddin* record);
};

class vqAddinItemLoadOnStartUp : public vqAddinItem
{
public:
  explicit vqAddinItemLoadOnStartUp(vqAddin* record);
  void setData(QVariant const& value, int role = Qt::UserRole + 1) override;
};

class vqAddinGroup : public QStandardItem
{
public:
  explicit vqAddinGroup(QString const& caption);
};

class vqLispAddinItemActive : public QStandardItem
{
public:
  explicit vqLispAddinItemActive(LispAddin const& addin);
};

class vqAddinLispDescription : public QStandardItem
{
public:
  explicit vqAddinLispDescription(LispAddin const& addin);
};

class vqAddinLispItemStartUp : public QStandardItem
{
public:
  explicit vqAddinLispItemStartUp(LispAddin* addin);
  void setData(QVariant const& value, int role = Qt::UserRole + 1) override;
  LispAddin* getLispAddin() const { return m_addin; }

private:
  LispAddin* m_addin;
};

class vqAddinModel : public QStandardItemModel
{
public:
  vqAddinModel(vqAddinMgr* manager, QObject* parent = nullptr);
  void makeAddinsGroups(QList<QStandardItem*>& groups, QList<vqAddin*> const& addins);
  void getLispAddins();
  void makeLispAddinsGroup(QList<QStandardItem*>& groups, std::vector<LispAddin>& lispAddins);
  // Writes the LISP start-up choices into the applications' load reasons.
  void UpdateLispAddinsSettings();
  std::vector<LispAddin> const& lispAddins() const { return m_lispAddins; }
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  int columnCount(QModelIndex const& parent = QModelIndex()) const override;

private:
  vqAddinMgr* m_manager;
  std::vector<LispAddin> m_lispAddins;
};

class vqTreeView : public QTreeView
{
public:
  explicit vqTreeView(QWidget* parent = nullptr) : QTreeView(parent) {}

protected:
  void drawRow(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
  void drawBranches(QPainter* painter, QRect const& rect, QModelIndex const& index) const override;
};

class vqAddinMangerDlg : public QDialog
{
public:
  vqAddinMangerDlg(vqAddinMgr* manager, QWidget* parent = nullptr);
  ~vqAddinMangerDlg() override;

  void itemClicked(QModelIndex const& index);
  void okPressed();
  void cancelPressed();
  void helpPressed();
  void DataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight);

  void accept() override;
  void reject() override;

  // Runs the dialog; headless it prints its title on standard error and
  // takes OK, applying the unchanged copy.
  int run();

  vqTreeView* treeView() const { return m_treeView; }
  vqAddinModel* model() const { return m_model; }
  vqAddinMgr* workingCopy() { return &m_copy; }
  QDialogButtonBox* buttonBox() const { return m_buttonBox; }

private:
  vqAddinMgr* m_manager;
  vqAddinMgr m_copy;
  vqAddinModel* m_model;
  vqTreeView* m_treeView = nullptr;
  QDialogButtonBox* m_buttonBox = nullptr;
  QVBoxLayout* m_layout = nullptr;
  QItemSelection m_savedSelection;
};
