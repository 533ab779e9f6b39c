// The option tables and the common store of the options' setters.
#include "vqSysVars_o.h"
#include <CJxDatabase.h>
#include <CJxString.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <vqOptionTables.inc>

namespace {

// A code is unique only together with the application flag, since both families number their kinds
// from 0. Both therefore have to match.
const OptionKind& kindOf(bool application, int code)
{
  for (OptionKind const& kind : kOptionKinds)
    if (kind.application == application && kind.code == code)
      return kind;
  // Every code the name operations pass has a row in the table.
  return kOptionKinds[0];
}

QString nameOf(bool application, int code, int value)
{
  OptionKind const& kind = kindOf(application, code);
  for (int i = 0; i < kind.count; ++i)
    if (kind.rows[i].value == value)
      return QString::fromLocal8Bit(kind.rows[i].variable);
  // A value without a row gives a made-up name, the enum's name followed by _NO, instead of an
  // empty text.
  return QString::fromLocal8Bit(kind.enumName) + QStringLiteral("_NO");
}

// Turns the tables round, from a row's key to the pair of kind code and value. If a key occurs
// twice within a family, the later row replaces the earlier one.
template <class Option>
std::map<OdString, Option> reverseMap(bool application)
{
  std::map<OdString, Option> map;
  for (OptionKind const& kind : kOptionKinds)
    if (kind.application == application)
      for (int i = 0; i < kind.count; ++i)
        map[OdString(QString::fromLocal8Bit(kind.rows[i].key).toStdWString())] = Option{kind.code, kind.rows[i].value};
  return map;
}

// Variables naming a block or a coordinate system whose value is not turned
// into its outside form before it is stored.
bool keepsInnerForm(OdString const& name)
{
  // The comparison is exact, so the caller has to pass the name in upper case.
  static const wchar_t* const names[] = {L"DIMBLK", L"DIMBLK1", L"DIMBLK2", L"DIMLDRBLK", L"PUCSBASE", L"UCSBASE"};
  for (const wchar_t* n : names)
    if (name == OdString(n))
      return true;
  return false;
}

// Common store behind both setters; the result code tells why a value was refused. An unknown name
// is reported first, so it answers NoVariable even when the database or the value is null.
int store(const CJxString& name, CJxDatabase* database, OdSmartPtr<OdResBuf> value)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  const OdString key = name.toOdString();
  OdSysVarInfo* entry = dictionary ? dictionary->find(key) : nullptr;
  if (!entry)
    return vqSetCommandOptionResult_NoVariable;
  if (!database || value.isNull())
    return vqSetCommandOptionResult_InvalidValue;
  OdResBufPtr current;
  try {
    // The current value is read before anything is written, because its type and its length decide
    // how the new value is treated.
    current = entry->get(database);
  } catch (const OdError&) {
    return vqSetCommandOptionResult_InvalidValue;
  }
  // A variable without a current value has no type of its own, so the incoming value supplies it.
  const int type = current.isNull() ? value->restype() : current->restype();
  // Values of type 290 skip the mapping even when the entry has a map function.
  const bool maps = entry->mapTypeFn() && type != 290;
  // Needed for keepsInnerForm(): dimblk becomes DIMBLK and is then found in its list.
  const OdString upper = OdString(QString::fromStdWString(key.str()).toUpper().toStdWString());
  // The value goes to its outside form here and back to the inner form just before it is stored.
  // For the names in the list only the second step runs.
  if (maps && !keepsInnerForm(upper)) {
    try {
      entry->mapTypeFn()(database, value.get(), OdSysVarInfo::kToExternal);
    } catch (const OdError&) {
      return vqSetCommandOptionResult_InvalidValue;
    }
  }
  // Tested after the conversion, so a value that cannot be converted answers InvalidValue even for
  // a read-only variable.
  if (entry->isReadOnly())
    return vqSetCommandOptionResult_ReadOnly;
  // A variable whose value is a chain of several buffers is reported as read-only too.
  if (!current.isNull() && !current->next().isNull())
    return vqSetCommandOptionResult_ReadOnly;
  try {
    if (maps)
      entry->mapTypeFn()(database, value.get(), OdSysVarInfo::kToInternal);
    database->setSysVar(key, value.get());
    // Success is judged by reading the variable back, not by the call to setSysVar() alone.
    OdResBufPtr stored = database->getSysVar(key);
    if (!stored.isNull() && *stored == *value)
      return vqSetCommandOptionResult_Success;
    // A record given by its name reads back as the record: both are
    // compared in their outside form, names in any case.
    if (maps && !stored.isNull()) {
      // The map function changes the buffer it is given, so the comparison works on copies and
      // leaves the stored and the passed value alone.
      OdResBufPtr a = OdResBuf::newRb(stored->restype()), b = OdResBuf::newRb(value->restype());
      a->copyFrom(stored.get());
      b->copyFrom(value.get());
      entry->mapTypeFn()(database, a.get(), OdSysVarInfo::kToExternal);
      entry->mapTypeFn()(database, b.get(), OdSysVarInfo::kToExternal);
      // Both kinds are checked before getString() is used. Standard and STANDARD count as equal
      // here.
      if (a->kind() == OdResBuf::kString && b->kind() == OdResBuf::kString &&
          a->getString().iCompare(b->getString()) == 0)
        return vqSetCommandOptionResult_Success;
    }
    return vqSetCommandOptionResult_InvalidValue;
  } catch (const OdError&) {
    return vqSetCommandOptionResult_InvalidValue;
  }
}

} // namespace

// Both maps are filled once during static initialisation. Within one source file that runs in
// order of definition, so the option tables have to stand above this line.
const std::map<OdString, vqSysVars_o::vqCommandOption> vqSysVars_o::Dictionary = vqSysVars_o::CreateDictionary();
const std::map<OdString, vqSysVars_o::vqApplicationOption> vqSysVars_o::ApplicationOptionDictionary =
  vqSysVars_o::CreateApplicationOptionDictionary();

std::map<OdString, vqSysVars_o::vqCommandOption> vqSysVars_o::CreateDictionary()
{
  return reverseMap<vqCommandOption>(false);
}

std::map<OdString, vqSysVars_o::vqApplicationOption> vqSysVars_o::CreateApplicationOptionDictionary()
{
  return reverseMap<vqApplicationOption>(true);
}

// The number passed is the kind's code and has to agree with the option tables. The command family
// uses 0 to 7.
QString vqSysVars_o::GetCommandOptionNameForBool(vqCommandOptionBool_e o) { return nameOf(false, 0, o); }
QString vqSysVars_o::GetCommandOptionNameForInt8(vqCommandOptionInt8_e o) { return nameOf(false, 1, o); }
QString vqSysVars_o::GetCommandOptionNameForInt16(vqCommandOptionInt16_e o) { return nameOf(false, 2, o); }
QString vqSysVars_o::GetCommandOptionNameForInt32(vqCommandOptionInt32_e o) { return nameOf(false, 3, o); }
QString vqSysVars_o::GetCommandOptionNameForDouble(vqCommandOptionDouble_e o) { return nameOf(false, 4, o); }
QString vqSysVars_o::GetCommandOptionNameForString(vqCommandOptionString_e o) { return nameOf(false, 5, o); }
QString vqSysVars_o::GetCommandOptionNameForPoint2d(vqCommandOptionPoint2d_e o) { return nameOf(false, 6, o); }
QString vqSysVars_o::GetCommandOptionNameForPoint3d(vqCommandOptionPoint3d_e o) { return nameOf(false, 7, o); }
// The codes start again at 0 for the application family, which has no Int8 kind: code 1 means
// Int16 here but Int8 for commands.
QString vqSysVars_o::GetApplicationOptionNameForBool(vqApplicationOptionBool_e o) { return nameOf(true, 0, o); }
QString vqSysVars_o::GetApplicationOptionNameForInt16(vqApplicationOptionInt16_e o) { return nameOf(true, 1, o); }
QString vqSysVars_o::GetApplicationOptionNameForInt32(vqApplicationOptionInt32_e o) { return nameOf(true, 2, o); }
QString vqSysVars_o::GetApplicationOptionNameForDouble(vqApplicationOptionDouble_e o) { return nameOf(true, 3, o); }
QString vqSysVars_o::GetApplicationOptionNameForString(vqApplicationOptionString_e o) { return nameOf(true, 4, o); }

int vqSysVars_o::SetVariable(const CJxString& name, CJxDatabase* database, OdSmartPtr<OdResBuf> value)
{
  return store(name, database, value);
}

int vqSysVars_o::SetVariableApplicationOptions(const CJxString& name, CJxDatabase* database,
                                               OdSmartPtr<OdResBuf> value)
{
  return store(name, database, value);
}

bool vqSysVars_o::IsSysVarExist(const QString& name)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  return dictionary && dictionary->find(OdString(name.toStdWString()));
}

// An unknown name gives false, the same answer as a writable variable; IsSysVarExist() tells the
// two apart.
bool vqSysVars_o::IsSysVarReadOnly(const QString& name)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  OdSysVarInfo* entry = dictionary ? dictionary->find(OdString(name.toStdWString())) : nullptr;
  return entry && entry->isReadOnly();
}
