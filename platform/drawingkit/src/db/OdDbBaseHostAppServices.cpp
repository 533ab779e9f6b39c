/*
 * Supplies host services that work with no user interface: file lookup, a progress meter that
 * shows nothing, fixed program and version strings, and warnings. The warning overloads all end in
 * the one that takes a string. That one and getErrorDescription ask odrxSystemServices() first and
 * fall back to stderr or a plain "Error N" text when it gives null.
 */
#include "OdDbBaseHostAppServices.h"
#include "OdDbHostAppProgressMeter.h"
#include "OdDbDatabase.h"
#include "OdKit.h"
#include <cstdio>
#include <sys/stat.h>

KIT_RX_DEFINE(OdDbBaseHostAppServices, OdRxObject, KIT_RX_NO_CREATOR)

namespace {
class SilentProgressMeter : public OdDbHostAppProgressMeter {
public:
  void start(const OdString&) override {}
  void stop() override {}
  void meterProgress() override {}
  void setLimit(int) override {}
};

// A path that cannot be read by stat and a directory both give false; a link counts by what it
// points to.
bool isFile(const std::string& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

OdDbBaseHostAppServices::OdDbBaseHostAppServices() = default;
OdDbBaseHostAppServices::~OdDbBaseHostAppServices() = default;

// An empty result means not found. The name is tried as given first, so a relative one is taken
// from the process's current directory.
OdString OdDbBaseHostAppServices::findFile(const OdString& filename, OdRxObject* pDb, FindFileHint)
{
  if (filename.isEmpty())
    return OdString();
  const std::string name = filename.toUtf8();
  if (isFile(name))
    return filename;
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(pDb);
  // Only a bare name is looked for beside the drawing: with drawing /a/b/plan.dwg, "x.shx" becomes
  // /a/b/x.shx.
  if (db && name.find('/') == std::string::npos) {
    const std::string drawing = db->getFilename().toUtf8();
    const size_t slash = drawing.rfind('/');
    if (slash != std::string::npos) {
      const std::string beside = drawing.substr(0, slash + 1) + name;
      if (isFile(beside))
        return OdString::fromUtf8(beside.c_str());
    }
  }
  return OdString();
}

OdDbHostAppProgressMeter* OdDbBaseHostAppServices::newProgressMeter()
{
  // One meter serves all callers; it holds no state, and releaseProgressMeter must not delete it.
  static SilentProgressMeter meter;
  return &meter;
}

void OdDbBaseHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter*) {}

const OdString OdDbBaseHostAppServices::program() { return L"Drawing kit"; }
const OdString OdDbBaseHostAppServices::product() { return L"Drawing kit"; }
const OdString OdDbBaseHostAppServices::companyName() { return OdString(); }
const OdString OdDbBaseHostAppServices::releaseMajorMinorString() { return L"1.0"; }
int OdDbBaseHostAppServices::releaseMajorVersion() { return 1; }
int OdDbBaseHostAppServices::releaseMinorVersion() { return 0; }
const OdString OdDbBaseHostAppServices::versionString() { return L"1.0"; }

void OdDbBaseHostAppServices::warning(const OdString& message)
{
  if (OdRxSystemServices* svc = odrxSystemServices())
    svc->warning(message);
  else
    std::fprintf(stderr, "%s\n", message.toUtf8().c_str());
}

void OdDbBaseHostAppServices::warning(OdResult warningOb) { warning(getErrorDescription(unsigned(warningOb))); }
void OdDbBaseHostAppServices::warning(const OdError& error) { warning(error.description()); }

OdString OdDbBaseHostAppServices::getErrorDescription(unsigned int errorCode)
{
  if (OdRxSystemServices* svc = odrxSystemServices())
    return svc->formatMessage(errorCode, nullptr);
  return OdString::kFormat(L"Error %u", errorCode);
}

bool OdDbBaseHostAppServices::getPassword(const OdString&, bool, OdString&) { return false; }

bool OdDbBaseHostAppServices::ttfFileNameByDescriptor(const OdTtfDescriptor&, OdString&) { return false; }

OdGsDevicePtr OdDbBaseHostAppServices::gsBitmapDevice() { return OdGsDevicePtr(); }
