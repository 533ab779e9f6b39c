#include "CJxDriverBlacklist.h"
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
  QFile f(QDir::temp().filePath(QStringLiteral("glinfo.txt")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(m_description.toUtf8());
}

void InitializeJxRenderBase() { g_renderBase = true; }
void UninitializeJxRenderBase() { g_renderBase = false; }
bool IsJxRenderBaseInitialized() { return g_renderBase; }
