// Look-ups over the generated catalogue data for the catalogue's tests.
#ifndef CATALOGUETESTSUPPORT_H
#define CATALOGUETESTSUPPORT_H

#include <vqCatalogueInfo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline const vqCatalogueClass* catalogueClass(const char* name)
{
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    if (std::strcmp(c.name, name) == 0)
      return &c;
  return nullptr;
}

// The methods of a class as "Name(parameter types)", in slot order.
inline std::vector<std::string> signatures(const vqCatalogueClass& c)
{
  std::vector<std::string> out;
  for (unsigned i = 0; i < c.methodCount; ++i)
    out.push_back(std::string(c.methods[i].name) + "(" + c.methods[i].params + ")");
  return out;
}

inline std::vector<std::string> methodNames(const vqCatalogueClass& c)
{
  std::vector<std::string> out;
  for (unsigned i = 0; i < c.methodCount; ++i)
    out.push_back(c.methods[i].name);
  return out;
}

// 1-based slot of the first method so named, 0 when the class has none.
inline unsigned slotOf(const vqCatalogueClass& c, const char* method)
{
  for (unsigned i = 0; i < c.methodCount; ++i)
    if (std::strcmp(c.methods[i].name, method) == 0)
      return i + 1;
  return 0;
}

// The vtable entry a pointer to a virtual member function names (Itanium
// C++ ABI: 1 + the byte offset of the entry); -1 for anything else.
template <class M>
long vtableIndex(M member)
{
  struct Rep
  {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  };
  static_assert(sizeof(M) == sizeof(Rep), "member pointers are two words");
  Rep r;
  std::memcpy(&r, &member, sizeof r);
  if (!(r.ptr & 1) || r.adj != 0)
    return -1;
  return static_cast<long>((r.ptr - 1) / sizeof(void*));
}

#endif
