#pragma once
// The object inspector: a snapshot of the tree of live API objects, from
// the application object down, with each object's class and address.
#include <QDialog>
#include <QTreeWidgetItem>

class QLabel;
class QTreeWidget;
class vqApplication_o;
class vqObject;

class vqTreeNode : public QTreeWidgetItem
{
public:
  explicit vqTreeNode(vqObject* object) : m_object(object) {}
  vqObject* object() const { return m_object; }

private:
  vqObject* m_object;
};

class vqInspectorWidget : public QDialog
{
public:
  vqInspectorWidget(vqApplication_o* application, QWidget* parent = nullptr);
  ~vqInspectorWidget() override;

  void refresh(vqApplication_o* application);
  void on_refresh_clicked();
  void selection_changed();
  vqTreeNode* object2Treeitem(vqObject* object);
  void createObjectTree(QTreeWidget* tree, vqApplication_o* application);
  void deleteObjectTree(vqTreeNode* node);

  QTreeWidget* tree() const { return m_tree; }
  QLabel* status() const { return m_status; }

private:
  QTreeWidget* m_tree = nullptr;
  QLabel* m_status = nullptr;
  vqObject* m_root = nullptr;
};
