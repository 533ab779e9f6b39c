#pragma once
// Shipped default profiles written by the tests, a manager started on them,
// and a reactor that records the notices it hears.
#include "CJxProfileManagerImpl.h"
#include "SettingsTestEnvironment.h"
#include <CJxProfileManagerReactor.h>
#include <map>
#include <string>
#include <vector>

class RecordingReactor : public CJxProfileManagerReactor {
public:
  std::vector<std::string> log;
  void currentProfileWillChange(const CJxString& n) override { add("currentWillChange", n); }
  void currentProfileChanged(const CJxString& n) override { add("currentChanged", n); }
  void currentProfileWillBeReset(const CJxString& n) override { add("currentWillBeReset", n); }
  void currentProfileReset(const CJxString& n) override { add("currentReset", n); }
  void currentProfileWillBeSaved(const CJxString& n, CJxSettings*) override { add("currentWillBeSaved", n); }
  void currentProfileWillBeLoaded(const CJxString& n, CJxSettings*) override { add("currentWillBeLoaded", n); }
  void currentProfileSaved(const CJxString& n) override { add("currentSaved", n); }
  void currentProfileLoaded(const CJxString& n) override { add("currentLoaded", n); }
  void profileWillReset(const CJxString& n) override { add("willReset", n); }
  void profileReset(const CJxString& n) override { add("reset", n); }
  void profileWillBeSaved(const CJxString& n, CJxSettings*) override { add("willBeSaved", n); }
  void profileWillBeLoaded(const CJxString& n, CJxSettings*) override { add("willBeLoaded", n); }
  void profileSaved(const CJxString& n) override { add("saved", n); }
  void profileLoaded(const CJxString& n) override { add("loaded", n); }

private:
  void add(const char* what, const CJxString& name) { log.push_back(std::string(what) + ":" + name.utf8()); }
};

class ProfileTest : public SettingsTest {
public:
  // A setting of a settings file read back from disk.
  static QString ReadSetting(const QString& file, const QString& key);

protected:
  static constexpr const char* kVersion = "19.1.0";

  void SetUp() override;
  void TearDown() override;

  QString ProfilesFolder() const { return UserDataRoot() + "/" + kVersion + "/Profiles"; }
  QString ShippedProfiles() const { return DefaultFiles() + "/Profiles"; }
  // A shipped profile folder holding a profile file with that stored name.
  void ShipProfile(const QString& folder, const QString& name, const QString& description = QString());
  // The shipped fixed profile: the current profile and the name table.
  void ShipFixed(const QString& currentProfile, const std::map<QString, QString>& names);
  // The application's own shipped defaults, as the build installs them.
  void ShipProjectDefaults();

  void Start();
  void Stop();
  CJxProfileManagerImpl& Manager() { return *m_manager; }
  std::vector<CJxString> Names();
  CJxString CurrentName();

  RecordingReactor m_reactor;

private:
  std::unique_ptr<CJxProfileManagerImpl> m_manager;
  bool m_started = false;
};
