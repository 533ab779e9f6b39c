#pragma once
// A host interface that makes items, strings and byte blocks with the C
// allocator and counts what is alive, so that a test sees a leak or a
// double free, and that can refuse its n-th allocation, so that a test
// sees what a failure half-way leaves behind. Its group-code table knows
// the codes the tests use.
#include <CJxAPI.h>
#include <JxResBufCodes.h>
#include <cstdlib>
#include <string>
#include <vector>

class JxCountingHost : public CJxAPI {
public:
  // Blocks of every kind that are alive.
  long live = 0;
  // The allocation (counted from 1 after the last Arm) that fails; 0 none.
  long failAt = 0;
  // Allocations since the last Arm.
  long allocations = 0;
  // Which free functions ran, in order ("W" or "A" per chain).
  std::string frees;

  void Arm(long n)
  {
    failAt = n;
    allocations = 0;
  }

  krt_resbufW* krt_newrbW(int code) override
  {
    auto* item = static_cast<krt_resbufW*>(allocate(sizeof(krt_resbufW)));
    if (item)
      item->restype = short(code);
    return item;
  }
  krt_resbufA* krt_newrbA(int code) override
  {
    auto* item = static_cast<krt_resbufA*>(allocate(sizeof(krt_resbufA)));
    if (item)
      item->restype = short(code);
    return item;
  }
  int krt_relrbW(krt_resbufW* chain) override
  {
    frees += 'W';
    release(chain);
    return kRtNormal;
  }
  int krt_relrbA(krt_resbufA* chain) override
  {
    frees += 'A';
    release(chain);
    return kRtNormal;
  }
  wchar_t* krt_strmallocW(int n) override { return static_cast<wchar_t*>(allocate((size_t(n) + 1) * sizeof(wchar_t))); }
  char* krt_strmallocA(int n) override { return static_cast<char*>(allocate(size_t(n) + 1)); }
  void* krt_malloc(unsigned n) override { return n ? allocate(n) : nullptr; }
  void krt_free(void* p) override { drop(p); }
  void krt_strfreeW(wchar_t* s) override { drop(s); }
  void krt_strfreeA(char* s) override { drop(s); }
  int krt_norm_dxfcode(int code) override
  {
    if (code == 1004 || (code >= 310 && code <= 319))
      return kRtBinary;
    if ((code >= 0 && code <= 9) || code == 1000)
      return kRtString;
    if (code >= 10 && code <= 19)
      return kRtPoint3d;
    if (code == -1 || code == 330)
      return kRtEntName;
    if (code >= 60 && code <= 79)
      return kRtShort;
    return code;
  }

private:
  void* allocate(size_t n)
  {
    if (++allocations == failAt)
      return nullptr;
    ++live;
    return std::calloc(1, n);
  }
  void drop(void* p)
  {
    if (p)
      --live;
    std::free(p);
  }
  template <class Buf> void release(Buf* chain)
  {
    while (chain) {
      Buf* next = chain->rbnext;
      const int type = krt_norm_dxfcode(chain->restype);
      if (type == kRtString || type == kRtString2)
        drop(chain->resval.rstring);
      else if (type == kRtBinary)
        drop(chain->resval.rbinary.buf);
      drop(chain);
      chain = next;
    }
  }
};

// The type codes of a chain in order.
template <class Buf> std::vector<int> jxCodesOf(const Buf* chain)
{
  std::vector<int> codes;
  for (; chain; chain = chain->rbnext)
    codes.push_back(chain->restype);
  return codes;
}
