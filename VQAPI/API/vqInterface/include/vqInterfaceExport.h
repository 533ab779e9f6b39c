// What libvqInterface exports. The library is built with hidden symbols: its
// entry points, the registries, the journal, the connection classes, the
// client layer's list adapter and the client wrappers are what the API
// module, add-ins and the library's own tests link against.
#ifndef VQINTERFACEEXPORT_H
#define VQINTERFACEEXPORT_H

#define VQINTERFACE_API __attribute__((visibility("default")))

#endif
