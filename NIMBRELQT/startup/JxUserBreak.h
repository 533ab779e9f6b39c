#pragma once
// The user break that outside libraries ask for by name. Here a break
// comes from Escape while long work polls the event loop (the hub's
// userBreak); there is no break of the platform's own beyond it.
extern "C" {
// Whether the platform saw a break: never here.
bool UserBreak();
// Would install a raw key handler for the break; there is none to install
// here, so it answers false.
bool installUserBreak();
}
