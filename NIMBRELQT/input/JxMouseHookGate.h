#pragma once
// Where the main tracker learns whether a mouse hook of the host interface
// wants a button: the host interface registers the question at start-up.
// Without it no button goes to a hook.
namespace JxMouseHookGate {
// The button mask of the mouse hook that is set (1 left, 2 right, 4
// middle), 0 when none is set.
using MaskQuery = int (*)();
void SetMaskQuery(MaskQuery query);
int Mask();
} // namespace JxMouseHookGate
