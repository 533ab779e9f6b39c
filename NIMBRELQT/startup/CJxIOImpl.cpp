/*
 * Passes DWF reading and writing to a shared library opened at run time, and answers failure for
 * the native format and SHP. ReadDWFFile and WriteDWFFile get their function from dwfEntry, which
 * has LoadDWF open the library if needed and then looks up the symbol. Each read or write clears
 * or replaces m_lastError, so the text belongs to the latest one.
 */
#include "CJxIOImpl.h"
#include <CJxUtils.h>
#include <QCoreApplication>
#include <dlfcn.h>

// These are mangled C++ names, matched letter for letter by dlsym. They carry the parameter types
// but not the return type, so the function types below must be kept in step with the library by
// hand.
const char* const CJxIOImpl::kReadEntry = "_Z17DWFIO_READDWFFILEPKw";
const char* const CJxIOImpl::kWriteEntry = "_Z18DWFIO_WRITEDWFFILEP12OdDbDatabasePKw";

namespace {
typedef OdSmartPtr<OdDbDatabase> (*ReadDWF)(const wchar_t*);
typedef bool (*WriteDWF)(OdDbDatabase*, const wchar_t*);

CJxString text(const char* source) { return CJxString(QCoreApplication::translate("CJxIOImpl", source)); }
} // namespace

CJxIOImpl::CJxIOImpl(const CJxString& libraryPath) : m_libraryPath(libraryPath) {}

CJxIOImpl::~CJxIOImpl() = default;

CJxString CJxIOImpl::DWFLibraryPath() const
{
  if (!m_libraryPath.empty())
    return m_libraryPath;
  return CJxUtils::applicationDirPath() + CJxString(L"/../Frameworks/libJXDWFIO.so");
}

bool CJxIOImpl::LoadDWF()
{
  if (m_dwfLibrary)
    return true;
  m_dwfLibrary = ::dlopen(DWFLibraryPath().ansi_str().c_str(), RTLD_LAZY);
  return m_dwfLibrary != nullptr;
}

void CJxIOImpl::Unload()
{
  if (!m_dwfLibrary)
    return;
  ::dlclose(m_dwfLibrary);
  // A null handle makes the next LoadDWF open the library again. Entry points are looked up anew
  // for each read or write, so no stored function pointer outlives the library.
  m_dwfLibrary = nullptr;
}

void* CJxIOImpl::dwfEntry(const char* name)
{
  if (!LoadDWF())
    return nullptr;
  return ::dlsym(m_dwfLibrary, name);
}

OdSmartPtr<OdDbDatabase> CJxIOImpl::ReadDWFFile(const CJxString& name)
{
  m_lastError.clear();
  ReadDWF read = reinterpret_cast<ReadDWF>(dwfEntry(kReadEntry));
  // Null covers both a library that does not open and one without this symbol; the caller gets the
  // same message for either.
  if (!read) {
    m_lastError = text("DWF files are not supported here.");
    return OdSmartPtr<OdDbDatabase>();
  }
  OdSmartPtr<OdDbDatabase> db = read(name.c_str());
  if (db.isNull())
    m_lastError = text("The DWF file could not be read.");
  return db;
}

bool CJxIOImpl::WriteDWFFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name)
{
  m_lastError.clear();
  WriteDWF write = reinterpret_cast<WriteDWF>(dwfEntry(kWriteEntry));
  if (!write) {
    m_lastError = text("DWF files are not supported here.");
    return false;
  }
  const bool written = write(database.get(), name.c_str());
  if (!written)
    m_lastError = text("The DWF file could not be written.");
  return written;
}

// No reader or writer of these formats exists here: a write that wrote
// nothing says so instead of reporting success.
OdSmartPtr<OdDbDatabase> CJxIOImpl::ReadQVZFile(const CJxString&, CJxFileData::QvzVersion&)
{
  // The version argument is left as the caller set it.
  m_lastError = text("Files of the native drawing format are not read here.");
  return OdSmartPtr<OdDbDatabase>();
}

bool CJxIOImpl::WriteQVZFile(OdSmartPtr<OdDbDatabase>, const CJxString&, CJxFileData::QvzVersion)
{
  m_lastError = text("Files of the native drawing format are not written here.");
  return false;
}

OdSmartPtr<OdDbDatabase> CJxIOImpl::ReadSHPFile(const CJxString&)
{
  m_lastError = text("SHP files are not read here.");
  return OdSmartPtr<OdDbDatabase>();
}

bool CJxIOImpl::WriteSHPFile(OdSmartPtr<OdDbDatabase>, const CJxString&)
{
  m_lastError = text("SHP files are not written here.");
  return false;
}
