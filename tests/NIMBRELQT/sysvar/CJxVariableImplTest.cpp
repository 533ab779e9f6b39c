// Start-up registration against the kit's own variable dictionary.
#include "JxSysVarTestSupport.h"
#include "CJxSysVarTable.h"
#include <OdError.h>
#include <OdKit.h>
#include <OdSysVarDictionary.h>
#include <gtest/gtest.h>

namespace {

OdResBufPtr kitGet(const OdDbDatabase*) { return OdResBuf::newRb(5003, 7); }
void kitSet(OdDbDatabase*, const OdResBuf*) {}

// Starts from an empty dictionary (the kit's own entries as each test puts
// them) and leaves the full registration behind for the other tests.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    CJxSysVarEnvironment::instance();
    dict = odSysVarDictionary();
    ASSERT_NE(dict, nullptr);
    dict->clear();
  }
  void TearDown() override
  {
    dict->clear();
    CJxVariableImpl::Register<CJxTestDatabase>();
  }
  OdSysVarDictionary* dict = nullptr;
};

} // namespace

TEST_F(RegistryTest, MovesRE_INITToRE_INITWithAHyphen)
{
  OdSysVarInfo* entry = dict->add(L"RE_INIT", 5003, &kitGet, &kitSet);
  CJxVariableImpl::Initialize();
  EXPECT_EQ(dict->find(OdString(L"RE_INIT")), nullptr);
  EXPECT_EQ(dict->find(OdString(L"RE-INIT")), entry);
  EXPECT_EQ(dict->registeredKey(L"re-init"), OdString(L"RE-INIT"));
}

TEST_F(RegistryTest, RegistersRE_INITUnderRE_INITWithAHyphenOnly)
{
  CJxVariableImpl::Initialize();
  EXPECT_TRUE(dict->has(L"RE-INIT"));
  EXPECT_FALSE(dict->has(L"RE_INIT"));
}

TEST_F(RegistryTest, ReusesTheKitsEntryAndKeepsItsSetterWhenReadOnly)
{
  // ACADVER is the kit's own and registered read-only; CPROFILE is not.
  OdSysVarInfo* acadver = dict->add(L"ACADVER", 5005, &kitGet, &kitSet);
  OdSysVarInfo* cprofile = dict->add(L"CPROFILE", 5005, &kitGet, &kitSet);
  CJxVariableImpl::Initialize();
  EXPECT_EQ(dict->find(OdString(L"ACADVER")), acadver);
  EXPECT_NE(acadver->getter(), &kitGet);
  EXPECT_EQ(acadver->setter(), &kitSet);
  EXPECT_EQ(dict->find(OdString(L"CPROFILE")), cprofile);
  EXPECT_EQ(cprofile->setter(), &kitSet) << "read-only registrations leave the setter alone";
  EXPECT_EQ(dict->find(OdString(L"AUTONEWNAME"))->mapTypeFn(), nullptr);
  EXPECT_EQ(dict->find(OdString(L"PLATFORM"))->setter(), nullptr) << "a new read-only entry has no setter";
}

TEST_F(RegistryTest, TakesOverTheKitsVariableKeepingItsAccessors)
{
  OdSysVarInfo* kitEntry = dict->add(L"GRIDMAJOR", 5003, &kitGet, &kitSet);
  // Kept alive here: let go by the registry, its storage could serve the
  // fresh entry and the two would compare equal.
  const OdSmartPtr<OdSysVarInfo> keep(kitEntry);
  CJxVariableImpl::Register<CJxTestDatabase>();
  OdSysVarInfo* own = dict->find(OdString(L"GRIDMAJOR"));
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, kitEntry) << "a fresh entry replaces the kit's";
  EXPECT_EQ((CJxQuasiVariable<4531, short, CJxTestDatabase>::s_oldGetFn), &kitGet);
  EXPECT_EQ((CJxQuasiVariable<4531, short, CJxTestDatabase>::s_oldSetFn), &kitSet);
  CJxQuasiVariable<4531, short, CJxTestDatabase>::s_oldGetFn = nullptr;
  CJxQuasiVariable<4531, short, CJxTestDatabase>::s_oldSetFn = nullptr;
}

TEST_F(RegistryTest, CheckLooksUpWithoutChangingAnything)
{
  // A kit dictionary that holds some of the expected names, not all.
  OdSysVarInfo* ctab = dict->add(L"CTAB", 330, &kitGet, &kitSet);
  OdSysVarInfo* menu = dict->add(L"MENUNAME", 5005, &kitGet, nullptr);
  const long ctabRefs = ctab->numRefs();
  CJxVariableImpl::Check();
  CJxVariableImpl::Check();
  EXPECT_EQ(dict->numEntries(), 2u);
  EXPECT_EQ(dict->find(OdString(L"CTAB")), ctab);
  EXPECT_EQ(dict->find(OdString(L"MENUNAME")), menu);
  EXPECT_EQ(ctab->getter(), &kitGet);
  EXPECT_EQ(ctab->setter(), &kitSet);
  EXPECT_EQ(menu->setter(), nullptr);
  EXPECT_EQ(ctab->numRefs(), ctabRefs);
  EXPECT_FALSE(dict->has(L"MtMode"));
}

TEST_F(RegistryTest, CheckRefusesAnObjectThatIsNoVariableEntry)
{
  OdSmartPtr<OdRxDictionary> stranger(new OdRxObjectImpl<OdRxDictionary>, kOdRxObjAttach);
  dict->putAt(L"GRIDMODE", stranger.get());
  try {
    CJxVariableImpl::Check();
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
}

TEST_F(RegistryTest, CheckVaiableLeavesTheEntryInTheHolder)
{
  OdSysVarInfo* entry = dict->add(L"SNAPMODE", 5003, &kitGet, &kitSet);
  OdSmartPtr<OdSysVarInfo> holder;
  CJxVariableImpl::CheckVaiable(dict, holder, CJxString(L"snapmode"));
  EXPECT_EQ(holder.get(), entry);
  CJxVariableImpl::CheckVaiable(dict, holder, CJxString(L"NOSUCHNAME"));
  EXPECT_TRUE(holder.isNull());
}

TEST(RegistryWithoutKit, InitializeNeedsTheKitsDictionary)
{
  CJxSysVarEnvironment::instance();
  OdRxObjectPtr saved = odrxSysRegistry()->remove(L"ODDB_SYSVARDICT");
  ASSERT_FALSE(saved.isNull());
  try {
    CJxVariableImpl::Initialize();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotInitializedYet);
  }
  EXPECT_NO_THROW(CJxVariableImpl::Check());
  odrxSysRegistry()->putAt(L"ODDB_SYSVARDICT", saved.get());
}

// Whatever stands under the registry's key that is no dictionary refuses the
// registration and the check as the wrong kind of object, not as a kit that
// has not started; the registry's own dictionary is put back afterwards.
TEST(RegistryWithoutKit, AnObjectThatIsNoDictionaryIsTheWrongKind)
{
  CJxSysVarEnvironment::instance();
  struct Restore {
    OdRxObjectPtr saved = odrxSysRegistry()->remove(L"ODDB_SYSVARDICT");
    ~Restore() { odrxSysRegistry()->putAt(L"ODDB_SYSVARDICT", saved.get()); }
  } restore;
  ASSERT_FALSE(restore.saved.isNull());
  const struct {
    const char* what;
    OdRxObjectPtr object;
  } cases[] = {
    {"a variable entry", OdRxObjectImpl<OdSysVarInfo>::createObject()},
    {"the kit's root object", OdRxObjectPtr(new OdRxObjectImpl<OdRxObject>, kOdRxObjAttach)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    odrxSysRegistry()->putAt(L"ODDB_SYSVARDICT", c.object.get());
    for (int check = 0; check < 2; ++check) {
      try {
        if (check)
          CJxVariableImpl::Check();
        else
          CJxVariableImpl::Initialize();
        ADD_FAILURE() << "no error, check " << check;
      } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotThatKindOfClass) << "check " << check;
      }
    }
  }
}

namespace {
typedef CJxSysVariable<4253, short> MenuEcho;
typedef CJxQuasiVariable<4531, short, CJxTestDatabase> GridMajor;
OdSmartPtr<OdRxDictionary> asDictionary(OdSysVarDictionary* d) { return OdSmartPtr<OdRxDictionary>(d); }
} // namespace

TEST_F(RegistryTest, DeclaringReusesRecordsAndDropsWhatTheHolderHeld)
{
  OdSysVarInfo* other = dict->add(L"OTHER", 5003, &kitGet, &kitSet);
  OdSmartPtr<OdSysVarInfo> holder(other);
  const long otherRefs = other->numRefs();

  // A new name, writable: a fresh record with Get and Set; the holder lets
  // the other record go.
  MenuEcho::Add(false, asDictionary(dict), holder, CJxString(L"MENUECHO"), false);
  OdSysVarInfo* record = dict->find(OdString(L"MENUECHO"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(holder.get(), record);
  EXPECT_EQ(other->numRefs(), otherRefs - 1);
  EXPECT_EQ(other->getter(), &kitGet);
  EXPECT_EQ(other->setter(), &kitSet);
  EXPECT_EQ(record->getter(), &MenuEcho::Get);
  EXPECT_EQ(record->setter(), &MenuEcho::Set);
  EXPECT_EQ(record->mapTypeFn(), nullptr);
  const long recordRefs = record->numRefs();
  const size_t entries = dict->numEntries();

  // The same name again, read-only, trailing flag true: the same record, no
  // new entry, the setter kept, the reference count unchanged.
  record->setSetter(&kitSet);
  MenuEcho::Add(true, asDictionary(dict), holder, CJxString(L"MENUECHO"), true);
  EXPECT_EQ(dict->find(OdString(L"MENUECHO")), record);
  EXPECT_EQ(dict->numEntries(), entries);
  EXPECT_EQ(record->numRefs(), recordRefs);
  EXPECT_EQ(record->setter(), &kitSet);
  // Writable again: the setter becomes Set.
  MenuEcho::Add(false, asDictionary(dict), holder, CJxString(L"MENUECHO"), true);
  EXPECT_EQ(record->setter(), &MenuEcho::Set);
}

TEST_F(RegistryTest, AnObjectUnderTheNameThatIsNoRecordIsRefused)
{
  OdSmartPtr<OdRxDictionary> stranger(new OdRxObjectImpl<OdRxDictionary>, kOdRxObjAttach);
  dict->putAt(L"MENUECHO", stranger.get());
  dict->putAt(L"GRIDMAJOR", stranger.get());
  OdSysVarInfo* held = dict->add(L"OTHER", 5003, &kitGet, &kitSet);
  OdSmartPtr<OdSysVarInfo> holder(held);
  const OdSysVarGetFn formerGet = GridMajor::s_oldGetFn;
  for (int takeOver = 0; takeOver < 2; ++takeOver) {
    try {
      if (takeOver)
        GridMajor::Add(false, asDictionary(dict), holder, CJxString(L"GRIDMAJOR"));
      else
        MenuEcho::Add(false, asDictionary(dict), holder, CJxString(L"MENUECHO"), false);
      ADD_FAILURE() << "no error, take-over " << takeOver;
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eNotThatKindOfClass);
    }
    EXPECT_EQ(holder.get(), held) << "the holder keeps what it held, take-over " << takeOver;
  }
  EXPECT_EQ(dict->getAt(L"GRIDMAJOR").get(), stranger.get());
  EXPECT_EQ(GridMajor::s_oldGetFn, formerGet);
}

// Taking a variable over, the holder takes the kit's entry before the entry
// is removed: a removal that fails leaves the holder with the kit's entry,
// the entry the holder had before let go, and the kit's functions kept.
TEST_F(RegistryTest, ATakeOverWhoseRemovalFailsLeavesTheKitsEntryInTheHolder)
{
  struct RemovalRefused : OdRxDictionary {
    OdRxObjectPtr remove(const OdString&) override { throw OdError(eInvalidInput); }
  };
  OdSmartPtr<OdRxDictionary> refusing(new OdRxObjectImpl<RemovalRefused>, kOdRxObjAttach);
  OdSmartPtr<OdSysVarInfo> kitEntry = OdRxObjectImpl<OdSysVarInfo>::createObject();
  kitEntry->setGetter(&kitGet);
  kitEntry->setSetter(&kitSet);
  refusing->putAt(L"GRIDMAJOR", kitEntry.get());
  OdSysVarInfo* other = dict->add(L"OTHER", 5003, &kitGet, &kitSet);
  OdSmartPtr<OdSysVarInfo> holder(other);
  const long otherRefs = other->numRefs();
  const long kitRefs = kitEntry->numRefs();
  const OdSysVarGetFn formerGet = GridMajor::s_oldGetFn;
  const OdSysVarSetFn formerSet = GridMajor::s_oldSetFn;
  try {
    GridMajor::Add(false, refusing, holder, CJxString(L"GRIDMAJOR"));
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  EXPECT_EQ(holder.get(), kitEntry.get());
  EXPECT_EQ(kitEntry->numRefs(), kitRefs + 1) << "the holder's reference";
  EXPECT_EQ(other->numRefs(), otherRefs - 1);
  EXPECT_EQ(GridMajor::s_oldGetFn, &kitGet);
  EXPECT_EQ(GridMajor::s_oldSetFn, &kitSet);
  EXPECT_EQ(refusing->getAt(L"GRIDMAJOR").get(), kitEntry.get());
  GridMajor::s_oldGetFn = formerGet;
  GridMajor::s_oldSetFn = formerSet;
}
