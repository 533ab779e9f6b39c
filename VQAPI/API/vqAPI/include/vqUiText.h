#pragma once
// A text of the UI model (names, ids) as a QString. Such texts are nearly
// always below the surrogates: those are copied unit by unit, the rest
// takes Qt's decoder, with the same result.
#include <CJxString.h>
#include <QString>

inline QString vqUiText(CJxString const& text)
{
  const wchar_t* chars = text.c_str();
  const int size = int(text.size());
  // The decoder also takes the empty text, a U+0000 inside and a leading
  // byte-order mark (above the surrogates), which it drops.
  if (size == 0)
    return text.toQString();
  for (int i = 0; i < size; ++i)
    if (static_cast<unsigned>(chars[i]) >= 0xD800u || chars[i] == 0)
      return text.toQString();
  QString converted(size, Qt::Uninitialized);
  QChar* out = converted.data();
  for (int i = 0; i < size; ++i)
    out[i] = QChar(static_cast<char16_t>(chars[i]));
  return converted;
}
