/*
 * Fills a two-column Qt tree with rows read from the active drawing. ForcedUpdate is what rebuilds
 * the rows: it clears the tree, tries showSelection, and falls back to the drawing's variables
 * through recordName and valueText when that adds nothing. The toggle and PICKADD follow each
 * other: the toggled handler writes the variable, and On_PICKADD_Changed sets the toggle with its
 * signals blocked. A timer polls for a running command and touches the enabled state alone, not
 * the rows. The key and mouse handlers share m_holdingKeys.
 */
#include "CJxPropertiesWindow.h"
#include "JxPropertyTexts.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSelectionSet.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdDbEntity.h>
#include <OdDbSymbolTableRecord.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <OdRxClass.h>
#include <QAction>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <array>
#include <string>

namespace {

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// A variable's value as the palette shows it, by the kind of value.
enum class Shown { kText, kColor, kLinetype, kLineweight, kScale };

// The kind of the stored value picks the branch and shown only refines it, so a colour kept as the
// text "1" and one kept as the integer 1 both end in ColorIndexName(1). No value, an unlisted kind
// or an OdError gives an empty text.
QString valueText(CJxDatabase* database, const wchar_t* name, Shown shown)
{
  try {
    OdResBufPtr value = database->getSysVar(name);
    if (value.isNull())
      return QString();
    switch (value->kind()) {
    case OdResBuf::kString: {
      const QString text = fromOd(value->getString());
      if (shown == Shown::kColor) {
        bool number = false;
        const int index = text.toInt(&number);
        if (number)
          return JxPropertyTexts::ColorIndexName(index);
      }
      return shown == Shown::kColor || shown == Shown::kLinetype ? JxPropertyTexts::LinetypeName(text) : text;
    }
    case OdResBuf::kDouble: return QString::number(value->getDouble(), 'f', 4);
    case OdResBuf::kInt16:
    case OdResBuf::kInt32:
    case OdResBuf::kInt64:
    case OdResBuf::kBool: {
      const int number = int(value->getInt64());
      if (shown == Shown::kColor)
        return JxPropertyTexts::ColorIndexName(number);
      if (shown == Shown::kLineweight)
        return JxPropertyTexts::LineweightName(number);
      return QString::number(number);
    }
    case OdResBuf::kObjectId: {
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(value->getObjectId().openObject().get());
      return record.isNull() ? QString() : JxPropertyTexts::LinetypeName(fromOd(record->getName()));
    }
    default: return QString();
    }
  } catch (const OdError&) {
    return QString();
  }
}

// The name of a table record (a layer, a line type); empty when none.
QString recordName(const OdDbObjectId& id)
{
  // An empty answer also makes ForcedUpdate try valueText for the same row.
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record.isNull() ? QString() : JxPropertyTexts::LinetypeName(fromOd(record->getName()));
}

// An object kind's name as the palette shows it: "LINE" as "Line".
QString kindName(const OdDbEntity& entity)
{
  OdRxClass* kind = entity.isA();
  QString name = kind ? fromOd(kind->dxfName()) : QString();
  // This check also guards name[0] below, which needs at least one character.
  if (name.isEmpty())
    return CJxPropertiesWindow::tr("Object");
  name = name.toLower();
  name[0] = name[0].toUpper();
  return name;
}

// Each link of the chain may be null, so each is tested before the next is asked; null means there
// is no active drawing.
CJxDatabase* activeDatabase()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents ? documents->GetActiveDocument() : nullptr;
  return document ? document->GetJxDatabase() : nullptr;
}

// PICKADD of the application; -1 without a drawing to ask it through.
int pickAdd()
{
  // -1 also stands for a variable without a value and for a failed read, so callers take a
  // negative number as unknown and 0 or more as the setting.
  CJxDatabase* database = activeDatabase();
  if (!database)
    return -1;
  try {
    OdResBufPtr value = database->getSysVar(L"PICKADD");
    return value.isNull() ? -1 : int(value->getInt64());
  } catch (const OdError&) {
    return -1;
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

  // Off, a pick replaces the selection (PICKADD 0); on, it adds to it
  // (the value 2 of the variable, which also keeps what SELECT made, is
  // kept when it is on already).
  m_pickAdd = new QAction(tr("Add to selection"), this);
  m_pickAdd->setObjectName(QStringLiteral("PickAddAction"));
  m_pickAdd->setCheckable(true);
  addAction(m_pickAdd);
  // This policy builds the context menu from the widget's own actions, so the addAction above is
  // what puts the toggle there.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(m_pickAdd, &QAction::toggled, this, [](bool on) {
    CJxDatabase* database = activeDatabase();
    const int current = pickAdd();
    // Only a change between off and on is written: at 2 with the toggle on, (2 != 0) == true
    // returns here and the 2 stays, while switching it off writes 0.
    if (!database || current < 0 || (current != 0) == on)
      return;
    try {
      database->setSysVar(L"PICKADD", OdResBuf::newRb(5003, on ? 1 : 0));
    } catch (const OdError&) {
    }
  });
  // Gives the toggle its first state. The handler is already connected, but the blocker inside
  // keeps this call from writing PICKADD.
  On_PICKADD_Changed();
  // The state is polled, so the palette can stay enabled for about 300 ms after a command starts.
  m_commandWatch.setInterval(300);
  connect(&m_commandWatch, &QTimer::timeout, this, &CJxPropertiesWindow::UpdateEnabledState);
  m_commandWatch.start();
}

void CJxPropertiesWindow::UpdateEnabledState()
{
  bool enabled = true;
  if (IsDisabledOnCommand()) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
    // dynamic_cast of a null pointer is null, so having no document and having one that is no
    // CJxCommandContext both leave the palette enabled.
    auto* context = dynamic_cast<CJxCommandContext*>(documents ? documents->GetActiveDocument() : nullptr);
    enabled = !context || context->IsQuiescent();
  }
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void CJxPropertiesWindow::On_PICKADD_Changed()
{
  const int value = pickAdd();
  // setChecked emits toggled when the state changes, and the handler would then write to the
  // drawing; the blocker lasts to the end of the method.
  const QSignalBlocker quiet(m_pickAdd);
  m_pickAdd->setEnabled(value >= 0);
  m_pickAdd->setChecked(value > 0);
}

void CJxPropertiesWindow::ForcedUpdate()
{
  // The rows are cleared and the toggle refreshed before the test for a drawing, so with none open
  // the list ends empty and the toggle greyed, instead of showing the last drawing's state.
  clear();
  UpdateEnabledState();
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents ? documents->GetActiveDocument() : nullptr;
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  On_PICKADD_Changed();
  if (!database)
    return;
  CJxUserIO* io = document->GetJxUserIO();
  CJxSelectionSet* selection = io ? io->GetJxMainSelection() : nullptr;
  // showSelection adds no row when it answers false, so a selection whose objects are all erased
  // falls through to the defaults below without leaving half a list.
  if (selection && selection->GetLength() > 0 && showSelection(selection->GetIdArray()))
    return;
  addTopLevelItem(new QTreeWidgetItem({tr("Selection"), tr("No selection")}));
  // QT_TR_NOOP only marks the labels for translation; the lookup is the tr(row.label) in the loop.
  const struct {
    const char* label;
    const wchar_t* variable;
    Shown shown;
  } rows[] = {{QT_TR_NOOP("Layer"), L"CLAYER", Shown::kText},
              {QT_TR_NOOP("Color"), L"CECOLOR", Shown::kColor},
              {QT_TR_NOOP("Linetype"), L"CELTYPE", Shown::kLinetype},
              {QT_TR_NOOP("Lineweight"), L"CELWEIGHT", Shown::kLineweight},
              {QT_TR_NOOP("Linetype scale"), L"CELTSCALE", Shown::kScale},
              {QT_TR_NOOP("Thickness"), L"THICKNESS", Shown::kScale}};
  for (const auto& row : rows) {
    // The current layer and line type are records of the drawing.
    QString value;
    // The std::wstring makes this a comparison of characters; two bare wchar_t pointers would
    // compare by address.
    if (row.variable == std::wstring(L"CLAYER"))
      value = recordName(database->getCLAYER());
    else if (row.variable == std::wstring(L"CELTYPE"))
      value = recordName(database->getCELTYPE());
    // Rows without a record lookup arrive here empty, as does a record that could not be opened;
    // both read the variable itself.
    if (value.isEmpty())
      value = valueText(database, row.variable, row.shown);
    addTopLevelItem(new QTreeWidgetItem({tr(row.label), value}));
  }
}

bool CJxPropertiesWindow::showSelection(const OdArray<OdDbObjectId>& ids)
{
  // What the selected objects share; a property they differ in shows
  // "*VARIES*".
  const QString varies = tr("*VARIES*");
  QString kind;
  // Index i pairs a value with labels[i] further down, so a new property goes into these, labels
  // and the array size together, in the same order.
  std::array<QString, 5> values;
  int count = 0;
  bool oneKind = true;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    // Skipped objects are not counted either: three ids with one erased show as two.
    if (entity.isNull() || entity->isErased())
      continue;
    const std::array<QString, 5> these = {fromOd(entity->layer()), JxPropertyTexts::ColorName(entity->color()),
                                          JxPropertyTexts::LinetypeName(fromOd(entity->linetype())),
                                          JxPropertyTexts::LineweightName(int(entity->lineWeight())),
                                          QString::number(entity->linetypeScale(), 'f', 4)};
    const QString thisKind = kindName(*entity);
    // The first object that is there sets the values the others are compared with.
    if (count++ == 0) {
      kind = thisKind;
      values = these;
      continue;
    }
    oneKind = oneKind && thisKind == kind;
    // Once a value varies it stays so: layers "A", "B", "A" give "A", then "*VARIES*", which the
    // third "A" does not match either.
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i] != these[i])
        values[i] = varies;
  }
  if (count == 0)
    return false;
  // One line shows as "Line", three as "Line (3)", and two lines with a circle as "All (3)".
  const QString what = count == 1 ? kind : QStringLiteral("%1 (%2)").arg(oneKind ? kind : tr("All")).arg(count);
  addTopLevelItem(new QTreeWidgetItem({tr("Selection"), what}));
  static const char* const labels[] = {QT_TR_NOOP("Layer"), QT_TR_NOOP("Color"), QT_TR_NOOP("Linetype"),
                                       QT_TR_NOOP("Lineweight"), QT_TR_NOOP("Linetype scale")};
  for (size_t i = 0; i < values.size(); ++i)
    addTopLevelItem(new QTreeWidgetItem({tr(labels[i]), values[i]}));
  return true;
}

void CJxPropertiesWindow::AddSelection(CJxAdditionalSelection* selection)
{
  // A null or an already listed selection is passed over, so each counts once. The list holds bare
  // pointers and deletes none of them.
  if (selection && !m_selections.contains(selection))
    m_selections.append(selection);
}

void CJxPropertiesWindow::RemoveSelection(CJxAdditionalSelection* selection) { m_selections.removeAll(selection); }

QString CJxPropertiesWindow::Value(const QString& property) const
{
  // The rows hold translated labels, so property must be the label as shown, in exact case. The
  // answer is as old as the last ForcedUpdate.
  const QList<QTreeWidgetItem*> found = findItems(property, Qt::MatchExactly, 0);
  return found.isEmpty() ? QString() : found.first()->text(1);
}

void CJxPropertiesWindow::keyPressEvent(QKeyEvent* event)
{
  // Up and down move through the list; everything else is the command
  // line's, except after a double click on a value: what the user types
  // then was meant for that value, which is read-only here, and it never
  // reaches the command line as a command. Escape or leaving the palette
  // gives the keys back.
  if (event->text().isEmpty() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    QTreeWidget::keyPressEvent(event);
    return;
  }
  if (m_holdingKeys) {
    // Escape ends the hold but is itself still accepted below, so it does not travel on to the
    // parent.
    if (event->key() == Qt::Key_Escape)
      m_holdingKeys = false;
    event->accept();
    return;
  }
  // Qt passes an ignored key event on to the parent widget, which is how typing leaves the
  // palette.
  event->ignore();
}

void CJxPropertiesWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
  QTreeWidget::mouseDoubleClickEvent(event);
  QTreeWidgetItem* item = itemAt(event->pos());
  // A double click on the empty area below the rows starts no hold.
  if (!item)
    return;
  m_holdingKeys = true;
  // Keys arrive only at the widget with the focus, and focusOutEvent can end the hold only if the
  // focus was here.
  setFocus(Qt::MouseFocusReason);
  QToolTip::showText(event->globalPos(), tr("%1 cannot be changed here.").arg(item->text(0)), this);
}

void CJxPropertiesWindow::focusOutEvent(QFocusEvent* event)
{
  m_holdingKeys = false;
  QTreeWidget::focusOutEvent(event);
}

void CJxPropertiesWindow::showEvent(QShowEvent* event)
{
  QTreeWidget::showEvent(event);
  // The drawing may have changed while the palette was hidden, so each showing reads it anew.
  ForcedUpdate();
}
