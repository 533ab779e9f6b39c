#pragma once
// The user break that outside libraries ask for by name. Here a break
// comes from Escape while long work polls the event loop (the hub's
// userBreak); the platform has no break of its own beyond it.
extern "C" {
// Whether the platform saw a break: never here.
bool UserBreak();
// Installs the raw key handler of the break: from then on every key the
// application's windows are given is written to standard output ("key!!",
// then the key's character code). True when it is installed (an
// application exists); a second call keeps the one handler.
bool installUserBreak();
}
