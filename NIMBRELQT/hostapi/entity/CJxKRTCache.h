#pragma once
// The entity-data lists kept for one drawing object, in the kernel's object
// cache: the list entget gives and the one with default values, and the
// caches of the objects whose lists name this one (dependents) and of
// those this one's list names (references). When the object changes its
// lists go, and so do the lists of every dependent, so that no list naming
// a changed object is handed out again.
#include <CJxObjectCache.h>
#include <krt_resbuf.h>
#include <set>

class CJxAPI;
class OdDbObject;

class CJxKRTCache : public CJxObjectCacheItem {
public:
  CJxKRTCache();
  ~CJxKRTCache() override;
  CJxKRTCache(const CJxKRTCache&) = delete;
  CJxKRTCache& operator=(const CJxKRTCache&) = delete;

  int GetType() const override { return Type(); }
  // Drops both lists and the relations to other caches, resetting the
  // dependents (which stay, empty); answers false, so that the kernel's
  // record lets this item go.
  bool Reset(const OdDbObject* object) override;

  // A copy of the entget list made by api; null when none is kept.
  krt_resbufW* GetEntget(CJxAPI* api) const;
  // The list with default values itself (its items held).
  krt_resbufW* GetEntgetWithDefaults() const { return m_entgetWithDefaults; }
  // Keep the list (its items held from now on); false when one is kept.
  bool SetEntget(const OdDbObject* object, krt_resbufW* list, CJxAPI* api);
  bool SetEntgetWithDefaults(const OdDbObject* object, krt_resbufW* list, CJxAPI* api);
  CJxAPI* GetAPI() const { return m_api; }
  void SetAPI(CJxAPI* api) { m_api = api; }

  // Records the objects the object refers to (its binary filing's ids of
  // objects in memory): false when a cache for one could not be made.
  bool CreateReferences(const OdDbObject* object);
  void RemoveReferences();
  // This object's list names the object of the other cache.
  void AddReference(CJxKRTCache* referenced);

  // The kind of item in the kernel's cache.
  static int Type();
  // The caches alive; no new one is made while kMaxCaches are.
  static int LiveCount();
  static const int kMaxCaches = 1024;

private:
  void Drop();
  krt_resbufW* m_entget = nullptr;
  krt_resbufW* m_entgetWithDefaults = nullptr;
  CJxAPI* m_api = nullptr;
  std::set<CJxKRTCache*> m_dependents;
  std::set<CJxKRTCache*> m_references;
};

// The object's cache, made when it has none (and fewer than kMaxCaches
// exist); null for an object of no drawing or when none could be made.
CJxKRTCache* jxCreateCache(const OdDbObject* object);
