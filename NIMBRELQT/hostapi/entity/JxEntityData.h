#pragma once
// Entity data as chains of result buffers: an object's list (entget), and
// a list read back into an object (entmod, entmake, the table records),
// with the extended data of the applications the list leaves out kept.
// Exported for add-ins of the application.
#include <krt_resbuf.h>
#include <string>
#include <utility>
#include <vector>

class CJxAPIImpl;
class OdDbObject;
class OdDbObjectId;
class OdRxClass;

// The object's list (type, then its groups without binary chunks; extended
// data behind a -3 item), made by api's items and owned by the caller; a
// copy of the cached list when the object has one. Null when the object
// cannot be opened (the id form) or the list cannot be made.
krt_resbufW* oddbEntGetEx(const OdDbObject* object, CJxAPIImpl* api);
krt_resbufW* oddbEntGetEx(const OdDbObjectId& id, CJxAPIImpl* api, bool includeErased);
// The same with default values, as the cache keeps it: the cached list
// itself, whose items are held (freeing it frees only items added to it).
krt_resbufW* oddbEntGetExWithDefaults(const OdDbObject* object, CJxAPIImpl* api);

// Makes the open object read the list (behind its -1 item; a leading group
// 0 is passed over): with mergeXData the object's extended data of the
// applications the list does not name is added to the list first. Lists of
// the legacy classes, or lists without subclass markers, are read in the
// older form (version 16, points followed by their y and z); an Xrecord's
// list without markers gets its marker (behind a leading type item). Items
// may be added to the list (the caller's chain, freed with it). Kit errors
// pass on; a list whose reading ends before its last item (a type item in
// its middle) is eInvalidInput.
void oddbEntModEx(OdDbObject* object, krt_resbufW* list, bool mergeXData);
// The same for an id, opened for write first: 4 when it cannot be, else 0.
int oddbEntModEx(const OdDbObjectId& id, krt_resbufW* list, bool mergeXData);
// Behind the list's -3 item (added when missing): the list's application
// groups, then the object's groups of the applications the list leaves out.
void MergeXData(const OdDbObject* object, krt_resbufW* list);
// Splits a chain's extended data into groups, one per 1001 item: the item
// before each group gets a null rbnext, and (name, first item) is added.
void GetXData(krt_resbufW* list, std::vector<std::pair<std::wstring, krt_resbufW*>>& groups);
// The kit classes that read their lists in the older form (exact classes).
bool IsLegacyClass(const OdRxClass* cls);
bool HasSubclassMarkers(const krt_resbufW* list);
