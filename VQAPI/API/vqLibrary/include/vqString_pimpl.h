// The private part of vqString: a buffer of wide-character cells from the
// system heap and the number of cells, the terminating zero included.
#ifndef VQSTRING_PIMPL_H
#define VQSTRING_PIMPL_H

#include "vqLibraryExport.h"

class VQLIBRARY_API vqString_pimpl
{
public:
  // Thrown by value when memory for a buffer can't be obtained.
  enum exception { outOfMemory = 0 };

  vqString_pimpl();
  // A null text gives the empty string.
  vqString_pimpl(wchar_t const* text);
  vqString_pimpl(vqString_pimpl const& other);
  ~vqString_pimpl();

  // Count 0 and no buffer: the part may then only be destroyed, sized or assigned to.
  void clear();
  // A new buffer of count cells whose contents are not set; on failure the
  // part keeps its former buffer.
  void setSize(unsigned long count);
  // Copies the smaller of the count and n cells of text and zeroes the last one copied.
  void initStr(wchar_t const* text, unsigned long n);
  unsigned long getSize() const;

  vqString_pimpl& operator=(vqString_pimpl const& other);
  // text must not point into this part's own buffer; a null text gives the empty string.
  vqString_pimpl& operator=(wchar_t const* text);
  operator wchar_t*();

  // A copy whose characters before the first zero cell are upper-cased by
  // the current locale's wide-character mapping.
  vqString_pimpl ToUpper() const;

private:
  void adopt(wchar_t* buffer, unsigned long count);

  wchar_t* m_buffer;
  unsigned long m_count;
};

#endif
