#pragma once
// The LISP engine's library: opened once after the kit has started, closed
// at the end of the run; it makes and releases the documents' engines.
#include <CJxString.h>

class CJxLISP;

class CJxLISPModule {
public:
  CJxLISPModule() = default;
  CJxLISPModule(const CJxLISPModule&) = delete;
  CJxLISPModule& operator=(const CJxLISPModule&) = delete;
  // Leaves the library as it is: the program's end closes it.
  virtual ~CJxLISPModule() = default;
  // Opens "zodEDEROR.so" (see LoadLibraryInternal); true when it was opened.
  virtual bool Load();
  virtual void Unload();
  // A new engine from the library's "CreateJxLISP"; null without library
  // or entry point.
  virtual CJxLISP* CreateJxLISP();
  // Gives an engine back through "DeleteJxLISP".
  virtual void ReleaseJxLISP(CJxLISP* engine);

  bool IsLoaded() const { return m_handle != nullptr; }
  void* Handle() const { return m_handle; }

private:
  void* m_handle = nullptr;
};

// Opens a library: a name beginning with "/" is the path, any other name a
// file of the bundle's Frameworks folder ("../Frameworks" from the
// program's folder), else one beside the program. Lazy binding, local
// symbols; null on failure.
void* LoadLibraryInternal(const wchar_t* name);
