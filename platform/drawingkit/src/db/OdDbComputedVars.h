#pragma once
// The variables the kit answers from a drawing's state rather than from its
// header: those of the current viewport (grid, snap, view), of the current
// layout (CTAB, CVPORT, CPLOTSTYLE), of the drawing's file, of the system,
// and the settings kept in the drawing's variables dictionary. Each is an
// entry of the kit's variable dictionary.
class OdSysVarDictionary;

void odDbRegisterComputedVars(OdSysVarDictionary* dict);
void odDbUnregisterComputedVars(OdSysVarDictionary* dict);
