#pragma once
// The family's typed layer command "-LAYER" (global "_-LAYER"): options
// asked again until Enter alone. "?" lists the layers, "Make" creates a
// layer if need be and makes it current, "Set" makes an existing layer
// current, "New" creates the layers of a comma-separated list, "ON",
// "OFF", "Freeze", "Thaw", "LOck" and "Unlock" change the layers a name
// or pattern matches, and "Color" gives them a colour index. Every change
// is one of the command's own and is undone with it.
void JxRegisterLayerCommand();
void JxUnregisterLayerCommand();
