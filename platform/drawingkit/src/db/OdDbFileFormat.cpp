/*
 * Keeps the process-wide list of file formats and picks one by a file's first bytes or by a save
 * type. One mutex guards the list, and lookups work on a copy of it.
 */
#include "OdDbFileFormat.h"
#include <algorithm>
#include <mutex>

KIT_RX_DEFINE(OdDbFileFormat, OdRxObject, KIT_RX_NO_CREATOR)

namespace {
std::mutex& formatsMutex()
{
  static std::mutex m;
  return m;
}

std::vector<OdDbFileFormatPtr>& formats()
{
  // Created on first use, so registering from another file's static initializer finds a ready
  // list.
  static std::vector<OdDbFileFormatPtr> list;
  return list;
}
} // namespace

void odDbRegisterFileFormat(OdDbFileFormat* pFormat)
{
  if (!pFormat)
    return;
  std::lock_guard<std::mutex> lock(formatsMutex());
  auto& list = formats();
  // A format already in the list is not added again.
  if (std::find(list.begin(), list.end(), OdDbFileFormatPtr(pFormat)) == list.end())
    list.push_back(OdDbFileFormatPtr(pFormat));
}

void odDbUnregisterFileFormat(OdDbFileFormat* pFormat)
{
  std::lock_guard<std::mutex> lock(formatsMutex());
  auto& list = formats();
  list.erase(std::remove(list.begin(), list.end(), OdDbFileFormatPtr(pFormat)), list.end());
}

std::vector<OdDbFileFormatPtr> odDbFileFormats()
{
  std::lock_guard<std::mutex> lock(formatsMutex());
  // Returns a copy, so a format's own methods run without the lock held and may register or
  // unregister formats.
  return formats();
}

OdDbFileFormatPtr odDbFileFormatFor(const char* head, size_t length)
{
  OdDbFileFormatPtr best;
  int bestScore = 0;
  for (const OdDbFileFormatPtr& f : odDbFileFormats()) {
    const int score = f->recognize(head, length);
    // Only a score above 0 counts, and on a tie the format registered first wins: scores 3, 5, 5
    // pick the second. With no match the result is null.
    if (score > bestScore) {
      bestScore = score;
      best = f;
    }
  }
  return best;
}

OdDbFileFormatPtr odDbFileFormatFor(OdDb::SaveType saveType)
{
  for (const OdDbFileFormatPtr& f : odDbFileFormats())
    if (f->saveType() == int(saveType))
      return f;
  return OdDbFileFormatPtr();
}
