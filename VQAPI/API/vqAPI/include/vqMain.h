#pragma once
// The binding of the interface library libvqInterface: loaded once, from
// the application's folder, through its C entry "getVqInterface"; it stays
// loaded until the process ends. The interface object it hands out lives
// from the binding (or a later start of the automation interface) until the
// module disconnects from it.
class vqInterface_x;

// The bound interface object, binding the library on demand; null when the
// library can't be bound, and after the module disconnected from it.
vqInterface_x* getVqInterfaceX();
// The interface object for a start of the automation interface: the bound
// one, or a new one from the library's entry after an earlier disconnect.
vqInterface_x* acquireVqInterfaceX();
// Whether the library is bound (its entry was found).
bool isVqInterfaceBound();
// Connects the API application object to the interface object; false when
// there is none of either.
bool connectToInterface();
// Disconnects (the library deletes its interface object) and forgets it.
void disconnectInterface();
// Unloads the library; QLibrary's answer. Nothing in the system calls it.
bool vqInterfaceUnload();
