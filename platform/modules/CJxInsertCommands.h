#pragma once
// The family's commands that bring a file into the drawing, as a file
// dropped on a drawing window sends them: "-INSERTBLOCK" (a drawing as a
// block, its reference at a point), "EDITIMAGE" with "_Attach" (a picture
// at a point) and "-ATTACHDGN" (a DGN underlay, which no library here
// reads: it says so and fails); and "CHPROP", which changes the colour,
// layer, line type, line weight or plot style of the objects selected.
void JxRegisterInsertCommands();
void JxUnregisterInsertCommands();
