// What the model and the sheets share of print styles: the style sheet of a
// layout's plot settings and the drawing's current print style for new
// objects.
#pragma once
#include <QString>

#include <functional>

class CJxDatabase;
class OdDbLayout;
class vqDocument_o;

namespace vqPrintStyles {

// Gives the layout (open for write) the style sheet: "." switches print
// styles off and keeps the name; any other name goes through the host's
// plot-settings validator. 1 when set.
int SetStyleSheet(OdDbLayout* layout, QString const& name);

// The drawing's current print style for new objects into name (cleared
// first); 0 for a null name or no drawing.
int GetCurrent(CJxDatabase* db, QString* name);

// Makes name the current print style, after startUndo, only in a drawing of
// named print styles that holds it: anything else would leave new objects
// with a style no table resolves. 1 when set.
int SetCurrent(CJxDatabase* db, vqDocument_o* doc, QString const& name, std::function<void()> const& startUndo);

} // namespace vqPrintStyles
