// Start-up registration against the kit's own variable dictionary.
#include "CJxVariableImpl.h"
#include "CJxSysVarTable.h"
#include <OdError.h>
#include <OdKit.h>
#include <OdSysVarDictionary.h>
#include <gtest/gtest.h>

namespace {

OdResBufPtr kitGet(const OdDbDatabase*) { return OdResBuf::newRb(5003, 7); }
void kitSet(OdDbDatabase*, const OdResBuf*) {}

class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  void TearDown() override { odUninitialize(); }
};
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    dict = odSysVarDictionary();
    ASSERT_NE(dict, nullptr);
    dict->clear();
  }
  void TearDown() override { dict->clear(); }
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

TEST_F(RegistryTest, MakesNoRE_INITEntryWhenThereIsNone)
{
  CJxVariableImpl::Initialize();
  EXPECT_FALSE(dict->has(L"RE-INIT"));
  EXPECT_FALSE(dict->has(L"RE_INIT"));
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
