/*
 * Gives callers access to one table style of a drawing: its name, whether it is the current style,
 * and the look of its title, header and data rows. The calls reach the style through getObjectPtr
 * and return 1 when done, or 0 when something is missing or refused. Name work goes through the
 * drawing's table style dictionary, where the name is the style's key. Alignment, text style and
 * text height check the row kind first, margins turn it into a cell style name, and colours and
 * borders translate it with vqTable_o::RowTypeOf. Colour getters share readColor, and colour and
 * border setters share change.
 */
#include "vqTableStyle_o.h"
#include "vqDocument_o.h"
#include "vqTableStyleManager_o.h"
#include "vqUtility.h"
#include "vqColor_o.h"
#include "vqTable_o.h"
#include <CJxDatabase.h>
#include <NimbrelAssert.h>
#include <OdDbDictionary.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdError.h>

namespace {

// Guards the alignment, text style and text height calls, which hand the cell type to the kit as a
// plain int. The colour and border calls translate the type with vqTable_o::RowTypeOf instead.
bool rowKind(vqTableCellType_e type)
{
  return type == vqTableCellType_Title || type == vqTableCellType_Header || type == vqTableCellType_Data;
}

// The kit's cell style name of a row kind, for the margins; the
// assertion reporter hears of any other kind.
OdString cellStyleName(vqTableCellType_e type)
{
  switch (type) {
  case vqTableCellType_Title: return L"_TITLE";
  case vqTableCellType_Header: return L"_HEADER";
  case vqTableCellType_Data: return L"_DATA";
  default:
    NimbrelAssertFuncW(L"0", L"vqTableStyle_o", __LINE__);
    return OdString();
  }
}

// Case does not matter: "Standard" and "standard" both match, while "Standard 2" does not. Rename
// applies this to the old name and the new one.
bool isStandard(QString const& name) { return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0; }

} // namespace

vqTableStyle_o::vqTableStyle_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  // A null id would leave the object with nothing to open, since later calls reach the style
  // through this id.
  NIMBREL_ASSERT(!id.isNull());
  setVqType(vqTableStyleType);
}

// Finds the key under which the dictionary files this object id. A missing database or dictionary
// gives an empty string, which get_Name takes as failure.
OdString vqTableStyle_o::dictionaryName()
{
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return OdString();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(db->getTableStyleDictionaryId(false).openObject().get());
  return dictionary.isNull() ? OdString() : dictionary->nameAt(GetObjectId());
}

int vqTableStyle_o::get_Name(QString* name)
{
  if (!name || !GetJxDatabase())
    return 0;
  // Opened only to make sure the style is still there; the name itself comes from the dictionary.
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  const OdString key = dictionaryName();
  if (key.isEmpty())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(key);
  return 1;
}

// Renames by changing the style's key in the dictionary. *result starts as Error and becomes
// AlreadyExists or Success later, so the other early returns need not set it. The standard style
// keeps its name, and no other style can take that name.
int vqTableStyle_o::Rename(QString const& name, vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  if (isStandard(name) || name.isEmpty())
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    // Opened for change first, so a style that does not open that way stops the rename before the
    // dictionary is touched.
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(db->getTableStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    // An empty old name means the dictionary does not list this style, so there is no key to
    // change.
    const OdString oldName = dictionary->nameAt(GetObjectId());
    if (oldName.isEmpty() || isStandard(vqUtility::ConvertOdStringToQString(oldName)))
      return 0;
    const OdString newName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectPtr other = dictionary->getAt(newName, OdDb::kForRead);
    // The style's own name counts as taken, as a line style's does.
    if (!other.isNull() && other->isKindOf(OdDbTableStyle::desc())) {
      *result = vqCreateObjectResult_AlreadyExists;
      return 0;
    }
    other.release();
    // The drawing keeps its current table style by name too; a renamed
    // current style stays current under its new name.
    const bool current = vqTableStyleManager_o::GetActiveTableStyleVq(db) == GetObjectId();
    if (oldName != newName && !dictionary->setName(oldName, newName))
      return 0;
    // The test for current ran before setName, while the name kept by the drawing still matched
    // the dictionary key. Setting the style again stores the new name.
    if (current)
      vqTableStyleManager_o::SetCurrentTableStyle(db, GetObjectId());
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::Activate()
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || GetObjectId().isNull())
    return 0;
  try {
    // Only a live style becomes current.
    if (OdDbTableStylePtr(getObjectPtr(false, false)).isNull())
      return 0;
    vqTableStyleManager_o::SetCurrentTableStyle(db, GetObjectId());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Bottom to top reads as Up and top to bottom as Down. With any other flow *orientation keeps the
// caller's value and the call still returns 1.
int vqTableStyle_o::get_HeaderOrientation(vqTableHeaderOrientation_e* orientation)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!orientation || style.isNull())
    return 0;
  if (style->flowDirection() == OdDbTableStyle::kBtoT)
    *orientation = vqTableHeaderOrientation_Up;
  else if (style->flowDirection() == OdDbTableStyle::kTtoB)
    *orientation = vqTableHeaderOrientation_Down;
  return 1;
}

// Zero is refused. Up puts the header at the bottom with the rows growing upwards; any other
// nonzero value is stored as top to bottom.
int vqTableStyle_o::put_HeaderOrientation(vqTableHeaderOrientation_e orientation)
{
  if (int(orientation) == 0)
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setFlowDirection(orientation == vqTableHeaderOrientation_Up ? OdDbTableStyle::kBtoT
                                                                       : OdDbTableStyle::kTtoB);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetAlignment(vqTableCellType_e cellType, vqTableCellAlignment_e* alignment)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!alignment || style.isNull() || !rowKind(cellType))
    return 0;
  // The kit's numbers 1 to 9 carry over to the enum unchanged, so 5 is read as alignment 5.
  // Outside that range *alignment is left as the caller had it.
  const OdInt16 kit = style->alignment(int(cellType));
  if (kit >= 1 && kit <= 9)
    *alignment = vqTableCellAlignment_e(kit);
  return 1;
}

int vqTableStyle_o::SetAlignment(vqTableCellType_e cellType, vqTableCellAlignment_e alignment)
{
  // Checked before opening, so a bad value never opens the style for change.
  if (int(alignment) < 1 || int(alignment) > 9 || !rowKind(cellType))
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setAlignment(OdInt16(alignment), int(cellType));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetTextStyle(vqTableCellType_e cellType, QString* name)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!name || style.isNull() || !rowKind(cellType))
    return 0;
  // The style holds the id of a text style record, not a name, so the record has to be opened to
  // read its name.
  OdDbTextStyleTableRecordPtr record =
    OdDbTextStyleTableRecord::cast(style->textStyle(int(cellType)).openObject().get());
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqTableStyle_o::SetTextStyle(vqTableCellType_e cellType, QString const& name)
{
  if (!rowKind(cellType) || name.isEmpty())
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull() || !style->database())
      return 0;
    // The name is looked up in the style's own database, which keeps the stored id within the same
    // drawing.
    OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(style->database()->getTextStyleTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
    // An erased record can still have an id, so it is refused here like a name that was not found.
    if (id.isNull() || id.isErased())
      return 0;
    style->setTextStyle(id, int(cellType));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::GetTextHeight(vqTableCellType_e cellType, double* height)
{
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (!height || style.isNull() || !rowKind(cellType))
    return 0;
  *height = style->textHeight(int(cellType));
  return 1;
}

// The height goes to the kit as given; an OdError thrown by the kit is what turns a value down and
// makes the result 0.
int vqTableStyle_o::SetTextHeight(vqTableCellType_e cellType, double height)
{
  if (!rowKind(cellType))
    return 0;
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    style->setTextHeight(height, int(cellType));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Serves both margin getters, with kitMargin choosing the side. The kit keeps these margins by
// cell style name, so vqTableCellType_Title asks for the margin of "_TITLE".
int vqTableStyle_o::getMargin(vqTableCellType_e cellType, int kitMargin, double* margin)
{
  if (!margin)
    return 0;
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  // Looked up once the style is open, so the assertion for an unknown kind is reached only with a
  // style at hand. The empty name then ends the call with 0.
  const OdString name = cellStyleName(cellType);
  if (name.isEmpty())
    return 0;
  try {
    *margin = style->margin(kitMargin, name);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Writes the same side and the same named cell style that getMargin reads. The margin value is not
// checked here.
int vqTableStyle_o::setMargin(vqTableCellType_e cellType, int kitMargin, double margin)
{
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    const OdString name = cellStyleName(cellType);
    if (name.isEmpty())
      return 0;
    style->setMargin(kitMargin, margin, name);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The left cell margin stands for the horizontal one. The setter writes that same side, so the
// pair must be changed together.
int vqTableStyle_o::GetHorizontalMargin(vqTableCellType_e cellType, double* margin)
{
  return getMargin(cellType, OdDb::kCellMarginLeft, margin);
}

int vqTableStyle_o::SetHorizontalMargin(vqTableCellType_e cellType, double margin)
{
  return setMargin(cellType, OdDb::kCellMarginLeft, margin);
}

// The top cell margin stands for the vertical one, in the getter and the setter alike.
int vqTableStyle_o::GetVerticalMargin(vqTableCellType_e cellType, double* margin)
{
  return getMargin(cellType, OdDb::kCellMarginTop, margin);
}

int vqTableStyle_o::SetVerticalMargin(vqTableCellType_e cellType, double margin)
{
  return setMargin(cellType, OdDb::kCellMarginTop, margin);
}

// Colours and borders by row type: the kit is asked whatever the row kind
// (it refuses a kind outside title, header and data, which gives false).

int vqTableStyle_o::readColor(vqColor** color, std::function<OdCmColor(OdDbTableStyle const&)> const& read)
{
  if (!color)
    return 0;
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  // The read function may throw for a row kind the kit refuses. *color is assigned only after it
  // has returned, so the caller's pointer is untouched in that case.
  try {
    const OdCmColor kit = read(*style);
    *color = vqColor_o::MakeValue(kit);
    return *color ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

// Opens the style for change, runs the edit on it and turns an OdError into 0. The edit has
// finished before this returns, which is why the setters' lambdas can capture their local
// variables by reference.
int vqTableStyle_o::change(std::function<void(OdDbTableStyle&)> const& write)
{
  try {
    OdDbTableStylePtr style = getObjectPtr(true, false);
    if (style.isNull())
      return 0;
    write(*style);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// No fill is a flag of its own in the kit, so the flag is asked before the colour and reported as
// a kNone colour. SetBackgroundColor takes such a colour back and sets the flag.
int vqTableStyle_o::GetBackgroundColor(vqTableCellType_e cellType, vqColor** color)
{
  const int row = vqTable_o::RowTypeOf(cellType);
  return readColor(color, [&](OdDbTableStyle const& s) {
    return s.isBackgroundColorNone(row) ? OdCmColor(OdCmColor::kNone) : s.backgroundColor(row);
  });
}

int vqTableStyle_o::SetBackgroundColor(vqTableCellType_e cellType, vqColor* color)
{
  // The cast gives null both for a null argument and for a vqColor of another class, so one test
  // covers both.
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  const int row = vqTable_o::RowTypeOf(cellType);
  return change([&](OdDbTableStyle& s) {
    if (kit.isNone())
      s.setBackgroundColorNone(true, row);
    else
      s.setBackgroundColor(kit, row);
  });
}

int vqTableStyle_o::GetTextColor(vqTableCellType_e cellType, vqColor** color)
{
  const int row = vqTable_o::RowTypeOf(cellType);
  return readColor(color, [&](OdDbTableStyle const& s) { return s.color(row); });
}

int vqTableStyle_o::SetTextColor(vqTableCellType_e cellType, vqColor* color)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  const int row = vqTable_o::RowTypeOf(cellType);
  return change([&](OdDbTableStyle& s) { s.setColor(kit, row); });
}

int vqTableStyle_o::GetBordersVisibility(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, bool* visible)
{
  if (!visible)
    return 0;
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  try {
    const OdDb::Visibility kit = style->gridVisibility(int(lineType), vqTable_o::RowTypeOf(cellType));
    // Any state besides these two leaves *visible as the caller had it, with a result of 1.
    if (kit == OdDb::kVisible)
      *visible = true;
    else if (kit == OdDb::kInvisible)
      *visible = false;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The border value reaches the kit as it is, without the IsBorderLineType test made by the table's
// own border calls.
int vqTableStyle_o::SetBordersVisibility(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, bool visible)
{
  const int row = vqTable_o::RowTypeOf(cellType);
  return change([&](OdDbTableStyle& s) {
    s.setGridVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, int(lineType), row);
  });
}

int vqTableStyle_o::GetBordersColor(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, vqColor** color)
{
  const int row = vqTable_o::RowTypeOf(cellType);
  return readColor(color, [&](OdDbTableStyle const& s) { return s.gridColor(int(lineType), row); });
}

int vqTableStyle_o::SetBordersColor(vqTableCellType_e cellType, vqTableBordersLineType_e lineType, vqColor* color)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  const int row = vqTable_o::RowTypeOf(cellType);
  return change([&](OdDbTableStyle& s) { s.setGridColor(kit, int(lineType), row); });
}

// Weights are cast by number between the two enums, here and in the setter, so both enums have to
// keep matching values.
int vqTableStyle_o::GetBordersLineWeight(vqTableCellType_e cellType, vqTableBordersLineType_e lineType,
                                         vqLineWeight_e* weight)
{
  if (!weight)
    return 0;
  OdDbTableStylePtr style = getObjectPtr(false, false);
  if (style.isNull())
    return 0;
  try {
    *weight = vqLineWeight_e(style->gridLineWeight(int(lineType), vqTable_o::RowTypeOf(cellType)));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTableStyle_o::SetBordersLineWeight(vqTableCellType_e cellType, vqTableBordersLineType_e lineType,
                                         vqLineWeight_e weight)
{
  const int row = vqTable_o::RowTypeOf(cellType);
  return change([&](OdDbTableStyle& s) { s.setGridLineWeight(OdDb::LineWeight(weight), int(lineType), row); });
}
