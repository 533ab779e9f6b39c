/*
 * Gives profile tests a manager that is built but not yet started, so that a test can first write
 * the shipped defaults it wants and then call Start. What the manager did is read back through its
 * names, the recording reactor or the settings files on disk. The end of a test undoes these steps
 * in reverse.
 */
#include "ProfileTestSupport.h"
#include "CJxXmlSettingsFormat.h"
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
// Escapes ampersands, angle brackets and double quotes, so that such a name still fits in a quoted
// attribute.
QByteArray xmlText(const QString& text) { return text.toHtmlEscaped().toUtf8(); }
} // namespace

void ProfileTest::SetUp()
{
  SettingsTest::SetUp();
  WriteVersionFile(kVersion);
  m_manager = std::make_unique<CJxProfileManagerImpl>();
  // Registered before Start, so notices sent during the start are recorded too.
  m_manager->addReactor(&m_reactor);
}

void ProfileTest::TearDown()
{
  // The manager shuts down while its folders still exist; the base removes them last.
  Stop();
  m_manager.reset();
  SettingsTest::TearDown();
}

// Folder and stored name are separate, so a test can make them differ.
void ProfileTest::ShipProfile(const QString& folder, const QString& name, const QString& description)
{
  WriteFile(ShippedProfiles() + "/" + folder + "/profile.xml",
            "<settings><group name=\"profile\"><setting name=\"name\" type=\"QString\" value=\"" + xmlText(name) +
              "\"/><setting name=\"description\" type=\"QString\" value=\"" + xmlText(description) +
              "\"/></group></settings>");
}

void ProfileTest::ShipFixed(const QString& currentProfile, const std::map<QString, QString>& names)
{
  QByteArray table;
  for (const auto& entry : names)
    table += "<setting name=\"" + xmlText(entry.first) + "\" type=\"QString\" value=\"" + xmlText(entry.second) + "\"/>";
  WriteFile(ShippedProfiles() + "/profile_fixed.xml",
            "<settings><group name=\"profile_names\">" + table +
              "</group><group name=\"variables\"><setting name=\"cprofile\" type=\"QString\" value=\"" +
              xmlText(currentProfile) + "\"/></group></settings>");
}

void ProfileTest::ShipProjectDefaults()
{
  QDir().mkpath(DefaultFiles());
  CJxSystemFilesImpl::CopyFiles(QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT/settings/DefaultFiles"), DefaultFiles());
}

void ProfileTest::Start()
{
  m_manager->OnDWGDirectInitialized();
  m_started = true;
}

void ProfileTest::Stop()
{
  // Lets a test stop the manager itself; the call from TearDown then does nothing.
  if (!m_started)
    return;
  m_manager->OnDWGDirectUninitialized();
  m_started = false;
}

std::vector<CJxString> ProfileTest::Names()
{
  std::vector<CJxString> names;
  m_manager->ProfileListNames(names);
  return names;
}

CJxString ProfileTest::CurrentName()
{
  return m_manager->ProfileGetCurrent() ? m_manager->ProfileGetCurrent()->GetName() : CJxString(L"<none>");
}

// Each failure answers its own marker, so a failed comparison shows whether the file, its XML or
// the key was at fault.
QString ProfileTest::ReadSetting(const QString& file, const QString& key)
{
  QFile device(file);
  if (!device.open(QIODevice::ReadOnly))
    return QStringLiteral("<no file>");
  QSettings::SettingsMap map;
  if (!CJxXmlSettingsFormat::ReadXmlFile(device, map))
    return QStringLiteral("<unreadable>");
  return map.contains(key) ? map.value(key).toString() : QStringLiteral("<no key>");
}
