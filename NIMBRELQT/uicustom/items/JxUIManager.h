#pragma once
// The user-interface manager and the main window as the model reaches them
// through the kernel's interfaces: through the registered system services;
// null while there are none (a model used on its own). What the model needs
// of the manager beyond them comes through CJxUIModelHook.
class CJxMainFrame;
class CJxString;
class CJxUI;

CJxUI* JxGetUI();
CJxMainFrame* JxGetMainFrame();
// A new braced UUID from the manager, or made here when there is none.
CJxString JxCreateUniqueID();
// The folder name of a language followed by a native separator: of the
// language given, else of the host variable LANGUAGE (the system language
// for 0).
CJxString JxGetLanguageFolder(int* language);
