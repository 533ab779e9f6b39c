#pragma once
// The application's variables as the automation interface names them: by
// enumerators of typed option enumerations (the document's command options
// and the application's options) instead of by name. The name operations
// and the reverse maps come from option_variables.tsv; SetVariable stores a
// prepared value and says how the variable took it.
#include <OdResBuf.h>
#include <OdString.h>
#include <QString>
#include <map>
#include <vqEnums.h>

class CJxDatabase;
class CJxString;

class vqSysVars_o
{
public:
  // kind: Bool 0, Int8 1, Int16 2, Int32 3, Double 4, String 5, Point2d 6,
  // Point3d 7; option: the enumerator's value.
  struct vqCommandOption {
    OdInt32 kind;
    OdInt32 option;
  };
  // kind: Bool 0, Int16 1, Int32 2, Double 3, String 4.
  struct vqApplicationOption {
    OdInt32 kind;
    OdInt32 option;
  };

  // From a variable's name (upper case; the user strings as "*USERS1" to
  // "*USERS5") to its command option, and to its application option.
  static const std::map<OdString, vqCommandOption> Dictionary;
  static const std::map<OdString, vqApplicationOption> ApplicationOptionDictionary;
  static std::map<OdString, vqCommandOption> CreateDictionary();
  static std::map<OdString, vqApplicationOption> CreateApplicationOptionDictionary();

  // The variable's name of an enumerator; one without a variable answers
  // the enumeration's name and "_NO", which no variable bears.
  static QString GetCommandOptionNameForBool(vqCommandOptionBool_e option);
  static QString GetCommandOptionNameForInt8(vqCommandOptionInt8_e option);
  static QString GetCommandOptionNameForInt16(vqCommandOptionInt16_e option);
  static QString GetCommandOptionNameForInt32(vqCommandOptionInt32_e option);
  static QString GetCommandOptionNameForDouble(vqCommandOptionDouble_e option);
  static QString GetCommandOptionNameForString(vqCommandOptionString_e option);
  static QString GetCommandOptionNameForPoint2d(vqCommandOptionPoint2d_e option);
  static QString GetCommandOptionNameForPoint3d(vqCommandOptionPoint3d_e option);
  static QString GetApplicationOptionNameForBool(vqApplicationOptionBool_e option);
  static QString GetApplicationOptionNameForInt16(vqApplicationOptionInt16_e option);
  static QString GetApplicationOptionNameForInt32(vqApplicationOptionInt32_e option);
  static QString GetApplicationOptionNameForDouble(vqApplicationOptionDouble_e option);
  static QString GetApplicationOptionNameForString(vqApplicationOptionString_e option);

  // Stores value (of the variable's own type; it may be converted in place)
  // into the variable of database: 1 stored, 2 no such variable, 3 read-only
  // or not a single value, 4 refused or stored in a changed form.
  static int SetVariable(const CJxString& name, CJxDatabase* database, OdSmartPtr<OdResBuf> value);
  static int SetVariableApplicationOptions(const CJxString& name, CJxDatabase* database,
                                           OdSmartPtr<OdResBuf> value);

  static bool IsSysVarExist(const QString& name);
  static bool IsSysVarReadOnly(const QString& name);
};
