#pragma once
// The engine's files: only regular files are opened, read or loaded, so a
// named pipe, a device or a folder never blocks the engine or feeds it
// without end. The questions go to the kernel's CJxFile.
#include <cstddef>
#include <cstdio>
#include <string>

// The longest line read-line reads, in bytes (1 MiB).
constexpr std::size_t kJxLispMaxLine = std::size_t(1) << 20;

// Why the name is not a regular file ("Unable to open "x": it is a named
// pipe, not a file."); empty for a regular file and for a missing one.
std::wstring jxLispNotARegularFile(const std::wstring& name);

// Opens a file for LISP's open: mode 'r' reads an existing regular file,
// 'w' (emptied) and 'a' write one or a new file made for it. Null when the
// file is missing (reading) or cannot be made or opened; a name that stands
// for anything but a regular file sets refusal and gives null at once.
std::FILE* jxLispOpenFile(const std::wstring& name, char mode, std::wstring& refusal);

// Reads a whole regular file: false when it is not one or cannot be read.
bool jxLispReadFile(const std::wstring& name, std::string& bytes);

// Why the library an application is loaded from would not be opened: the
// name when absolute, else the files of that name where the glue looks
// (the bundle's Frameworks folder, then beside the program). Empty when
// those are regular files or missing.
std::wstring jxLispLibraryRefusal(const std::wstring& name);
