#include "CJxPreferenceGroupReader.h"

CJxPreferenceGroupReader::CJxPreferenceGroupReader(CJxSettingsImpl* settings, const CJxString& group)
  : m_settings(settings), m_group(group)
{
  // A missing group lists no keys, so every key then takes its default.
  if (m_settings)
    for (const QString& key : m_settings->GetKeyNames(group))
      m_keys.insert(key.toLower());
}
