#include "OdLibraryOnDemand.h"
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace {

// The folder of the library this function lies in, with a trailing slash.
std::string ownFolder()
{
  Dl_info info = {};
  if (!::dladdr(reinterpret_cast<void*>(&odLibraryOnDemandSymbol), &info) || !info.dli_fname)
    return std::string();
  const std::string path(info.dli_fname);
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void* odLibraryOnDemandSymbol(const char* library, const char* symbol)
{
  // A name, never a path: only the libraries beside the kit's are loaded.
  if (!library || !*library || std::strchr(library, '/'))
    return nullptr;
  static std::mutex mutex;
  static std::map<std::string, void*> handles; // a failed load is kept as nullptr
  std::lock_guard<std::mutex> lock(mutex);
  auto it = handles.find(library);
  if (it == handles.end()) {
    const std::string path = ownFolder() + library;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      std::fprintf(stderr, "The library %s could not be loaded: %s\n", path.c_str(), why ? why : "unknown reason");
    }
    it = handles.emplace(library, handle).first;
  }
  if (!it->second)
    return nullptr;
  void* address = ::dlsym(it->second, symbol);
  if (!address)
    std::fprintf(stderr, "The library %s has no %s\n", library, symbol);
  return address;
}
