// vqString: the automation interface's text, a zero-terminated string of
// 32-bit wide characters. Every copy holds its own buffer; every operation is
// the library's own, so buffers are obtained and released by the library.
#ifndef VQSTRING_H
#define VQSTRING_H

#include "vqLibraryExport.h"
#include "vqString_pimpl.h"

class VQLIBRARY_API vqString
{
public:
  vqString();
  // A null text gives the empty string.
  vqString(wchar_t const* text);
  vqString(vqString const& other);
  ~vqString();

  vqString& operator=(vqString const& other);
  // text may point into this string's own buffer; null gives the empty string.
  vqString& operator=(wchar_t const* text);

  // The buffer, never null; characters may be changed in place, not the
  // length. Valid until the string is next assigned or destroyed.
  operator wchar_t*() const;
  // The length plus 1.
  unsigned long getSize() const;
  vqString_pimpl* getImpl() const;

  // wcscmp of the two texts: negative, 0 or positive. Case counts.
  int Compare(vqString const& other) const;
  // The same comparison of upper-cased copies.
  int CompareNoCase(vqString const& other) const;

  bool operator==(vqString const& other) const;
  bool operator!=(vqString const& other) const;
  bool operator<(vqString const& other) const;
  bool operator<=(vqString const& other) const;
  bool operator>(vqString const& other) const;
  bool operator>=(vqString const& other) const;

private:
  vqString_pimpl* m_pImpl;
};

#endif
