#pragma once
// The kit's system-variable dictionary, entered in the system registry under
// "ODDB_SYSVARDICT": one OdSysVarInfo entry per variable name, names compared
// without regard to case. getvar and setvar by name go through it; the host
// takes a variable over by replacing an entry's functions, keeping the
// former ones, or by putting an entry of its own under the name.
#include "OdRxDictionary.h"
#include "OdSysVarInfo.h"
#include <vector>

class ODKIT_API OdSysVarDictionary : public OdRxDictionary {
  KIT_RX_DECLARE(OdSysVarDictionary)
public:
  OdSysVarDictionary();
  ~OdSysVarDictionary() override;

  // The dictionary's operations, keys compared without regard to case. An
  // entry keeps the spelling of the key it was put under; putting under a
  // key that differs only in case replaces that entry and its spelling;
  // putting null removes the name.
  OdRxObjectPtr getAt(const OdString& key) const override;
  OdRxObjectPtr putAt(const OdString& key, OdRxObject* object) override;
  OdRxObjectPtr remove(const OdString& key) override;
  bool has(const OdString& key) const override;
  unsigned numEntries() const override;
  // The keys in their registered spelling, ordered without regard to case.
  std::vector<OdString> keys() const override;
  void clear() override;

  // The variable entry under the name, with no reference added; null when
  // there is none or the object under the name is no variable entry. Takes
  // no allocation: for getvar, setvar and the command line's question
  // whether a word names a variable.
  OdSysVarInfo* find(const OdChar* name, size_t length) const;
  OdSysVarInfo* find(const OdString& name) const { return find(name.c_str(), size_t(name.getLength())); }
  // The registered spelling of the key, or empty.
  OdString registeredKey(const OdString& name) const;

  // getvar by name: eInvalidInput for an unknown name, then as OdSysVarInfo::get.
  OdResBufPtr getValue(const OdString& name, const OdDbDatabase* pDb) const;
  // setvar by name: eInvalidInput for an unknown name, then as OdSysVarInfo::set.
  void setValue(const OdString& name, OdDbDatabase* pDb, const OdResBuf* pValue) const;

  // Registers a variable of the kit (its header variables among them): puts a
  // new entry under the name, replacing one that was there, and answers it.
  OdSysVarInfo* add(const OdString& name, int restype, OdSysVarGetFn getFn, OdSysVarSetFn setFn,
                    OdSysVarMapTypeFn mapTypeFn = nullptr);

  // Takes a variable over in place: the entry keeps its identity and gets the
  // new getter and setter; the former ones are answered through the out
  // arguments (either may be null). False, with nothing changed, when no
  // variable entry stands under the name.
  bool takeOver(const OdString& name, OdSysVarGetFn getFn, OdSysVarSetFn setFn,
                OdSysVarGetFn* pOldGetFn, OdSysVarSetFn* pOldSetFn);

private:
  struct Slot {
    OdString key;          // as registered
    std::wstring folded;   // lower case
    size_t hash;
    OdRxObjectPtr object;
    OdSysVarInfo* info;    // object as a variable entry, or null
  };
  long slotOf(const OdChar* name, size_t length, size_t hash) const;
  void rebuildIndex();
  void insertIndex(long slot);

  std::vector<Slot> m_slots;
  std::vector<long> m_index;  // open addressing over m_slots, -1 empty
};
typedef OdSmartPtr<OdSysVarDictionary> OdSysVarDictionaryPtr;

// The dictionary the kit entered in the system registry; null before
// odInitialize and after odUninitialize. No reference is added.
ODKIT_API OdSysVarDictionary* odSysVarDictionary();

// Creates the dictionary and enters it in the system registry, and removes it
// again; run by odInitialize and odUninitialize.
ODKIT_API void odkitRegisterSysVarDictionary();
ODKIT_API void odkitUnregisterSysVarDictionary();

// Plain entry functions over a by-name accessor of the drawing, for kit
// variables whose values a by-name header interface serves:
//   static constexpr OdChar kFILLMODE[] = L"FILLMODE";
//   dict->add(kFILLMODE, 5003, &odSysVarGetByName<kFILLMODE, &headerGet>,
//             &odSysVarSetByName<kFILLMODE, &headerSet>);
template <const OdChar* Name, OdResBufPtr (*ByName)(const OdDbDatabase*, const OdString&)>
OdResBufPtr odSysVarGetByName(const OdDbDatabase* pDb)
{
  return ByName(pDb, OdString(Name));
}
template <const OdChar* Name, void (*ByName)(OdDbDatabase*, const OdString&, const OdResBuf*)>
void odSysVarSetByName(OdDbDatabase* pDb, const OdResBuf* pValue)
{
  ByName(pDb, OdString(Name), pValue);
}
