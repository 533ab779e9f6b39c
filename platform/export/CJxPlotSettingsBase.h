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
// Tells the table's listeners that it changed; answers how many there were.
int CJxPlotSettingsBase_update();
// Writes the table to its file; false when that cannot be done.
bool CJxPlotSettingsBase_save();
// A listener of the table's changes (for the page-setup lists shown); the
// same function is listed once.
void CJxPlotSettingsBase_addListener(void (*listener)());
