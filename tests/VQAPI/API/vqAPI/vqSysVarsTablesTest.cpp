// The option tables of the automation interface and the common store of
// the options' setters: the counts and rows callers rely on, the reverse
// maps, and SetVariable's four results over variables of a real drawing
// registered with setters that store, refuse and alter.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqApplicationOptions_o.h"
#include "vqSysVars_o.h"
#include <CJxString.h>
#include <OdCmEntityColor.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdSysVarDictionary.h>
#include <functional>
#include <vector>

namespace {

// The names a name operation gives the enumerators from 1 up to (not
// including) count.
template <class E>
std::vector<QString> rowsOf(std::function<QString(E)> name, int count)
{
  std::vector<QString> rows;
  for (int i = 1; i < count; ++i)
    rows.push_back(name(E(i)));
  return rows;
}

TEST(OptionTables, EachKindHasItsRowsAndAnswersNoForTheRest)
{
  struct Case {
    const char* kind;
    std::function<QString(int)> name;
    int rows;
    int count; // the Count enumerator
    const char* none;
  };
  using S = vqSysVars_o;
  const Case cases[] = {
    {"command Bool", [](int v) { return S::GetCommandOptionNameForBool(vqCommandOptionBool_e(v)); }, 55,
     vqCommandOptionBool_Count, "vqCommandOptionBool_NO"},
    {"command Int8", [](int v) { return S::GetCommandOptionNameForInt8(vqCommandOptionInt8_e(v)); }, 4,
     vqCommandOptionInt8_Count, "vqCommandOptionInt8_NO"},
    {"command Int16", [](int v) { return S::GetCommandOptionNameForInt16(vqCommandOptionInt16_e(v)); }, 126,
     vqCommandOptionInt16_Count, "vqCommandOptionInt16_NO"},
    {"command Int32", [](int v) { return S::GetCommandOptionNameForInt32(vqCommandOptionInt32_e(v)); }, 6,
     vqCommandOptionInt32_Count, "vqCommandOptionInt32_NO"},
    {"command Double", [](int v) { return S::GetCommandOptionNameForDouble(vqCommandOptionDouble_e(v)); }, 67,
     vqCommandOptionDouble_Count, "vqCommandOptionDouble_NO"},
    {"command String", [](int v) { return S::GetCommandOptionNameForString(vqCommandOptionString_e(v)); }, 57,
     vqCommandOptionString_Count, "vqCommandOptionString_NO"},
    {"command Point2d", [](int v) { return S::GetCommandOptionNameForPoint2d(vqCommandOptionPoint2d_e(v)); }, 6,
     vqCommandOptionPoint2d_Count, "vqCommandOptionPoint2d_NO"},
    {"command Point3d", [](int v) { return S::GetCommandOptionNameForPoint3d(vqCommandOptionPoint3d_e(v)); }, 12,
     vqCommandOptionPoint3d_Count, "vqCommandOptionPoint3d_NO"},
    {"application Bool", [](int v) { return S::GetApplicationOptionNameForBool(vqApplicationOptionBool_e(v)); }, 11,
     vqApplicationOptionBool_Count, "vqApplicationOptionBool_NO"},
    {"application Int16", [](int v) { return S::GetApplicationOptionNameForInt16(vqApplicationOptionInt16_e(v)); },
     47, vqApplicationOptionInt16_Count, "vqApplicationOptionInt16_NO"},
    {"application Int32", [](int v) { return S::GetApplicationOptionNameForInt32(vqApplicationOptionInt32_e(v)); }, 6,
     vqApplicationOptionInt32_Count, "vqApplicationOptionInt32_NO"},
    {"application Double",
     [](int v) { return S::GetApplicationOptionNameForDouble(vqApplicationOptionDouble_e(v)); }, 4,
     vqApplicationOptionDouble_Count, "vqApplicationOptionDouble_NO"},
    {"application String",
     [](int v) { return S::GetApplicationOptionNameForString(vqApplicationOptionString_e(v)); }, 25,
     vqApplicationOptionString_Count, "vqApplicationOptionString_NO"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.kind);
    // The enumerators between Undefined and Count with a variable (the
    // String enumerations skip a value).
    int named = 0;
    for (QString const& row : rowsOf<int>(c.name, c.count))
      named += row == QLatin1String(c.none) ? 0 : 1;
    EXPECT_EQ(named, c.rows);
    EXPECT_EQ(c.name(0), QLatin1String(c.none));
    EXPECT_EQ(c.name(c.count), QLatin1String(c.none));
    EXPECT_EQ(c.name(-7), QLatin1String(c.none));
  }
}

TEST(OptionTables, RowsCallersRelyOn)
{
  using S = vqSysVars_o;
  struct Case {
    QString got;
    const char* variable;
  };
  const Case cases[] = {
    {S::GetCommandOptionNameForPoint3d(vqCommandOptionPoint3d_GetXYLLFit), "EXTMAX"},
    {S::GetCommandOptionNameForPoint3d(vqCommandOptionPoint3d_GetXYURFit), "EXTMIN"},
    {S::GetCommandOptionNameForPoint2d(vqCommandOptionPoint2d_GetXYLLBnds), "LIMMIN"},
    {S::GetCommandOptionNameForDouble(vqCommandOptionDouble_SetRDmCMSz), "DIMTSZ"},
    {S::GetCommandOptionNameForDouble(vqCommandOptionDouble_SetRDmCM), "DIMCEN"},
    {S::GetCommandOptionNameForString(vqCommandOptionString_GetUsrStrn1), "USERS1"},
    {S::GetCommandOptionNameForString(vqCommandOptionString_SetBrwsrURL), "INETLOCATION"},
    {S::GetApplicationOptionNameForString(vqApplicationOptionString_SetBrwsrUrl), "INETLOCATION"},
    {S::GetCommandOptionNameForInt32(vqCommandOptionInt32_SetSvTm), "SAVETIME"},
    {S::GetApplicationOptionNameForInt32(vqApplicationOptionInt32_SetSvTm), "SAVETIME"},
    {S::GetApplicationOptionNameForInt16(vqApplicationOptionInt16_EnblDrgDsp), "DRAGMODE"},
    {S::GetApplicationOptionNameForBool(vqApplicationOptionBool_EnblNavDlgs), "FILEDIA"},
    {S::GetApplicationOptionNameForString(vqApplicationOptionString_SetAltBgFnt), "BIGFONTALT"},
    {S::GetCommandOptionNameForInt16(vqCommandOptionInt16_SetUsrInt5), "USERI5"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.got, QLatin1String(c.variable));
}

TEST(OptionTables, ReverseMapsGiveKindAndEnumerator)
{
  using S = vqSysVars_o;
  EXPECT_EQ(S::Dictionary.size(), size_t(55 + 4 + 126 + 6 + 67 + 57 + 6 + 12));
  EXPECT_EQ(S::ApplicationOptionDictionary.size(), size_t(11 + 47 + 6 + 4 + 25));

  // The user strings are keyed with an asterisk.
  EXPECT_EQ(S::Dictionary.count(OdString(L"USERS1")), 0u);
  auto users = S::Dictionary.find(OdString(L"*USERS1"));
  ASSERT_NE(users, S::Dictionary.end());
  EXPECT_EQ(users->second.kind, 5);
  EXPECT_EQ(users->second.option, vqCommandOptionString_GetUsrStrn1);

  // One variable, two enumerations numbered on their own.
  auto command = S::Dictionary.find(OdString(L"PICKFIRST"));
  auto application = S::ApplicationOptionDictionary.find(OdString(L"PICKFIRST"));
  ASSERT_NE(command, S::Dictionary.end());
  ASSERT_NE(application, S::ApplicationOptionDictionary.end());
  EXPECT_EQ(command->second.kind, 0);
  EXPECT_EQ(command->second.option, vqCommandOptionBool_EnblEntSelPreSel);
  EXPECT_EQ(application->second.kind, 0);
  EXPECT_EQ(application->second.option, vqApplicationOptionBool_EnblEntSelPreSel);
  EXPECT_NE(command->second.option, application->second.option);

  // Kinds are coded per family: Int16 is 2 for commands, 1 for the application.
  EXPECT_EQ(S::Dictionary.at(OdString(L"DRAGMODE")).kind, 2);
  EXPECT_EQ(S::ApplicationOptionDictionary.at(OdString(L"DRAGMODE")).kind, 1);
  EXPECT_EQ(S::ApplicationOptionDictionary.at(OdString(L"SAVETIME")).kind, 2);
  EXPECT_EQ(S::ApplicationOptionDictionary.at(OdString(L"CDATE")).kind, 3);
  EXPECT_EQ(S::ApplicationOptionDictionary.at(OdString(L"LOCALE")).kind, 4);

  // Callers upper-case first.
  EXPECT_EQ(S::Dictionary.count(OdString(L"pickfirst")), 0u);
  EXPECT_EQ(S::ApplicationOptionDictionary.count(OdString(L"pickfirst")), 0u);
}

TEST(OptionColours, PackedValuesReadAsIndexOnlyWhenExact)
{
  struct Case {
    unsigned int packed;
    bool byIndex;
    int index;
    int red, green, blue;
  };
  const Case cases[] = {
    {0x000000u, false, 0, 0, 0, 0},       // black as a true colour, not index 0
    {0x0000ffu, true, 1, 255, 0, 0},      // red is index 1
    {0x0000feu, false, 0, 254, 0, 0},     // one step off
    {0x0100ffu, false, 0, 255, 0, 1},
    {0xff0000ffu, true, 1, 255, 0, 0},    // the top byte is no part of it
    {0x00ff00u, true, 3, 0, 255, 0},
    {0x123456u, false, 0, 0x56, 0x34, 0x12},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.packed);
    const OdCmColor colour = vqApplicationOptions_o::UnpackColor(c.packed);
    EXPECT_EQ(colour.isByACI(), c.byIndex);
    if (c.byIndex) {
      EXPECT_EQ(colour.colorIndex(), c.index);
    } else {
      EXPECT_EQ(int(colour.red()), c.red);
      EXPECT_EQ(int(colour.green()), c.green);
      EXPECT_EQ(int(colour.blue()), c.blue);
    }
  }
}

// Test variables in the kit's dictionary over one stored number.
int g_value = 5;
int g_toExternal = 0;
int g_toInternal = 0;

OdResBufPtr getValue(const OdDbDatabase*) { return OdResBuf::newRb(5003, g_value); }
void setStoring(OdDbDatabase*, const OdResBuf* v) { g_value = v->getInt16(); }
void setRefusing(OdDbDatabase*, const OdResBuf* v)
{
  if (v->getInt16() > 10)
    throw OdError(eInvalidInput);
  g_value = v->getInt16();
}
void setClamping(OdDbDatabase*, const OdResBuf* v) { g_value = std::min<int>(v->getInt16(), 10); }
void countMapping(OdDbDatabase*, OdResBuf*, int direction) { ++(direction == 0 ? g_toExternal : g_toInternal); }

class SetVariableOnADrawing : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
    OdSysVarDictionary* d = odSysVarDictionary();
    d->add(L"TSOPTSTORE", 5003, getValue, setStoring);
    d->add(L"TSOPTFIXED", 5003, getValue, nullptr, countMapping);
    d->add(L"TSOPTREFUSE", 5003, getValue, setRefusing);
    d->add(L"TSOPTCLAMP", 5003, getValue, setClamping);
    d->add(L"TSOPTMAPPED", 5003, getValue, setStoring, countMapping);
  }
  static void TearDownTestSuite() { odUninitialize(); }
  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    g_value = 5;
    g_toExternal = g_toInternal = 0;
  }
  void TearDown() override { db.release(); }
  int set(const wchar_t* name, int value)
  {
    return vqSysVars_o::SetVariable(CJxString(name), db.get(), OdResBuf::newRb(5003, value));
  }
  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
};

TEST_F(SetVariableOnADrawing, ReportsHowTheVariableTookTheValue)
{
  struct Case {
    const wchar_t* name;
    int value;
    int result;
    int stored;
  };
  const Case cases[] = {
    {L"TSOPTSTORE", 7, vqSetCommandOptionResult_Success, 7},
    {L"TSOPTNOSUCH", 7, vqSetCommandOptionResult_NoVariable, 5},
    {L"vqCommandOptionBool_NO", 7, vqSetCommandOptionResult_NoVariable, 5},
    {L"TSOPTFIXED", 7, vqSetCommandOptionResult_ReadOnly, 5},
    {L"TSOPTREFUSE", 11, vqSetCommandOptionResult_InvalidValue, 5},
    {L"TSOPTREFUSE", 9, vqSetCommandOptionResult_Success, 9},
    {L"TSOPTCLAMP", 12, vqSetCommandOptionResult_InvalidValue, 10}, // the altered value stays
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString());
    g_value = 5;
    EXPECT_EQ(set(c.name, c.value), c.result);
    EXPECT_EQ(g_value, c.stored);
  }
}

TEST_F(SetVariableOnADrawing, MapsTheValueInBothDirectionsOnlyWhenItCanStore)
{
  EXPECT_EQ(set(L"TSOPTMAPPED", 3), vqSetCommandOptionResult_Success);
  EXPECT_EQ(g_toExternal, 1);
  EXPECT_EQ(g_toInternal, 1);
  g_toExternal = g_toInternal = 0;
  // A read-only variable's value is never turned into the inner form.
  EXPECT_EQ(set(L"TSOPTFIXED", 3), vqSetCommandOptionResult_ReadOnly);
  EXPECT_EQ(g_toInternal, 0);
}

TEST_F(SetVariableOnADrawing, ExistenceAndReadOnly)
{
  EXPECT_TRUE(vqSysVars_o::IsSysVarExist(QStringLiteral("TSOPTSTORE")));
  EXPECT_FALSE(vqSysVars_o::IsSysVarExist(QStringLiteral("TSOPTNOSUCH")));
  EXPECT_TRUE(vqSysVars_o::IsSysVarReadOnly(QStringLiteral("TSOPTFIXED")));
  EXPECT_FALSE(vqSysVars_o::IsSysVarReadOnly(QStringLiteral("TSOPTSTORE")));
  EXPECT_FALSE(vqSysVars_o::IsSysVarReadOnly(QStringLiteral("TSOPTNOSUCH")));
}

} // namespace
