#include "CJxDriverBlacklist.h"
#include <CJxReplacingFile.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSysInfo>

static bool g_renderBase = false;

CJxDriverBlacklist::CJxDriverBlacklist()
{
  m_description = QStringLiteral("platform: %1\nos: %2\n")
                    .arg(QGuiApplication::platformName(), QSysInfo::prettyProductName());
}

void CJxDriverBlacklist::WriteGLInfoFile(bool write) const
{
  if (!write)
    return;
  // A fixed name in a folder others write too: whatever stands there (a
  // link someone planted) is replaced, never written through.
  CJxReplacingFile::Write(QDir::temp().filePath(QStringLiteral("glinfo.txt")), m_description.toUtf8());
}

void InitializeJxRenderBase() { g_renderBase = true; }
void UninitializeJxRenderBase() { g_renderBase = false; }
bool IsJxRenderBaseInitialized() { return g_renderBase; }
