#pragma once
// The wide and narrow host items written once: copying a chain
// (krt_copyresbuf) and converting it to the other width (ConvertToW,
// ConvertToA) are the same walk, and differ only in how a string crosses:
// copied as it is, or converted between the user's locale encoding and wide
// text. Every item and every string and byte block is made by the host
// interface given, so the caller frees the result with its krt_relrb.
#include "CJxString.h"
#include "JxResBufChain.h"
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>

// A copy of the text in To's width, made with the host interface's
// krt_strmalloc; null when it cannot be made.
template <class To, class Char> typename JxResBufForm<To>::Char* JxResBufText(CJxAPI& api, const Char* text)
{
  using ToChar = typename JxResBufForm<To>::Char;
  if constexpr (std::is_same<Char, ToChar>::value) {
    size_t n = 0;
    while (text[n])
      ++n;
    ToChar* copy = JxResBufForm<To>::newString(api, int(n));
    if (copy)
      std::memcpy(copy, text, (n + 1) * sizeof(ToChar));
    return copy;
  } else if constexpr (std::is_same<ToChar, wchar_t>::value) {
    const CJxString wide = CJxString::from_ansi_str(text);
    wchar_t* copy = JxResBufForm<To>::newString(api, int(wide.length()));
    if (copy)
      std::wmemcpy(copy, wide.c_str(), wide.length() + 1);
    return copy;
  } else {
    const std::string narrow = CJxString(text).ansi_str();
    char* copy = JxResBufForm<To>::newString(api, int(narrow.size()));
    if (copy)
      std::memcpy(copy, narrow.c_str(), narrow.size() + 1);
    return copy;
  }
}

// The value of one item carried into another of the same type code and
// either width, whose value is still zero: a string as its own copy (a
// null string stays null), a binary chunk as its own block with a zero byte
// behind the bytes (an empty one as length 0 and no block), every other
// value as its bytes stand. kRtNormal; kRtNoMemory when a copy could not
// be made, and then the target holds nothing of its own.
template <class To, class From> int JxResBufCopyValue(CJxAPI& api, const From& from, To& to)
{
  static_assert(sizeof(to.resval) == sizeof(from.resval), "both widths carry 24 value bytes");
  const int type = api.krt_norm_dxfcode(from.restype);
  if (type == kRtString || type == kRtString2) {
    if (from.resval.rstring && !(to.resval.rstring = JxResBufText<To>(api, from.resval.rstring)))
      return kRtNoMemory;
  } else if (type == kRtBinary) {
    const short length = from.resval.rbinary.clen;
    const char* bytes = from.resval.rbinary.buf;
    if (length > 0 && bytes) {
      char* copy = static_cast<char*>(api.krt_malloc(unsigned(length) + 1));
      if (!copy)
        return kRtNoMemory;
      std::memcpy(copy, bytes, size_t(length));
      copy[length] = 0;
      to.resval.rbinary.clen = length;
      to.resval.rbinary.buf = copy;
    }
  } else {
    std::memcpy(&to.resval, &from.resval, sizeof(to.resval));
  }
  return kRtNormal;
}

// A new chain of To items, one for each item of the chain (the first count
// items; all of them when count is 0 or less), each with the item's restype
// and its value carried over. kRtNormal with the new chain in *out (null
// for an empty chain); kRtNoMemory with *out null when an item could not be
// made, and nothing made stays allocated.
template <class To, class From> int JxResBufCopyChain(CJxAPI& api, const From* chain, int count, To** out)
{
  *out = nullptr;
  JxResBufChain<To> copy(&api);
  int n = 0;
  for (const From* p = chain; p && (count <= 0 || n < count); p = p->rbnext, ++n) {
    To* item = copy.add(p->restype);
    if (!item || JxResBufCopyValue(api, *p, *item) != kRtNormal)
      return kRtNoMemory;
  }
  *out = copy.release();
  return kRtNormal;
}
