#pragma once
// The application's answers to the kit's call-back interfaces, installed at
// the very start of the kit and removed at its very end: the database
// extension, and the geometry, root-database and root extensions.
class CJxDbExtensionImpl;
class CJxGeExtensionImpl;
class CJxDbRootExtensionImpl;
class CJxRootExtensionImpl;

class CJxHVExtensionImpl {
public:
  CJxHVExtensionImpl() = delete;

  // Makes the extensions in their order, each installed right after it is
  // made.
  static void OnDWGDirectInitialized();
  // In the same order: each removed from the kit, then deleted.
  static void OnDWGDirectUninitialized();

  static CJxDbExtensionImpl* s_pDbExtension;
  static CJxGeExtensionImpl* s_pGeExtension;
  static CJxDbRootExtensionImpl* s_pDbRootExtension;
  static CJxRootExtensionImpl* s_pRootExtension;
};
