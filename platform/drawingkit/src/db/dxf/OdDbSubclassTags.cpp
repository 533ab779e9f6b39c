/*
 * Numbers names from 1 in the order they are first asked for, under a lock, so each keeps its
 * number while the program runs.
 */
#include "OdDbSubclassTags.h"
#include <mutex>
#include <string>
#include <unordered_map>

int odDbSubclassTag(std::string_view name)
{
  static std::mutex mutex;
  static std::unordered_map<std::string, int> tags;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = tags.find(std::string(name));
  if (it != tags.end())
    return it->second;
  const int tag = int(tags.size()) + 1;
  if (tag > 32000)
    return 32000;
  tags.emplace(std::string(name), tag);
  return tag;
}
