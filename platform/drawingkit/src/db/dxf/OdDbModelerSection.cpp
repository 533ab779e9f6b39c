/*
 * Cuts the ACDSDATA section into items, each running from one group 0 to the next, and moves
 * modeller bodies between its records and the entities their handles name. On reading, a record
 * whose body turns into text leaves the kept pairs, and what remains waits there for the next
 * writing. On writing, the bodies are gathered first, since they decide which kept records are out
 * of date; then come the head, the kept items and the new records. Entities filed earlier leave
 * their converted bodies in the filer's map, so filing has to come before the section for that
 * work to be reused.
 */
#include "OdDbModelerSection.h"
#include "OdDbBlockTable.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbDxfWriteFiler.h"
#include "OdDbEntity.h"
#include "OdDbHostAppServices.h"
#include "OdDbModelerBinary.h"
#include "OdDbModelerData.h"
#include "OdDbStub.h"
#include "OdDbSymbolTableIterator.h"
#include "OdError.h"
#include <cstdio>
#include <set>
#include <typeinfo>
#include <unordered_map>

namespace {

// Links the two directions: a kept section is searched for a schema of this name, and new records
// carry that schema's number in group 90.
const char* const kAsmSchema = "AcDb3DSolid_ASM_Data";
// Bytes of a body in one group 310.
const size_t kChunk = 127;

// The section of a drawing that has none yet: the schemas, the body
// schema (number 1) among them.
const std::pair<int, const char*> kNewSection[] = {
  {70, "2"}, {71, "2"},
  {0, "ACDSSCHEMA"}, {90, "0"}, {1, "AcDb_Thumbnail_Schema"}, {2, "AcDbDs::ID"}, {280, "10"}, {91, "8"},
  {2, "Thumbnail_Data"}, {280, "15"}, {91, "0"}, {101, "ACDSRECORD"}, {95, "0"}, {90, "2"},
  {2, "AcDbDs::TreatedAsObjectData"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {95, "0"}, {90, "3"},
  {2, "AcDbDs::Legacy"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "4"},
  {2, "AcDs:Indexable"}, {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "5"},
  {2, "AcDbDs::HandleAttribute"}, {280, "7"}, {282, "1"},
  {0, "ACDSSCHEMA"}, {90, "1"}, {1, kAsmSchema}, {2, "AcDbDs::ID"}, {280, "10"}, {91, "8"}, {2, "ASM_Data"},
  {280, "15"}, {91, "0"}, {101, "ACDSRECORD"}, {95, "1"}, {90, "2"}, {2, "AcDbDs::TreatedAsObjectData"},
  {280, "1"}, {291, "1"}, {101, "ACDSRECORD"}, {95, "1"}, {90, "3"}, {2, "AcDbDs::Legacy"}, {280, "1"},
  {291, "1"}, {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "4"}, {2, "AcDs:Indexable"}, {280, "1"}, {291, "1"},
  {101, "ACDSRECORD"}, {1, "AcDbDs::ID"}, {90, "5"}, {2, "AcDbDs::HandleAttribute"}, {280, "7"}, {282, "1"},
  {0, "ACDSSCHEMA"}, {90, "2"}, {1, "AcDbDs::TreatedAsObjectDataSchema"}, {2, "AcDbDs::TreatedAsObjectData"},
  {280, "1"}, {91, "0"},
  {0, "ACDSSCHEMA"}, {90, "3"}, {1, "AcDbDs::LegacySchema"}, {2, "AcDbDs::Legacy"}, {280, "1"}, {91, "0"},
  {0, "ACDSSCHEMA"}, {90, "4"}, {1, "AcDbDs::IndexedPropertySchema"}, {2, "AcDs:Indexable"}, {280, "1"},
  {91, "0"},
  {0, "ACDSSCHEMA"}, {90, "5"}, {1, "AcDbDs::HandleAttributeSchema"}, {2, "AcDbDs::HandleAttribute"},
  {280, "7"}, {91, "1"}, {284, "1"},
};

// The value without spaces at either end or trailing carriage returns, so that names compare equal
// and numbers parse: " 1F \r" gives "1F". Used for looking into pairs only; kept pairs are written
// back untrimmed.
std::string textOf(const OdDbDxfPairs& pairs, size_t i)
{
  std::string t(pairs.textData(i), pairs.textLength(i));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\r'))
    t.pop_back();
  size_t from = 0;
  while (from < t.size() && t[from] == ' ')
    ++from;
  return t.substr(from);
}

// One item of the section: a schema or a record, from its group 0 up to
// the next.
struct Item {
  size_t first = 0, last = 0; // pairs [first, last)
  bool schema = false, record = false;
  // A record's link and body.
  bool hasHandle = false;
  OdUInt64 handle = 0;
  // Set by the length group 94 alone, even when the data after it is broken, so that such a record
  // gets a warning on reading instead of being passed over.
  bool hasBody = false;
  // True only when the hex digits decode without error and give as many bytes as group 94
  // declares.
  bool bodyIntact = false;
  std::vector<std::uint8_t> body;
  // A schema's name and number.
  std::string name;
  // Stays -1 when the schema has no group 90.
  long number = -1;
};

// The value of a hex digit in either case, or -1 for any other character, which marks the body as
// broken.
int hexDigit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The section's pairs before its first item, and its items.
void splitSection(const OdDbDxfPairs& pairs, size_t& headEnd, std::vector<Item>& items)
{
  // Without any group 0 the head takes all the pairs and there are no items.
  headEnd = 0;
  while (headEnd < pairs.size() && pairs.code(headEnd) != 0)
    ++headEnd;
  for (size_t i = headEnd; i < pairs.size();) {
    Item item;
    item.first = i;
    const std::string kind = textOf(pairs, i);
    item.schema = kind == "ACDSSCHEMA";
    item.record = kind == "ACDSRECORD";
    // Stepping past the item's own group 0 first keeps the inner loop from stopping at once, and
    // the outer one from standing still.
    ++i;
    while (i < pairs.size() && pairs.code(i) != 0)
      ++i;
    item.last = i;
    if (item.schema) {
      for (size_t k = item.first + 1; k < item.last; ++k) {
        // Only the first group 90 and the first group 1 belong to the schema itself; later ones
        // describe its index entries. The body schema of kNewSection has 90 = 1 first, then 2 to
        // 5, and must come out as number 1.
        if (pairs.code(k) == 90 && item.number < 0)
          item.number = std::strtol(textOf(pairs, k).c_str(), nullptr, 10);
        else if (pairs.code(k) == 1 && item.name.empty())
          item.name = textOf(pairs, k);
      }
    }
    if (item.record) {
      // Fields: a group 2 names one, its group 280 its type, the value follows.
      std::string field;
      long declared = -1;
      std::string hex;
      for (size_t k = item.first + 1; k < item.last; ++k) {
        const int code = pairs.code(k);
        // The same group codes mean different things under different fields, so the last name seen
        // decides how 320, 94 and 310 are taken.
        if (code == 2) {
          field = textOf(pairs, k);
          continue;
        }
        if (field == "AcDbDs::ID" && code == 320) {
          const std::string h = textOf(pairs, k);
          item.hasHandle = OdDbHandle::parse(h.data(), h.size(), item.handle);
        } else if (field == "ASM_Data" && code == 94) {
          item.hasBody = true;
          declared = std::strtol(textOf(pairs, k).c_str(), nullptr, 10);
        } else if (field == "ASM_Data" && code == 310) {
          // A body is spread over many groups 310; the pieces are joined before decoding, so a
          // byte's two digits may even lie in different groups.
          hex += textOf(pairs, k);
        }
      }
      if (item.hasBody) {
        // An odd count of digits fails before anything is decoded, and the loop stops after the
        // first bad pair. "4A" gives 4 * 16 + 10 = 74.
        bool good = hex.size() % 2 == 0;
        for (size_t k = 0; good && k < hex.size(); k += 2) {
          const int hi = hexDigit(hex[k]), lo = hexDigit(hex[k + 1]);
          good = hi >= 0 && lo >= 0;
          item.body.push_back(std::uint8_t(hi * 16 + lo));
        }
        item.bodyIntact = good && declared == long(item.body.size());
      }
    }
    items.push_back(std::move(item));
  }
}

void warn(OdDbDatabase* db, const OdString& message)
{
  if (OdDbHostAppServices* svc = db->appServices())
    svc->warning(message);
}

OdString hexHandle(OdUInt64 h) { return OdDbHandle(h).ascii(); }

OdDbModelerSectionBody binaryOf(const std::vector<std::string>& lines)
{
  OdDbModelerSectionBody body;
  body.binary = OdDbModelerBinary::fromText(lines, body.bytes, body.why);
  return body;
}

// Whether objects of a type have a modeller body, for the last few types
// asked (a failed cast across the class tree costs far more than a look).
class BodyKinds {
public:
  // Compares the addresses of the objects' dynamic types, so the object must not be null. A type
  // whose information exists at two addresses merely takes two slots.
  bool hasBody(const OdDbObject* object)
  {
    const std::type_info* type = &typeid(*object);
    for (size_t i = 0; i < kSize; ++i)
      if (m_type[i] == type)
        return m_body[i];
    const bool body = dynamic_cast<const OdDbModelerData*>(object) != nullptr;
    m_type[m_next] = type;
    m_body[m_next] = body;
    // Slots are refilled in turn, and only on a miss: a ninth type overwrites the first.
    m_next = (m_next + 1) % kSize;
    return body;
  }

private:
  static const size_t kSize = 8;
  const std::type_info* m_type[kSize] = {};
  bool m_body[kSize] = {};
  size_t m_next = 0;
};

} // namespace

// Without a DXF file filer, or for an entity that has no id yet, there is no handle to keep the
// result under, so the body is converted for the answer alone. Otherwise filing the same handle
// again replaces the earlier result.
bool odDbModelerBodyGoesToSection(OdDbDxfFiler* filer, const OdDbObject* entity, const std::vector<std::string>& lines)
{
  OdDbDxfWriteFiler* file = dynamic_cast<OdDbDxfWriteFiler*>(filer);
  if (!file || entity->objectId().isNull())
    return binaryOf(lines).binary;
  return (file->modelerBodies()[OdUInt64(entity->objectId().getHandle())] = binaryOf(lines)).binary;
}

void odDbReadModelerSection(OdDbDatabase* db)
{
  OdDbDatabaseImpl* impl = db->impl();
  for (OdDbRawSection& raw : impl->m_rawSections) {
    if (raw.name != "ACDSDATA")
      continue;
    size_t headEnd = 0;
    std::vector<Item> items;
    splitSection(raw.pairs, headEnd, items);
    // Marks the items whose body reached its entity. Records without a handle or body, or whose
    // object is absent or of another kind, stay unmarked and so stay in the section.
    std::vector<bool> taken(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      if (!item.record || !item.hasHandle || !item.hasBody)
        continue;
      OdDbObjectPtr obj = db->getOdDbObjectId(OdDbHandle(item.handle)).openObject();
      OdDbModelerData* data = dynamic_cast<OdDbModelerData*>(obj.get());
      if (!data)
        continue;
      // Setting the text changes the object, which was opened without asking for writing.
      obj->upgradeOpen();
      std::vector<std::string> lines;
      std::string why;
      if (!item.bodyIntact)
        why = "its data is broken or of another length than the record says";
      else if (OdDbModelerBinary::toText(item.body.data(), item.body.size(), lines, why)) {
        data->setModellerText(lines);
        taken[i] = true;
        continue;
      }
      warn(db, OdString(L"The modeller body of entity ") + hexHandle(item.handle) +
                 L" is kept in the file's ACDSDATA section as read, without a shape: " +
                 OdString::fromUtf8(why.c_str()));
    }
    // The pairs are rebuilt from the head and the items not taken, in their old order. Schemas are
    // never taken, so the next writing finds the body schema again if the file had one.
    OdDbDxfPairs rest;
    rest.append(raw.pairs, 0, headEnd);
    for (size_t i = 0; i < items.size(); ++i)
      if (!taken[i])
        rest.append(raw.pairs, items[i].first, items[i].last);
    raw.pairs = rest;
  }
}

void odDbWriteModelerSection(OdDbDatabase* db, OdDbDxfWriteFiler* filer, const OdDbRawSection* kept)
{
  // The bodies of the drawing's entities, block by block: the binary form
  // an entity's filing made for this file, else one made now.
  struct Body {
    OdUInt64 handle;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Body> bodies;
  std::unordered_map<OdUInt64, OdDbModelerSectionBody>& made = filer->modelerBodies();
  BodyKinds kinds;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (!blocks.isNull()) {
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
      if (block.isNull())
        continue;
      // The block's list as it stands (no copy of it: a large drawing's is
      // megabytes), and only the entities of a kind with a body opened;
      // whether a kind has one is found once for each type (a drawing's
      // list takes turns among a few kinds).
      const std::vector<OdDbStub*>& entities = block->entities();
      // The stub 16 places ahead is fetched first, so that it is likely at hand when its object
      // pointer is read 8 places later to fetch the object itself.
      for (size_t i = 0; i < entities.size(); ++i) {
        // The entities lie far apart in memory: the ones ahead are asked
        // for early.
        if (i + 16 < entities.size())
          __builtin_prefetch(entities[i + 16]);
        if (i + 8 < entities.size() && entities[i + 8]->object)
          __builtin_prefetch(entities[i + 8]->object);
        OdDbStub* s = entities[i];
        // The test for an object comes first because hasBody looks at the object's type.
        if (!s->object || s->isErased() || !kinds.hasBody(s->object))
          continue;
        OdDbObjectPtr obj = OdDbObjectId(s).openObject();
        const OdDbModelerData* data = dynamic_cast<const OdDbModelerData*>(obj.get());
        if (!data)
          continue;
        const OdUInt64 handle = OdUInt64(obj->objectId().getHandle());
        OdDbModelerSectionBody binary;
        auto found = made.find(handle);
        // The bytes are moved out and the entry erased, so a large body is not held twice.
        if (found != made.end()) {
          binary = std::move(found->second);
          made.erase(found);
        } else {
          const std::vector<std::string> lines = data->modellerText();
          // An entity with no modeller text gets neither a record nor a warning.
          if (lines.empty())
            continue;
          binary = binaryOf(lines);
        }
        if (!binary.binary) {
          warn(db, OdString(L"The modeller body of ") + obj->isA()->dxfName() + L" " + hexHandle(handle) +
                     L" is not written to the file's ACDSDATA section (it stays with the entity as text): " + OdString::fromUtf8(binary.why.c_str()));
          continue;
        }
        bodies.push_back({handle, std::move(binary.bytes)});
      }
    }
  }
  // The handles that get a new record; a kept record for one of them would give the entity two
  // bodies.
  std::set<OdUInt64> written;
  for (const Body& b : bodies)
    written.insert(b.handle);

  size_t headEnd = 0;
  std::vector<Item> items;
  if (kept)
    splitSection(kept->pairs, headEnd, items);
  // Records of bodies written now, or of objects the drawing no longer
  // has, are left out.
  std::vector<bool> keep(items.size(), true);
  long asmNumber = -1, lastNumber = -1;
  // One past the end stands for a section without schemas.
  size_t lastSchema = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.schema) {
      lastSchema = i;
      lastNumber = std::max(lastNumber, item.number);
      if (item.name == kAsmSchema)
        asmNumber = item.number;
    }
    if (item.record && item.hasHandle && item.hasBody) {
      // A kept record is dropped here even when its body is broken, once its entity has a new one
      // or is gone. Records without a handle or a body are not judged and stay.
      const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(item.handle));
      if (written.count(item.handle) || id.isNull() || id.isErased())
        keep[i] = false;
    }
  }
  bool anyKept = false;
  for (size_t i = 0; i < items.size(); ++i)
    anyKept = anyKept || (keep[i] && !items[i].schema);
  // A kept section that has any pairs is written even if only its schemas are left.
  if (bodies.empty() && !anyKept && (!kept || kept->pairs.size() == 0))
    return;

  filer->wrRaw(0, "SECTION");
  filer->wrRaw(2, "ACDSDATA");
  auto text = [&](int code, const std::string& value) { filer->wrText(code, value); };
  // One above the highest number in use, so that no kept schema is hidden: numbers 0 to 5 give 6,
  // and a section without schemas gives 0.
  const long newSchema = kept ? lastNumber + 1 : -1;
  // The body schema alone, for a kept section that lacks it. Its two fields and their types, 10
  // and 15, have to match those of the records written at the end.
  auto writeAsmSchema = [&]() {
    text(0, "ACDSSCHEMA");
    text(90, std::to_string(newSchema));
    text(1, kAsmSchema);
    text(2, "AcDbDs::ID");
    text(280, "10");
    text(91, "8");
    text(2, "ASM_Data");
    text(280, "15");
    text(91, "0");
  };
  if (!kept) {
    for (const auto& p : kNewSection)
      text(p.first, p.second);
    // The number the body schema has in kNewSection; the two must change together.
    asmNumber = 1;
  } else {
    for (size_t i = 0; i < headEnd; ++i)
      text(kept->pairs.code(i), std::string(kept->pairs.textData(i), kept->pairs.textLength(i)));
    // With no schema to follow, the new one goes right after the head, before the first kept item.
    // It is added only when there are bodies to refer to it.
    if (asmNumber < 0 && !bodies.empty() && lastSchema == items.size()) {
      writeAsmSchema();
      asmNumber = newSchema;
    }
    for (size_t i = 0; i < items.size(); ++i) {
      if (keep[i])
        for (size_t k = items[i].first; k < items[i].last; ++k)
          text(kept->pairs.code(k), std::string(kept->pairs.textData(k), kept->pairs.textLength(k)));
      // Placed after the last kept schema, so the new schema stands with the others and ahead of
      // the records that use its number.
      if (i == lastSchema && asmNumber < 0 && !bodies.empty()) {
        writeAsmSchema();
        asmNumber = newSchema;
      }
    }
  }
  static const char digits[] = "0123456789ABCDEF";
  for (const Body& b : bodies) {
    text(0, "ACDSRECORD");
    text(90, std::to_string(asmNumber));
    text(2, "AcDbDs::ID");
    text(280, "10");
    // The handle goes out in hex, the form in which splitSection parses group 320.
    text(320, hexHandle(b.handle).toUtf8());
    text(2, "ASM_Data");
    text(280, "15");
    // Counts bytes, not hex digits; the reader holds the decoded length against it.
    text(94, std::to_string(b.bytes.size()));
    // A body of 300 bytes goes out as 127, 127 and 46 bytes, that is, lines of 254, 254 and 92
    // digits. An empty body has no group 310.
    for (size_t at = 0; at < b.bytes.size(); at += kChunk) {
      std::string hex;
      for (size_t k = at; k < b.bytes.size() && k < at + kChunk; ++k) {
        hex += digits[b.bytes[k] >> 4];
        hex += digits[b.bytes[k] & 15];
      }
      text(310, hex);
    }
  }
  filer->wrRaw(0, "ENDSEC");
}
