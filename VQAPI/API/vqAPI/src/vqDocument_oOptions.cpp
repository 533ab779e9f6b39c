// The document's command options: the drawing's variables by the typed
// option enumerations. A getter reads the variable's value in the kinds of
// value it accepts; a setter copies the current value, puts the new one in
// with the current value's type (cut to the stored width; a colour option
// past 256 and a type it does not take are refused) and only then starts
// its undo record and stores.
#include "vqDocument_o.h"
#include "vqOptionVariables.h"
#include "vqSysVars_o.h"
#include <CJxString.h>
#include <OdCmColor.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>

static_assert(vqSetCommandOptionResult_NoVariable == int(vqOptionRefusal_NoVariable) && vqSetCommandOptionResult_ReadOnly == int(vqOptionRefusal_ReadOnly) &&
                vqSetCommandOptionResult_InvalidValue == int(vqOptionRefusal_InvalidValue),
              "the shared refusals are this enumeration's");

namespace {

// An integer into a value of type 280, 5003 or (with int32) 5010, cut to the
// width the type holds; false when the type is another.
bool putInteger(OdResBuf* value, int type, long number, bool int32)
{
  switch (type) {
  case 280:
    value->setInt16(OdInt16(OdInt8(number & 0xff)));
    return true;
  case 5003: {
    const OdInt16 cut = OdInt16(number & 0xffff);
    // A switch keeps its kind: 0 or 1 only.
    if (value->kind() == OdResBuf::kBool) {
      if (cut != 0 && cut != 1)
        return false;
      value->setBool(cut != 0);
      return true;
    }
    value->setInt16(cut);
    return true;
  }
  case 5010:
    if (!int32)
      return false;
    value->setInt32(OdInt32(number & 0xffffffffL));
    return true;
  default:
    return false;
  }
}

// The options of the four colour variables.
bool isColourOption(vqCommandOptionInt16_e option)
{
  return option == vqCommandOptionInt16_SetActLClr || option == vqCommandOptionInt16_SetDmDLClr ||
         option == vqCommandOptionInt16_SetDmELClr || option == vqCommandOptionInt16_SetDmTxtClr;
}

// The arrow-block options, whose block names are kept with a leading "_".
bool isArrowOption(vqCommandOptionString_e option)
{
  return option == vqCommandOptionString_SetDmArwBlk || option == vqCommandOptionString_SetDmArwBlk1 ||
         option == vqCommandOptionString_SetDmArwBlk2 || option == vqCommandOptionString_SetDmLdrBlk;
}

} // namespace

template <class Read>
int vqDocument_o::getCommandOption(QString const& name, vqGetCommandOptionResult_e* result, Read read)
{
  *result = vqReadOption(name, GetJxDatabase(), read) ? vqGetCommandOptionResult_Success
                                                      : vqGetCommandOptionResult_NoVariable;
  return 1;
}

template <class Fill>
int vqDocument_o::setCommandOption(QString const& name, vqSetCommandOptionResult_e* result, Fill fill)
{
  if (!result)
    return 0;
  CJxDatabase* database = GetJxDatabase();
  OdResBufPtr current, value;
  if (const vqOptionRefusal_e refusal = vqPrepareOption(name, database, fill, current, value)) {
    *result = vqSetCommandOptionResult_e(refusal);
    return 1;
  }
  // A value the variable already holds changes nothing and records nothing.
  if (*current == *value) {
    *result = vqSetCommandOptionResult_Success;
    return 1;
  }
  StartUndoRecord(CJxString());
  *result = vqSetCommandOptionResult_e(vqSysVars_o::SetVariable(CJxString(name), database, value));
  return 1;
}

namespace {

bool readInteger(OdResBuf const* value, long* out, bool colour, bool int32)
{
  switch (value->restype()) {
  case 280: *out = long(OdInt8(value->getInt16())); return true;
  case 5003: *out = long(value->getInt16()); return true;
  case 5010:
    if (!int32)
      return false;
    *out = long(value->getInt32());
    return true;
  case 5011:
    if (!colour)
      return false;
    *out = long(OdUInt16(value->getInt16()));
    return true;
  default: return false;
  }
}

bool isReal(int type) { return type == 5001 || type == 5004 || type == 5008; }

// An object id, as 330 or in the kit's form of an entity name (5006).
bool isObjectId(int type) { return type == 330 || type == 5006; }

} // namespace

int vqDocument_o::GetCommandOptionInt8(vqCommandOptionInt8_e option, long* value, vqGetCommandOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForInt8(option), result,
                          [value](OdSysVarInfo*, OdResBuf* rb) { return readInteger(rb, value, false, false); });
}

int vqDocument_o::GetCommandOptionInt16(vqCommandOptionInt16_e option, long* value, vqGetCommandOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForInt16(option), result,
                          [value](OdSysVarInfo*, OdResBuf* rb) { return readInteger(rb, value, true, false); });
}

int vqDocument_o::GetCommandOptionInt32(vqCommandOptionInt32_e option, long* value, vqGetCommandOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForInt32(option), result,
                          [value](OdSysVarInfo*, OdResBuf* rb) { return readInteger(rb, value, false, true); });
}

int vqDocument_o::GetCommandOptionDouble(vqCommandOptionDouble_e option, double* value,
                                         vqGetCommandOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0.0;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForDouble(option), result,
                          [value](OdSysVarInfo*, OdResBuf* rb) {
                            if (!isReal(rb->restype()))
                              return false;
                            *value = rb->getDouble();
                            return true;
                          });
}

int vqDocument_o::GetCommandOptionBool(vqCommandOptionBool_e option, bool* value, vqGetCommandOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = false;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForBool(option), result,
                          [value](OdSysVarInfo*, OdResBuf* rb) {
                            if (rb->restype() == 290)
                              *value = rb->getBool();
                            else if (rb->restype() == 5003)
                              *value = rb->getInt16() != 0;
                            else
                              return false;
                            return true;
                          });
}

int vqDocument_o::GetCommandOptionString(vqCommandOptionString_e option, QString* value,
                                         vqGetCommandOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  value->clear();
  CJxDatabase* database = GetJxDatabase();
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForString(option), result,
                          [value, database](OdSysVarInfo* entry, OdResBuf* rb) {
                            const int type = rb->restype();
                            if (type == 5005) {
                              *value = QString::fromStdWString(rb->getString().str());
                              return true;
                            }
                            if (!isObjectId(type) && type != 5003)
                              return false;
                            if (entry->mapTypeFn()) {
                              try {
                                entry->mapTypeFn()(database, rb, OdSysVarInfo::kToExternal);
                                *value = QString::fromStdWString(rb->getString().str());
                              } catch (const OdError&) {
                                value->clear();
                              }
                            }
                            return true;
                          });
}

int vqDocument_o::GetCommandOptionPoint2D(vqCommandOptionPoint2d_e option, double* x, double* y,
                                          vqGetCommandOptionResult_e* result)
{
  if (!x || !y || !result)
    return 0;
  *x = *y = 0.0;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForPoint2d(option), result,
                          [x, y](OdSysVarInfo*, OdResBuf* rb) {
                            if (rb->restype() != 5002)
                              return false;
                            *x = rb->getPoint3d().x;
                            *y = rb->getPoint3d().y;
                            return true;
                          });
}

int vqDocument_o::GetCommandOptionPoint3D(vqCommandOptionPoint3d_e option, double* x, double* y, double* z,
                                          vqGetCommandOptionResult_e* result)
{
  if (!x || !y || !z || !result)
    return 0;
  *x = *y = *z = 0.0;
  return getCommandOption(vqSysVars_o::GetCommandOptionNameForPoint3d(option), result,
                          [x, y, z](OdSysVarInfo*, OdResBuf* rb) {
                            if (rb->restype() != 5009)
                              return false;
                            *x = rb->getPoint3d().x;
                            *y = rb->getPoint3d().y;
                            *z = rb->getPoint3d().z;
                            return true;
                          });
}

int vqDocument_o::SetCommandOptionInt8(vqCommandOptionInt8_e option, long value, vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForInt8(option), result,
                          [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            return putInteger(rb, type, value, false);
                          });
}

int vqDocument_o::SetCommandOptionInt16(vqCommandOptionInt16_e option, long value, vqSetCommandOptionResult_e* result)
{
  if (!result)
    return 0;
  // 256 (by layer) is the largest colour; a negative number is no colour.
  if (isColourOption(option) && (unsigned long)value >= 257) {
    *result = vqSetCommandOptionResult_InvalidValue;
    return 1;
  }
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForInt16(option), result,
                          [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            if (type != 5011)
                              return putInteger(rb, type, value, false);
                            // A colour by index: the low 16 bits, unsigned.
                            rb->setInt16(OdInt16(OdUInt16(value & 0xffff)));
                            return true;
                          });
}

int vqDocument_o::SetCommandOptionInt32(vqCommandOptionInt32_e option, long value, vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForInt32(option), result,
                          [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            return putInteger(rb, type, value, true);
                          });
}

int vqDocument_o::SetCommandOptionDouble(vqCommandOptionDouble_e option, double value,
                                         vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForDouble(option), result,
                          [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            if (!isReal(type))
                              return false;
                            rb->setDouble(value);
                            return true;
                          });
}

int vqDocument_o::SetCommandOptionBool(vqCommandOptionBool_e option, bool value, vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForBool(option), result,
                          [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            if (type == 290 || (type == 5003 && rb->kind() == OdResBuf::kBool))
                              rb->setBool(value);
                            else if (type == 5003)
                              rb->setInt16(value ? 1 : 0);
                            else
                              return false;
                            return true;
                          });
}

int vqDocument_o::SetCommandOptionString(vqCommandOptionString_e option, QString const& value,
                                         vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForString(option), result,
                          [&value, option](OdSysVarInfo* entry, CJxDatabase* database, int type, OdResBuf* rb) {
                            QString text = value;
                            if (type == 5005) {
                              rb->setString(OdString(text.toStdWString()));
                              return true;
                            }
                            if (!isObjectId(type))
                              return false;
                            if (isArrowOption(option) && !text.isEmpty() && !text.startsWith(QLatin1Char('_')))
                              text.prepend(QLatin1Char('_'));
                            const OdString named(text.toStdWString());
                            // These keep the text: the store turns it into the record.
                            if (isArrowOption(option) || option == vqCommandOptionString_SetCCSBase ||
                                option == vqCommandOptionString_SetShtCSNm) {
                              rb->setRestype(5005);
                              rb->setString(named);
                              return true;
                            }
                            if (!entry->mapTypeFn())
                              return true;
                            OdResBufPtr temporary = OdResBuf::newRb(5005, named);
                            entry->mapTypeFn()(database, temporary.get(), OdSysVarInfo::kToInternal);
                            // A style named by nothing is no style.
                            const bool isId = temporary->kind() == OdResBuf::kHandle ||
                                              temporary->kind() == OdResBuf::kObjectId;
                            if (option == vqCommandOptionString_SetNoteStyl && isId &&
                                temporary->getObjectId().isNull() && temporary->getHandle() == 0)
                              return false;
                            rb->copyFrom(temporary.get());
                            rb->setNext(nullptr);
                            return true;
                          });
}

int vqDocument_o::SetCommandOptionPoint2D(vqCommandOptionPoint2d_e option, double x, double y,
                                          vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForPoint2d(option), result,
                          [x, y](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            if (type != 5002)
                              return false;
                            rb->setPoint2d(OdGePoint2d(x, y));
                            return true;
                          });
}

int vqDocument_o::SetCommandOptionPoint3D(vqCommandOptionPoint3d_e option, double x, double y, double z,
                                          vqSetCommandOptionResult_e* result)
{
  return setCommandOption(vqSysVars_o::GetCommandOptionNameForPoint3d(option), result,
                          [x, y, z](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                            if (type != 5009)
                              return false;
                            rb->setPoint3d(OdGePoint3d(x, y, z));
                            return true;
                          });
}
