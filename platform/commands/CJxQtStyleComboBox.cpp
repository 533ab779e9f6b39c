/*
 * Runs a combo box that lists the values one drawing variable can take and writes the picked one
 * back. Collect fills two parallel lists, the texts shown and the values stored, and refresh puts
 * them into the box and selects the entry that matches CurrentValue. A pick reaches OnActivated,
 * which gives it to the selected entities or, when none takes it, to the variable, inside a
 * modeless operation and an undo step. It ends in Refresh, so the box shows what the drawing
 * really holds, also after a refused value. The drawing is the one given at construction, else the
 * active one.
 */
#include "CJxQtStyleComboBox.h"
#include "JxPropertyTexts.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <OdCmColor.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbEntity.h>
#include <OdEditor.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbSymbolTableRecord.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <OdSysVarInfo.h>
#include <QAbstractItemView>
#include <QSet>

namespace {

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// The records' names in one pass, each name once whatever its case (a
// file may repeat one): a table of many thousand layers fills at once.
void collectTable(const OdDbObjectId& tableId, QStringList& texts, QStringList& values)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull())
    return;
  // Names are compared case-folded but listed as written: with "Walls" and "WALLS" in the table,
  // the one met first is kept.
  QSet<QString> seen;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbSymbolTableRecord> record = it->getRecord();
    if (record.isNull())
      continue;
    const QString name = fromOd(record->getName());
    if (seen.contains(name.toCaseFolded()))
      continue;
    seen.insert(name.toCaseFolded());
    texts << name;
    values << name;
  }
}

void collectDictionary(const OdDbObjectId& dictionaryId, QStringList& texts, QStringList& values)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
  if (dictionary.isNull())
    return;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    const QString name = fromOd(it->name());
    texts << name;
    values << name;
  }
}

OdSysVarInfo* variableEntry(const QString& name)
{
  // The lookup yields null when the variable is unknown or the dictionary is of another type;
  // callers test for it and do not delete the entry.
  OdSmartPtr<OdRxDictionary> dictionary = odDbSysVarDictionary();
  auto* variables = dynamic_cast<OdSysVarDictionary*>(dictionary.get());
  return variables ? variables->find(OdString(name.toStdWString())) : nullptr;
}

} // namespace

CJxQtStyleComboBox::CJxQtStyleComboBox(QWidget* parent, CJxDatabase* database, Source source, const char* variable,
                                       bool preview)
  : QComboBox(parent), m_database(database), m_source(source), m_variable(QString::fromLatin1(variable)),
    m_preview(preview)
{
  setObjectName(m_variable);
  setToolTip(m_variable);
  // activated is emitted for the user's picks only, so the setCurrentIndex in refresh does not
  // come back as a change to the drawing.
  connect(this, QOverload<int>::of(&QComboBox::activated), this, &CJxQtStyleComboBox::OnActivated);
  // The drawing's tables and values change under the list; it follows them
  // while it is shown.
  m_refresh.setInterval(700);
  connect(&m_refresh, &QTimer::timeout, this, [this]() {
    // A tick is skipped while the popup is open, as refilling the list would move the entries
    // under the user's pointer. The timer does not run until SetFollowsDrawing(true).
    if (isVisible() && !view()->isVisible())
      refresh(false);
  });
}

void CJxQtStyleComboBox::SetFollowsDrawing(bool follow)
{
  if (follow)
    m_refresh.start();
  else
    m_refresh.stop();
}

CJxQtStyleComboBox::~CJxQtStyleComboBox() = default;

OdDbDatabase* CJxQtStyleComboBox::Drawing() const
{
  // A drawing given at construction wins; without one the answer can differ from call to call, as
  // the active document changes.
  if (m_database)
    return m_database;
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  return document ? document->GetJxDatabase() : nullptr;
}

void CJxQtStyleComboBox::Collect(OdDbDatabase* database, QStringList& texts, QStringList& values) const
{
  // Every case must add to texts and values in step: the index of an entry in the box is used as
  // the index into m_values.
  switch (m_source) {
  case kColors: {
    texts << JxPropertyTexts::ColorIndexName(256) << JxPropertyTexts::ColorIndexName(0);
    // applyTo compares with these exact upper-case spellings; spelled otherwise, they would go
    // through toInt there and become index 0.
    values << QStringLiteral("BYLAYER") << QStringLiteral("BYBLOCK");
    for (int i = 1; i <= 7; ++i) {
      texts << JxPropertyTexts::ColorIndexName(i);
      values << QString::number(i);
    }
    break;
  }
  case kLineweights: {
    // The numbers are stored as decimal text and cast to OdDb::LineWeight in applyTo, so an added
    // one has to be a value of that enum.
    static const int weights[] = {-1, -2, -3, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100,
                                  106, 120, 140, 158, 200, 211};
    for (int weight : weights) {
      texts << JxPropertyTexts::LineweightName(weight);
      values << QString::number(weight);
    }
    break;
  }
  case kLinetypes:
    collectTable(database->getLinetypeTableId(), texts, values);
    break;
  case kLayers:
    collectTable(database->getLayerTableId(), texts, values);
    break;
  case kTextStyles:
    collectTable(database->getTextStyleTableId(), texts, values);
    break;
  case kDimStyles:
    collectTable(database->getDimStyleTableId(), texts, values);
    break;
  case kPlotStyles:
    texts << tr("ByLayer") << tr("ByBlock");
    values << QStringLiteral("ByLayer") << QStringLiteral("ByBlock");
    // The argument false asks for the dictionary without creating it, so filling a list does not
    // change the drawing. With no dictionary, only the two fixed entries remain.
    collectDictionary(database->getPlotStyleNameDictionaryId(false), texts, values);
    break;
  case kMLineStyles:
    collectDictionary(database->getMLStyleDictionaryId(false), texts, values);
    break;
  case kTableStyles:
    collectDictionary(database->getTableStyleDictionaryId(false), texts, values);
    break;
  }
}

QString CJxQtStyleComboBox::CurrentValue(OdDbDatabase* database) const
{
  OdSysVarInfo* entry = variableEntry(m_variable);
  if (!entry)
    return QString();
  try {
    OdResBufPtr value = entry->get(database);
    if (value.isNull())
      return QString();
    // The conversion below changes the buffer in place, so it gets a copy, cut off from any chain
    // by setNext, and the value handed out by get stays as it was.
    OdResBufPtr copy = OdResBuf::newRb(value->restype());
    copy->copyFrom(value.get());
    copy->setNext(nullptr);
    // Brings the stored form to the outside form, the one the entries of Collect are written in;
    // OnActivated maps the other way before it sets the variable.
    if (entry->mapTypeFn())
      entry->mapTypeFn()(database, copy.get(), OdSysVarInfo::kToExternal);
    switch (copy->kind()) {
    case OdResBuf::kString: return fromOd(copy->getString());
    case OdResBuf::kInt16: return QString::number(copy->getInt16());
    case OdResBuf::kInt32: return QString::number(copy->getInt32());
    default: return QString();
    }
  } catch (const OdError&) {
    return QString();
  }
}

void CJxQtStyleComboBox::Refresh() { refresh(true); }

void CJxQtStyleComboBox::refresh(bool always)
{
  OdDbDatabase* database = Drawing();
  // The current value is read on every call, even when the entries are not collected again.
  const QString current = database ? CurrentValue(database) : QString();
  // Following the drawing, the entries are collected again only once it
  // changed: a table of many thousand records is not read a few times a
  // second for nothing.
  const OdUInt64 changes = database ? database->changeCount() : 0;
  // A forced call, another drawing or a new change count leads to a new collection. The count was
  // taken before collecting, so a change made meanwhile is seen on the next tick.
  if (always || database != m_collectedFrom || changes != m_collectedAt) {
    QStringList texts, values;
    if (database)
      Collect(database, texts, values);
    m_collectedFrom = database;
    m_collectedAt = changes;
    // Equal values leave the box untouched, so a change elsewhere in the drawing does not refill
    // it.
    if (values != m_values) {
      // clear and addItems move the current index; with signals blocked, listeners do not take
      // that for a choice.
      blockSignals(true);
      clear();
      addItems(texts);
      m_values = values;
      blockSignals(false);
    }
  }
  // -1 stays when no entry matches, and the box then shows no choice: the colour list ends at
  // index 7, so a current colour of 30 leaves it blank. Case is ignored, so "ByLayer" finds
  // "BYLAYER".
  int at = -1;
  for (int i = 0; i < m_values.size() && at < 0; ++i)
    if (m_values[i].compare(current, Qt::CaseInsensitive) == 0)
      at = i;
  if (at != currentIndex()) {
    blockSignals(true);
    setCurrentIndex(at);
    blockSignals(false);
  }
  bool enabled = database != nullptr;
  if (enabled && IsDisabledOnCommand()) {
    auto* context = dynamic_cast<CJxCommandContext*>(ACTIVE_DOCUMENT());
    enabled = !context || context->IsQuiescent();
  }
  setEnabled(enabled);
}

void CJxQtStyleComboBox::showPopup()
{
  // The entries are brought up to date before the popup opens, since the timer leaves them alone
  // while it is open.
  Refresh();
  QComboBox::showPopup();
}

void CJxQtStyleComboBox::showEvent(QShowEvent* event)
{
  Refresh();
  QComboBox::showEvent(event);
}

namespace {
// The control name of a list in the editor's modeless operations
// ("COLOR_VALUE" ...), which the action recorder turns into commands.
const char* controlName(CJxQtStyleComboBox::Source source)
{
  switch (source) {
  case CJxQtStyleComboBox::kColors: return "COLOR";
  case CJxQtStyleComboBox::kLinetypes: return "LINETYPE";
  case CJxQtStyleComboBox::kLineweights: return "LINEWEIGHT";
  case CJxQtStyleComboBox::kLayers: return "LAYER";
  case CJxQtStyleComboBox::kPlotStyles: return "PLOTSTYLE";
  case CJxQtStyleComboBox::kTextStyles: return "TEXTSTYLE";
  case CJxQtStyleComboBox::kDimStyles: return "DIMSTYLE";
  case CJxQtStyleComboBox::kMLineStyles: return "RICHLINESTYLE";
  case CJxQtStyleComboBox::kTableStyles: return "TABLESTYLE";
  }
  return "";
}

// Raises the modeless operation around a change made outside any command.
class ModelessOperation {
public:
  // The start is raised here and the end in the destructor, so each way out of OnActivated closes
  // the operation. The name is kept because both calls must pass the same one, such as
  // "COLOR_VALUE".
  explicit ModelessOperation(CJxQtStyleComboBox::Source source)
    : m_context(OdString(QStringLiteral("%1_VALUE").arg(QLatin1String(controlName(source))).toStdWString()))
  {
    if (OdEditorImpl* editor = odedEditor())
      editor->fire_modelessOperationWillStart(m_context);
  }
  ~ModelessOperation()
  {
    if (OdEditorImpl* editor = odedEditor())
      editor->fire_modelessOperationEnded(m_context);
  }

private:
  OdString m_context;
};

// The selected entities of the active drawing, when the list's drawing is
// the active one; empty otherwise.
OdArray<OdDbObjectId> selectedEntities(OdDbDatabase* database)
{
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  // A list bound to another drawing gets no ids, so a pick in it cannot reach entities of the
  // active one.
  if (!document || static_cast<OdDbDatabase*>(document->GetJxDatabase()) != database || !document->GetJxUserIO())
    return OdArray<OdDbObjectId>();
  CJxSelectionSet* selection = document->GetJxUserIO()->GetJxMainSelection();
  return selection ? selection->GetIdArray() : OdArray<OdDbObjectId>();
}

// A pick made while the drawing runs no command is an undo step of its
// own, labelled by the list ("LAYER"): undone, it takes back the pick
// alone, not the command before it. Inside a command it is part of that
// command's step.
void beginUndoStep(OdDbDatabase* database, CJxQtStyleComboBox::Source source)
{
  CJxDocument* document = GetJxSystemServices() ? ACTIVE_DOCUMENT() : nullptr;
  CJxDatabase* drawing = document ? document->GetJxDatabase() : nullptr;
  // The undo record is started on the active document's drawing only; a list bound to another
  // drawing starts none.
  if (!drawing || static_cast<OdDbDatabase*>(drawing) != database)
    return;
  auto* commands = dynamic_cast<CJxCommandContext*>(document);
  if (commands && !commands->IsQuiescent())
    return;
  drawing->StartUndoRecord(CJxString(QString::fromLatin1(controlName(source))));
}

// Gives the entity the value picked; false for a list whose property no
// entity has here.
bool applyTo(OdDbEntity* entity, CJxQtStyleComboBox::Source source, const QString& text)
{
  const OdString value(text.toStdWString());
  switch (source) {
  case CJxQtStyleComboBox::kColors: {
    OdCmColor color;
    if (text == QLatin1String("BYLAYER"))
      color.setColorMethod(OdCmColor::kByLayer);
    else if (text == QLatin1String("BYBLOCK"))
      color.setColorMethod(OdCmColor::kByBlock);
    else
      color.setColorIndex(OdInt16(text.toInt()));
    entity->setColor(color);
    return true;
  }
  case CJxQtStyleComboBox::kLayers: entity->setLayer(value); return true;
  case CJxQtStyleComboBox::kLinetypes: entity->setLinetype(value); return true;
  case CJxQtStyleComboBox::kLineweights: entity->setLineWeight(OdDb::LineWeight(text.toInt())); return true;
  // The false sends OnActivated on to the variable, so a text style or dimension style pick sets
  // the current style even with entities selected.
  default: return false;
  }
}
}

void CJxQtStyleComboBox::OnActivated(int index)
{
  OdDbDatabase* database = Drawing();
  OdSysVarInfo* entry = variableEntry(m_variable);
  // A preview list, or a pick that cannot be carried out, changes nothing; Refresh puts the box
  // back to the current value.
  if (m_preview || !database || !entry || index < 0 || index >= m_values.size()) {
    Refresh();
    return;
  }
  // Copied first, because a refresh may replace m_values.
  const QString text = m_values[index];
  ModelessOperation operation(m_source);
  beginUndoStep(database, m_source);
  // With entities selected the pick changes them, not the current value.
  const OdArray<OdDbObjectId> selected = selectedEntities(database);
  bool applied = false;
  for (const OdDbObjectId& id : selected) {
    OdDbObjectPtr object;
    // An entity that is erased or cannot be opened for writing is passed over, and the others
    // still get the value.
    if (id.openObject(object, OdDb::kForWrite, false) != eOk || object.isNull())
      continue;
    if (auto* entity = dynamic_cast<OdDbEntity*>(object.get())) {
      try {
        // applyTo stands on the left so that it runs for every entity; with applied first, ||
        // would skip it after the first success.
        applied = applyTo(entity, m_source, text) || applied;
      } catch (const OdError&) {
        // A value the entity refuses leaves it as it was.
      }
    }
  }
  // One entity that took the value is enough to leave the variable alone.
  if (applied) {
    Refresh();
    return;
  }
  OdResBufPtr value;
  // The line weight travels as a 16-bit number and the other lists as text, so colour index 3 is
  // handed on as "3" and left to the variable's mapping to convert.
  if (m_source == kLineweights) {
    value = OdResBuf::newRb(5003);
    value->setInt16(OdInt16(text.toInt()));
  } else {
    value = OdResBuf::newRb(5005, OdString(text.toStdWString()));
  }
  try {
    if (entry->mapTypeFn())
      entry->mapTypeFn()(database, value.get(), OdSysVarInfo::kToInternal);
    entry->set(database, value.get());
  } catch (const OdError&) {
    // A value the variable refuses leaves it as it was; the list shows so.
  }
  Refresh();
}
