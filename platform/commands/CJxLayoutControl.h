#pragma once
// Layout services of the command library.
#include <CJxString.h>
#include <OdDbObjectId.h>
#include <QString>

class CJxDatabase;
class CJxUserIO;
class OdDbDatabase;

class CJxLayoutControl {
public:
  // The plot library's layout settings of a sheet by its name.
  typedef QString (*LayoutSettings)(const QString& sheet);
  // Whether print configurations are a feature of the plot library in use,
  // and its layout settings; the application says so once at its start.
  static void SetFeaturePrintConfigurations(bool enabled, LayoutSettings settings);
  static bool IsFeaturePrintConfigurations();
  // The layout settings of the sheet; empty before the application gave
  // the plot library's.
  static QString LayoutSettingsOf(const QString& sheet);

  // Repairs a paper-space layout of the drawing that has no viewport on
  // its sheet: it gets one inside the printable area of its paper (else
  // its limits) showing the model's extents (measured when the drawing
  // leaves them unset), whose id is answered; a layout that has one, and
  // the model layout, answer the null id unchanged. status (when given)
  // becomes 5100, or -5001 when the drawing has no layout of the name.
  static OdDbObjectId FixEmptyLayout(const CJxString& name, CJxDatabase* drawing, bool activate, int* status);

  // Makes the layout of the name current in the drawing (TILEMODE follows
  // it): true when it is current then. A drawing without a layout of the
  // name answers false, and with complain and a user-input object says so
  // there.
  static bool DoActivate(CJxUserIO* io, CJxDatabase* drawing, const CJxString& name, bool complain);

  // Why a sheet may not be called name, empty when it may: an empty
  // name, more than 255 characters, one of <>/\":;?*|,= or a control
  // character, or a name another layout of the drawing has (compared
  // without case; the layout called self does not count, so a sheet may
  // change the case of its own name).
  static QString CheckSheetName(OdDbDatabase* drawing, const QString& name, const QString& self = QString());
  // Renames the sheet old to name: true when it now has the name. A name
  // refused is said in a message box (on the active window) and nothing
  // changes. The sheet's page-setup assignment follows it when copying the
  // plot settings is on, else it is dropped.
  static bool Rename(CJxDatabase* drawing, const CJxString& oldName, const CJxString& newName);
};
