// What libvqLibrary exports. The library is built with hidden symbols; its
// classes, their type information and the exceptions nested in them are
// exported, so add-ins, the interface library and the API module share them.
#ifndef VQLIBRARYEXPORT_H
#define VQLIBRARYEXPORT_H

#define VQLIBRARY_API __attribute__((visibility("default")))

#endif
