/*
 * Keeps the one CJxCIP service of the process and writes name and value pairs as XML attributes.
 */
#include "CJxCIP.h"
#include <QDomElement>

namespace {
// Null until SetJxCIP is called; not owned.
CJxCIP* g_service = nullptr;
}

CJxCIPRecorder::~CJxCIPRecorder() = default;
CJxCIP::~CJxCIP() = default;

void CJxCIP::WriteXML(QDomElement& element, const CJxString& name, const CJxString& value)
{
  // An attribute that already has this name gets the new value.
  element.setAttribute(name.toQString(), value.toQString());
}

CJxCIP* GetJxCIP() { return g_service; }
void SetJxCIP(CJxCIP* service) { g_service = service; }
