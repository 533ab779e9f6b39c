#pragma once
// The assignment of page setups to sheets: for each sheet (layout) name,
// the name of the plot settings it plots with. The table is read from
// "sheet2plotsettings.ini" in the user's configuration folder of the
// application when first asked for, and written back by save. Whether a
// renamed sheet keeps its assignment is the setting "CopyPlotSettings" of
// the same file (on unless it says otherwise).
#include <QMap>
#include <QString>

// The table, to read and change in place.
QMap<QString, QString>& CJxPlotSettingsBase_sheet2plotsettings();
bool CJxPlotSettingsBase_isCopyPlotSettingsEnabled();
void CJxPlotSettingsBase_setCopyPlotSettingsEnabled(bool enabled);
// Makes the table's changes current for what shows it: the page-setup
// lists of the plot dialogs, none of which this system has, so there is
// nothing to refresh.
void CJxPlotSettingsBase_update();
// Writes the table to its file; false when that cannot be done.
bool CJxPlotSettingsBase_save();
// The layout settings of a sheet, as the layout control asks for them: the
// name of the page setup the sheet is assigned in the table, empty for none.
QString CJxLayout_layoutSettings(const QString& sheet);
// The same switch under the name the dialogs call it by.
inline void CJxPlotSettingsBase_enableCopyPlotSettings(bool enabled) { CJxPlotSettingsBase_setCopyPlotSettingsEnabled(enabled); }

class CJxPlotSettingsBase {
public:
  // Where page setups are kept: 1, with each drawing. The print
  // configurations of storage type 4 (a shared store of them) do not exist
  // in this system.
  static int defaultStorageType() { return 1; }
};
