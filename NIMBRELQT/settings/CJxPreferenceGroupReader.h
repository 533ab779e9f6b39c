#pragma once
// Reads the keys of one preference option group from a settings store. The
// group's key names are listed once, so that each key costs one lookup: a
// key the group does not hold (or a group the store does not hold) takes
// its default, a stored key its value converted by the store (0, false or
// empty text when it does not convert).
#include "CJxSettingsImpl.h"
#include <CJxString.h>
#include <QSet>
#include <QString>

class CJxPreferenceGroupReader {
public:
  CJxPreferenceGroupReader(CJxSettingsImpl* settings, const CJxString& group);

  // The key's name in lower case, as the settings file holds it.
  bool HasKey(const QString& lowerKey) const { return !m_keys.isEmpty() && m_keys.contains(lowerKey); }

  template <class T> T Read(const CJxString& key, const QString& lowerKey, const T& fallback) const
  {
    return HasKey(lowerKey) ? m_settings->Read<T>(m_group, key) : fallback;
  }

private:
  CJxSettingsImpl* m_settings;
  const CJxString& m_group;
  QSet<QString> m_keys;
};

// Loads one key of an option group into its member.
template <class T>
void jxPreferenceImplLoad(const CJxString& key, const QString& lowerKey, const T& fallback, T& member,
                          const CJxPreferenceGroupReader& group)
{
  member = group.Read<T>(key, lowerKey, fallback);
}
