#include "CJxPropertiesWindow.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <OdDbSymbolTableRecord.h>
#include <OdResBuf.h>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

QString valueText(CJxDatabase* database, const wchar_t* name)
{
  try {
    OdResBufPtr value = database->getSysVar(name);
    if (value.isNull())
      return QString();
    switch (value->kind()) {
    case OdResBuf::kString: return QString::fromStdWString(value->getString().str());
    case OdResBuf::kDouble: return QString::number(value->getDouble(), 'f', 4);
    case OdResBuf::kInt16:
    case OdResBuf::kInt32:
    case OdResBuf::kInt64:
    case OdResBuf::kBool: return QString::number(value->getInt64());
    case OdResBuf::kObjectId: {
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(value->getObjectId().openObject().get());
      return record.isNull() ? QString() : QString::fromStdWString(record->getName().str());
    }
    default: return QString();
    }
  } catch (const OdError&) {
    return QString();
  }
}

} // namespace

CJxPropertiesWindow::CJxPropertiesWindow(QWidget* parent) : QTreeWidget(parent)
{
  setObjectName(QStringLiteral("PropertiesWindow"));
  setColumnCount(2);
  setHeaderLabels({tr("Property"), tr("Value")});
  setRootIsDecorated(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void CJxPropertiesWindow::ForcedUpdate()
{
  clear();
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents ? documents->GetActiveDocument() : nullptr;
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    return;
  const struct {
    const char* label;
    const wchar_t* variable;
  } rows[] = {{QT_TR_NOOP("Layer"), L"CLAYER"},         {QT_TR_NOOP("Color"), L"CECOLOR"},
              {QT_TR_NOOP("Linetype"), L"CELTYPE"},     {QT_TR_NOOP("Lineweight"), L"CELWEIGHT"},
              {QT_TR_NOOP("Linetype scale"), L"CELTSCALE"}, {QT_TR_NOOP("Thickness"), L"THICKNESS"}};
  for (const auto& row : rows)
    addTopLevelItem(new QTreeWidgetItem({tr(row.label), valueText(database, row.variable)}));
}

void CJxPropertiesWindow::AddSelection(CJxAdditionalSelection* selection)
{
  if (selection && !m_selections.contains(selection))
    m_selections.append(selection);
}

void CJxPropertiesWindow::RemoveSelection(CJxAdditionalSelection* selection) { m_selections.removeAll(selection); }

QString CJxPropertiesWindow::Value(const QString& property) const
{
  const QList<QTreeWidgetItem*> found = findItems(property, Qt::MatchExactly, 0);
  return found.isEmpty() ? QString() : found.first()->text(1);
}

void CJxPropertiesWindow::keyPressEvent(QKeyEvent* event)
{
  // Up and down move through the list; everything else is the command
  // line's.
  if (event->text().isEmpty() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    QTreeWidget::keyPressEvent(event);
    return;
  }
  event->ignore();
}

void CJxPropertiesWindow::showEvent(QShowEvent* event)
{
  QTreeWidget::showEvent(event);
  ForcedUpdate();
}
