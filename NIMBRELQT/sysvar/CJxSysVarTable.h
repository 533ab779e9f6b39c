#pragma once
// The table of system variables as constant data, with look-up by id, by
// registered name and by dictionary key (both without regard to case). The
// rows come from variables.tsv through the build's generator; everything
// here can be evaluated at compile time.
#include "CJxSysVarDescriptor.h"
#include "JxSysVarTable.h"
#include "JxSysVarKitNames.h"
#include <OdString.h>
#include <cstddef>
#include <type_traits>

class CJxSysVarTable {
public:
  static constexpr int count() { return int(sizeof(NJxSysVarData::kRows) / sizeof(NJxSysVarData::kRows[0])); }
  static constexpr const CJxSysVarDescriptor& at(int index) { return NJxSysVarData::kRows[index]; }
  static constexpr const CJxSysVarDescriptor* begin() { return NJxSysVarData::kRows; }
  static constexpr const CJxSysVarDescriptor* end() { return NJxSysVarData::kRows + count(); }

  // Rows ascend by id, so a binary search finds one: its index, -1 for none.
  static constexpr int indexOf(int id)
  {
    int lo = 0, hi = count() - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const int v = NJxSysVarData::kRows[mid].id;
      if (v == id)
        return mid;
      if (v < id)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return -1;
  }
  static constexpr const CJxSysVarDescriptor* byId(int id)
  {
    const int index = indexOf(id);
    return index < 0 ? nullptr : &NJxSysVarData::kRows[index];
  }

  // Any row by its registered name (RE_INIT, not RE-INIT).
  static constexpr const CJxSysVarDescriptor* byName(const wchar_t* name)
  {
    return search(NJxSysVarData::kByName, int(sizeof(NJxSysVarData::kByName) / sizeof(std::int16_t)), name, false);
  }
  // A registered variable by the key the kit's dictionary knows it under
  // (RE-INIT, not RE_INIT).
  static constexpr const CJxSysVarDescriptor* byKey(const wchar_t* key)
  {
    return search(NJxSysVarData::kByKey, int(sizeof(NJxSysVarData::kByKey) / sizeof(std::int16_t)), key, true);
  }
  static const CJxSysVarDescriptor* byName(const OdString& name) { return byName(name.c_str()); }
  static const CJxSysVarDescriptor* byKey(const OdString& key) { return byKey(key.c_str()); }

  // The validity test of variable N on a value of its type, for the tests that
  // the table can decide alone (none, ranges, listed values). Folder and
  // object tests belong to the owner's setter and do not compile here.
  template <int N, class T>
  static constexpr bool isValid(const T& value)
  {
    // By index: with the null-pointer checks of UndefinedBehaviorSanitizer
    // the compiler no longer takes a row's address for non-null when it
    // evaluates a constant.
    constexpr int index = indexOf(N);
    static_assert(index >= 0, "no system variable has this id");
    constexpr const CJxSysVarDescriptor& d = NJxSysVarData::kRows[index];
    constexpr CJxSysVarDescriptor::CheckKind kind = d.check.kind;
    if constexpr (kind == CJxSysVarDescriptor::CheckKind::Any) {
      if constexpr (std::is_floating_point<T>::value)
        return CJxSysVarDescriptor::Check::isFinite(double(value));
      return true;
    } else {
      static_assert(kind == CJxSysVarDescriptor::CheckKind::Range || kind == CJxSysVarDescriptor::CheckKind::Values,
                    "the owner's setter tests this variable itself");
      static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "a numeric test needs a number");
      return d.check.accepts(asDouble(value));
    }
  }

  // Names of the kit's own variables that start-up looks up.
  static constexpr int kitNameCount() { return int(sizeof(NJxSysVarData::kKitNames) / sizeof(NJxSysVarData::kKitNames[0])); }
  static constexpr const wchar_t* kitName(int index) { return NJxSysVarData::kKitNames[index]; }

  // ASCII letters folded to capitals; the generator sorts the indexes the same way.
  static constexpr wchar_t fold(wchar_t c) { return (c >= L'a' && c <= L'z') ? wchar_t(c - L'a' + L'A') : c; }
  static constexpr int compareFolded(const wchar_t* a, const wchar_t* b)
  {
    for (;; ++a, ++b) {
      const wchar_t x = fold(*a), y = fold(*b);
      if (x != y)
        return x < y ? -1 : 1;
      if (x == 0)
        return 0;
    }
  }

private:
  template <class T>
  static constexpr double asDouble(const T& v)
  {
    if constexpr (std::is_enum<T>::value)
      return double(static_cast<std::underlying_type_t<T>>(v));
    else
      return double(v);
  }

  static constexpr const CJxSysVarDescriptor* search(const std::int16_t* order, int n, const wchar_t* text, bool byKey)
  {
    if (!text)
      return nullptr;
    int lo = 0, hi = n - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const CJxSysVarDescriptor& row = NJxSysVarData::kRows[order[mid]];
      const int c = compareFolded(byKey ? row.key : row.name, text);
      if (c == 0)
        return &row;
      if (c < 0)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return nullptr;
  }
};
