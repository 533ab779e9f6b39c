/*
 * Shows the tree of API objects in a dialog, one row for each object with its class and address. A
 * refresh clears the tree and rebuilds it from m_root by recursion through getVqChildren, while a
 * change of selection only recounts children. The rows are a snapshot: objects made or deleted
 * later do not alter them until the next refresh.
 */
#include "vqInspectorWidget.h"
#include "vqApplication_o.h"
#include <vqObjectPtrArray.h>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cxxabi.h>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

namespace {

// The implementation class of the object, as the compiler names it.
QString className(vqObject* object)
{
  // typeid of the dereferenced pointer gives the dynamic type, not vqObject; a null pointer would
  // throw here.
  const char* mangled = typeid(*object).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // If demangling fails, the mangled name is shown instead.
  const QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
  // The demangler allocates with malloc, hence free and not delete; free accepts the null of a
  // failed call.
  std::free(plain);
  return name;
}

QString address(vqObject* object)
{
  std::wostringstream text;
  text << static_cast<const void*>(object);
  return QString::fromStdWString(text.str());
}

} // namespace

vqInspectorWidget::vqInspectorWidget(vqApplication_o* application, QWidget* parent)
  : QDialog(parent), m_root(application)
{
  setWindowTitle(QStringLiteral("Vq Object Inspector"));
  QVBoxLayout* layout = new QVBoxLayout(this);
  m_tree = new QTreeWidget(this);
  m_tree->setColumnCount(2);
  // Ctrl+click adds items: the label counts the children of all of them.
  m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tree->setHeaderLabels({QStringLiteral("Object class"), QStringLiteral("Address")});
  QPushButton* refreshButton = new QPushButton(QStringLiteral("Refresh"), this);
  m_status = new QLabel(this);
  layout->addWidget(m_tree);
  layout->addWidget(refreshButton);
  layout->addWidget(m_status);
  setSizeGripEnabled(true);
  connect(refreshButton, &QPushButton::clicked, this, [this]() { on_refresh_clicked(); });
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this]() { selection_changed(); });
}

// The child widgets still exist while this body runs, since the QWidget base deletes them
// afterwards.
vqInspectorWidget::~vqInspectorWidget() { m_tree->clear(); }

void vqInspectorWidget::refresh(vqApplication_o* application)
{
  // A null application is allowed and leaves the tree empty.
  m_root = application;
  on_refresh_clicked();
}

void vqInspectorWidget::on_refresh_clicked()
{
  m_tree->clear();
  if (!m_root)
    return;
  vqTreeNode* top = object2Treeitem(m_root);
  m_tree->addTopLevelItem(top);
  top->setExpanded(true);
}

void vqInspectorWidget::selection_changed()
{
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  if (selected.isEmpty()) {
    m_status->setText(QStringLiteral("No selection"));
    return;
  }
  int children = 0;
  // Direct children only: an item with 3 children selected together with one of them that has 2
  // gives 5.
  for (QTreeWidgetItem* item : selected)
    children += item->childCount();
  m_status->setText(QStringLiteral("child items count %1").arg(children));
}

// Works depth first and needs a non-null object; the recursion ends only because the children form
// no cycle. Each node belongs to its parent item, and the caller takes the top one.
vqTreeNode* vqInspectorWidget::object2Treeitem(vqObject* object)
{
  vqTreeNode* node = new vqTreeNode(object);
  node->setText(0, className(object));
  node->setText(1, address(object));
  if (vqObjectPtrArray* children = object->getVqChildren()) {
    for (unsigned int i = 0; i < children->getSize(); ++i) {
      if (vqObject* child = (*children)[i])
        node->addChild(object2Treeitem(child));
    }
  }
  return node;
}

// Adds to the given tree without clearing it, so a second call gives a second top item.
void vqInspectorWidget::createObjectTree(QTreeWidget* tree, vqApplication_o* application)
{
  if (!tree || !application)
    return;
  vqTreeNode* top = object2Treeitem(application);
  tree->addTopLevelItem(top);
  top->setExpanded(true);
}

void vqInspectorWidget::deleteObjectTree(vqTreeNode* node)
{
  if (!node)
    return;
  // Deleting an item takes it out of its parent, so childCount falls with each pass and child(0)
  // is the next one.
  while (node->childCount() > 0)
    deleteObjectTree(static_cast<vqTreeNode*>(node->child(0)));
  delete node;
}
