#pragma once
// A selection set of a document, as far as the command engine and the host
// C interface use it.
#include "JxKernelExport.h"
#include <cstdint>

class CJxUserIO;
class OdDbObjectId;

class JXKERNEL_API CJxSelectionSet {
public:
  // Every set gets a serial of its own, never given again in the process:
  // a name handed out for a set stays dead once the set is gone, even when
  // a later set takes its address.
  CJxSelectionSet();
  CJxSelectionSet(const CJxSelectionSet&) = delete;
  CJxSelectionSet& operator=(const CJxSelectionSet&) = delete;
  virtual ~CJxSelectionSet() = default;
  std::uint64_t GetSerial() const { return m_serial; }
  // Which kinds of entries the set drops once a token has been processed.
  virtual int GetRemoveFlags() const = 0;
  virtual void Remove(int flags, CJxUserIO* io, bool highlight) = 0;
  // The members: their number, whether an entity is one, taking one out.
  virtual int GetLength() const = 0;
  virtual bool IsMember(const OdDbObjectId& id) const = 0;
  virtual void RemoveMember(const OdDbObjectId& id) = 0;
  // Empties the set.
  virtual void Clear() = 0;

private:
  std::uint64_t m_serial;
};
