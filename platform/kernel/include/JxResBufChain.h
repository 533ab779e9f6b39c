#pragma once
// Builds a result-buffer chain in order: append links items behind the tail
// it keeps, release hands the chain over, and a chain that was not handed
// over is freed when the builder goes. Host items (krt_resbufW, krt_resbufA)
// are made and freed by the host interface that the builder is given, with
// its own krt_newrb and krt_relrb of the item's width; kit chains (OdResBuf)
// go by their reference counts.
#include "CJxAPI.h"
#include "JxResBufCodes.h"
#include <OdResBuf.h>

// What the two widths of host item differ in: their characters and the
// host interface's functions that make and free them.
template <class Buf> struct JxResBufForm;

template <> struct JxResBufForm<krt_resbufW> {
  using Char = wchar_t;
  static krt_resbufW* make(CJxAPI& api, int code) { return api.krt_newrbW(code); }
  static void release(CJxAPI& api, krt_resbufW* chain) { api.krt_relrbW(chain); }
  static wchar_t* newString(CJxAPI& api, int length) { return api.krt_strmallocW(length); }
};

template <> struct JxResBufForm<krt_resbufA> {
  using Char = char;
  static krt_resbufA* make(CJxAPI& api, int code) { return api.krt_newrbA(code); }
  static void release(CJxAPI& api, krt_resbufA* chain) { api.krt_relrbA(chain); }
  static char* newString(CJxAPI& api, int length) { return api.krt_strmallocA(length); }
};

// A chain of host items of one width.
template <class Buf> class JxResBufChain {
public:
  // An empty chain, or the chain given, which the builder takes over; api
  // makes the items of add and frees what is not released.
  explicit JxResBufChain(CJxAPI* api, Buf* chain = nullptr) : m_api(api) { append(chain); }
  ~JxResBufChain()
  {
    if (m_head && m_api)
      JxResBufForm<Buf>::release(*m_api, m_head);
  }
  JxResBufChain(const JxResBufChain&) = delete;
  JxResBufChain& operator=(const JxResBufChain&) = delete;

  // Links items (one item, or a chain) behind the tail, which moves to the
  // last of them; answers them. Null appends nothing.
  Buf* append(Buf* items)
  {
    if (!items)
      return nullptr;
    if (m_tail)
      m_tail->rbnext = items;
    else
      m_head = items;
    m_tail = items;
    while (m_tail->rbnext)
      m_tail = m_tail->rbnext;
    return items;
  }
  // A new item of the code (value zeroed), appended; null when the host
  // interface could make none.
  Buf* add(int code) { return m_api ? append(JxResBufForm<Buf>::make(*m_api, code)) : nullptr; }

  Buf* head() const { return m_head; }
  Buf* tail() const { return m_tail; }
  bool empty() const { return m_head == nullptr; }
  // Hands the chain over (null when empty); the builder is empty again.
  Buf* release()
  {
    Buf* head = m_head;
    m_head = m_tail = nullptr;
    return head;
  }

private:
  CJxAPI* m_api;
  Buf* m_head = nullptr;
  Buf* m_tail = nullptr;
};

// A kit chain: the builder holds the first item, each item the next.
template <> class JxResBufChain<OdResBuf> {
public:
  JxResBufChain() = default;
  JxResBufChain(const JxResBufChain&) = delete;
  JxResBufChain& operator=(const JxResBufChain&) = delete;

  // Links items (one item, or a chain, shared) behind the tail, which moves
  // to the last of them; answers the first. Null appends nothing.
  OdResBuf* append(const OdResBufPtr& items)
  {
    if (items.isNull())
      return nullptr;
    if (m_tail)
      m_tail->setNext(items.get());
    else
      m_head = items;
    m_tail = items->last();
    return items.get();
  }
  // A new item of the code without a value, appended.
  OdResBuf* add(int code) { return append(OdResBuf::newRb(code)); }

  const OdResBufPtr& head() const { return m_head; }
  OdResBuf* tail() const { return m_tail; }
  bool empty() const { return m_head.isNull(); }
  // Hands the chain over (null when empty); the builder is empty again.
  OdResBufPtr release()
  {
    OdResBufPtr head = m_head;
    m_head = OdResBufPtr();
    m_tail = nullptr;
    return head;
  }

private:
  OdResBufPtr m_head;
  OdResBuf* m_tail = nullptr;
};
