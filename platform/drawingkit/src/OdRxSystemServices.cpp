/*
 * Gives the toolkit its access to the platform: files, message texts and loadable modules. A
 * module name is turned into a path by findModule, opened with dlopen and asked for its module
 * object through an exported function. The library handle is remembered per module object, so that
 * unloadModule can close the right library after the object is gone. One mutex guards both the
 * handle map and the list of extra folders. Failures are thrown as OdError or reported by a return
 * value, depending on the method and its silent flag.
 */
#include "OdRxSystemServices.h"
#include "OdRxModule.h"
#include "OdError.h"
#include "OdFileStreamBuf.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

KIT_RX_DEFINE(OdRxSystemServices, OdRxObject, KIT_RX_NO_CREATOR)

namespace {

// Guards moduleHandles() and extraFolders(). It is not recursive, so it is held only around the
// container accesses and not while module code runs.
std::mutex g_moduleMutex;
std::map<OdRxModule*, void*>& moduleHandles()
{
  static std::map<OdRxModule*, void*> handles;
  return handles;
}

std::vector<OdString>& extraFolders()
{
  static std::vector<OdString> folders;
  return folders;
}

// Finds the folder of the running executable through /proc, which makes the search independent of
// the working directory. If the link cannot be read, the current folder is used.
OdString programFolder()
{
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return OdString(L".");
  // readlink does not terminate the text, which is why one byte of the buffer was held back above.
  buf[n] = 0;
  OdString path = OdString::fromUtf8(buf);
  const int slash = path.reverseFind(L'/');
  // For "/opt/app/bin" the last slash is at 8 and the result is "/opt/app"; for "/tool" it is at
  // 0, and the root has to be returned as "/" rather than as an empty string.
  return slash > 0 ? path.left(slash) : OdString(L"/");
}

bool isFile(const std::string& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Has to agree with the function that modules export as odrxCreateModuleObject: dlsym gives an
// untyped address, so a mismatch is not noticed when compiling.
typedef OdRxModule* (*CreateModuleFn)(void*, const OdChar*);

} // namespace

OdRxSystemServices::OdRxSystemServices() = default;
OdRxSystemServices::~OdRxSystemServices() = default;

void OdRxSystemServices::addModuleFolder(const OdString& folder)
{
  std::lock_guard<std::mutex> lock(g_moduleMutex);
  extraFolders().push_back(folder);
}

OdStreamBufPtr OdRxSystemServices::createFile(const OdString& name, Oda::FileAccessMode access,
                                              Oda::FileShareMode, Oda::FileCreationDisposition disposition)
{
  if (name.isEmpty())
    throw OdError(eNoFileName);
  return OdFileStreamBuf::open(name, access, disposition);
}

bool OdRxSystemServices::accessFile(const OdString& name, int accessMode)
{
  // F_OK is the plain test for existence; the read and write bits are added to it, so an
  // accessMode with neither asks only whether the name is there.
  int mode = F_OK;
  if (accessMode & int(Oda::kFileRead)) mode |= R_OK;
  if (accessMode & Oda::kFileWrite) mode |= W_OK;
  return ::access(name.toUtf8().c_str(), mode) == 0;
}

static long fileTime(const OdString& name, bool modification)
{
  struct stat st;
  if (::stat(name.toUtf8().c_str(), &st) != 0)
    return -1;
  const long long t = modification ? st.st_mtime : st.st_ctime;
  if (t < 0 || t > 0xFFFFFFFFLL)
    return long(0xFFFFFFFFLL);
  return long(t);
}

long OdRxSystemServices::getFileCTime(const OdString& name) { return fileTime(name, false); }
long OdRxSystemServices::getFileMTime(const OdString& name) { return fileTime(name, true); }

OdInt64 OdRxSystemServices::getFileSize(const OdString& name)
{
  struct stat st;
  if (::stat(name.toUtf8().c_str(), &st) != 0)
    return -1;
  return OdInt64(st.st_size);
}

// The texts are fixed and the argument list is not read. A code without a case still gives a
// usable text, for example "Error 9999" if 9999 has none.
OdString OdRxSystemServices::formatMessage(unsigned int code, va_list*)
{
  switch (code) {
  case eOk: return L"No error";
  case eNotImplementedYet: return L"Not implemented yet";
  case eInvalidInput: return L"Invalid input";
  case eKeyNotFound: return L"Key Not Found";
  case eDuplicateKey: return L"Duplicate Key";
  case eCantOpenFile: return L"Can't open file";
  case eNoFileName: return L"No filename";
  case eFileNotFound: return L"File not found";
  case eNotThatKindOfClass: return L"Not that kind of class";
  case eNotInitializedYet: return L"Not initialized yet";
  case eExtendedError: return L"Extended error";
  case eTxError: return L"Tx application error";
  default: return OdString::kFormat(L"Error %u", code);
  }
}

OdString OdRxSystemServices::formatMsg(unsigned int code, ...)
{
  va_list args;
  va_start(args, code);
  OdString text = formatMessage(code, &args);
  va_end(args);
  return text;
}

// A name containing a slash is taken as a path and is not searched for. Any other name is tried in
// the program folder, then in the added folders in the order they were added. An empty result
// means not found.
OdString OdRxSystemServices::findModule(const OdString& moduleName)
{
  if (moduleName.isEmpty())
    return OdString();
  const std::string name = moduleName.toUtf8();
  if (name.find('/') != std::string::npos)
    return isFile(name) ? moduleName : OdString();
  std::vector<OdString> folders{programFolder()};
  {
    // The folders are copied under the lock, so the slower file tests below run without it.
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    folders.insert(folders.end(), extraFolders().begin(), extraFolders().end());
  }
  for (const OdString& folder : folders) {
    const std::string base = folder.toUtf8() + "/";
    // For "ThreadPool" each folder is tried with ThreadPool.tx, libThreadPool.so and
    // ThreadPool.so, in that order, before the next folder is looked at.
    for (const std::string& candidate : {base + name + ".tx", base + "lib" + name + ".so", base + name + ".so"})
      if (isFile(candidate))
        return OdString::fromUtf8(candidate.c_str());
  }
  return OdString();
}

// With silent set, a missing file, a failed dlopen and a missing entry point give null instead of
// an exception; a failed dlopen is written to stderr either way.
OdRxModule* OdRxSystemServices::loadModule(const OdString& moduleName, bool silent)
{
  const OdString path = findModule(moduleName);
  if (path.isEmpty()) {
    if (!silent)
      throw OdError(eFileNotFound, OdString(L"Module not found: ") + moduleName);
    return nullptr;
  }
  // RTLD_NOW makes unresolved symbols fail here, where they can be reported, instead of at a later
  // call. RTLD_LOCAL keeps the module's symbols from resolving those of libraries loaded later.
  void* handle = ::dlopen(path.toUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "%s: %s\n", moduleName.toUtf8().c_str(), why ? why : "cannot be loaded");
    if (!silent)
      throw OdError(eTxError, OdString::fromUtf8(why ? why : "cannot be loaded"),
                    std::make_shared<TxErrorContext>(0, moduleName));
    return nullptr;
  }
  auto create = reinterpret_cast<CreateModuleFn>(::dlsym(handle, "odrxCreateModuleObject"));
  if (!create) {
    ::dlclose(handle);
    if (!silent)
      throw OdError(eTxError, moduleName + L" is not a module", std::make_shared<TxErrorContext>(0, moduleName));
    return nullptr;
  }
  OdRxModule* module = create(nullptr, moduleName.c_str());
  if (!module) {
    ::dlclose(handle);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_moduleMutex);
  moduleHandles()[module] = handle;
  return module;
}

void OdRxSystemServices::unloadModule(OdRxModule* module)
{
  if (!module)
    return;
  void* handle = nullptr;
  {
    // The entry is taken out under the lock, but deleteModule runs after it is released, so a
    // module may call the loader during its own teardown without blocking.
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    auto it = moduleHandles().find(module);
    if (it != moduleHandles().end()) {
      handle = it->second;
      moduleHandles().erase(it);
    }
  }
  // Has to come before dlclose, because the code of deleteModule lives in the library that is
  // about to be unmapped. A module that was not entered by loadModule is deleted without closing
  // anything.
  module->deleteModule();
  if (handle)
    ::dlclose(handle);
}

void OdRxSystemServices::warning(const char*, const OdString& message)
{
  std::fprintf(stderr, "%s\n", message.toUtf8().c_str());
}
