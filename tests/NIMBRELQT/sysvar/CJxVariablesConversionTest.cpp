// The conversions of stored kit host texts into their types, each as a table
// of texts and the values they give.
#include "CJxVariablesConversion.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// One line of a conversion table: the stored text and the exact value it must turn into.
template <class T>
struct Row {
  const wchar_t* text;
  T expected;
};

// Compares with EXPECT_EQ, so a failing row is reported with its text and the rest still run. T is
// deduced only when the rows arrive as a ready vector; a caller passing a braced list has to name
// T itself.
template <class T>
void expectRows(const char* conversion, T (*convert)(const CJxString&), const std::vector<Row<T>>& rows)
{
  for (const Row<T>& row : rows)
    EXPECT_EQ(convert(CJxString(row.text)), row.expected)
      << conversion << " of \"" << CJxString(row.text).toQString().toStdString() << "\"";
}

} // namespace

TEST(VariablesConversion, TruthValuesAreTheWordsForTrueAlone)
{
  // Matching ignores case but not blanks, so "ON " and " 1" are false, as is any number other than
  // 1.
  const std::vector<Row<bool>> rows = {
    {L"on", true},     {L"On", true},    {L"ON", true},    {L"true", true}, {L"TRUE", true},
    {L"1", true},      {L"yes", false},  {L"2", false},    {L"", false},    {L"ON ", false},
    {L" 1", false},    {L"OFF", false},  {L"0", false},    {L"false", false},
  };
  // Both converters share one table, which compiles only while each returns plain bool.
  expectRows("ConvertToODTBOOL", &CJxVariablesConversion::ConvertToODTBOOL, rows);
  expectRows("ConvertTobool", &CJxVariablesConversion::ConvertTobool, rows);
}

TEST(VariablesConversion, IntegersKeepTheLowBitsOfTheirType)
{
  // A value that fits 32 bits is cut to its low 16: 40000 - 65536 gives -25536, and 65539 leaves
  // 3. Text that is not a plain decimal number gives 0, and so does 3000000000, which is refused
  // before the cut; its low 16 bits would be 24064.
  expectRows<OdInt16>("ConvertToOdInt16", &CJxVariablesConversion::ConvertToOdInt16,
                      {{L"37", 37},
                       {L"-5", -5},
                       {L"40000", -25536},
                       {L"70000", 4464},
                       {L"-32769", 32767},
                       {L"65539", 3},
                       {L"abc", 0},
                       {L"", 0},
                       {L"0x10", 0},
                       {L"1e3", 0},
                       {L"3000000000", 0}});
  // The same cut to 8 bits: 200 - 256 gives -56, and -129 + 256 gives 127.
  expectRows<OdInt8>("ConvertToOdInt8", &CJxVariablesConversion::ConvertToOdInt8,
                     {{L"1", 1}, {L"200", -56}, {L"256", 0}, {L"-129", 127}, {L"x", 0}});
  // The upper half of the unsigned range reads as written too, so that a
  // saved value loads again.
  expectRows<OdUInt32>("ConvertToOdUInt32", &CJxVariablesConversion::ConvertToOdUInt32,
                       {{L"1500000", 1500000u},
                        {L"-1", 4294967295u},
                        {L"-2147483648", 2147483648u},
                        {L"4294967295", 4294967295u},
                        {L"4294967296", 0u},
                        {L"many", 0u}});
}

// Numbers pass straight into the enumeration, 7 and 9 included, so a caller cannot rely on getting
// a named enumerator; unreadable text becomes 0.
TEST(VariablesConversion, EnumerationsTakeTheIntegerUnchecked)
{
  expectRows<OdDb::LineWeight>("ConvertToODTDB_LINEWEIGHT", &CJxVariablesConversion::ConvertToODTDB_LINEWEIGHT,
                               {{L"25", OdDb::kLnWt025},
                                {L"-3", OdDb::LineWeight(-3)},
                                {L"7", OdDb::LineWeight(7)},
                                {L"thin", OdDb::LineWeight(0)}});
  expectRows<OdDb::ProxyImage>("ConvertToODTDB_PROXYIMAGE", &CJxVariablesConversion::ConvertToODTDB_PROXYIMAGE,
                               {{L"1", OdDb::ProxyImage(1)}, {L"9", OdDb::ProxyImage(9)}, {L"", OdDb::ProxyImage(0)}});
}

TEST(VariablesConversion, RealsReadWithAPointAndNeitherScaleNorRound)
{
  // The comparison is exact, so a converter that scaled or rounded would fail on 0.55. A decimal
  // comma makes the whole text unreadable: "0,5" gives 0.0, not 0.
  const std::vector<Row<double>> rows = {
    {L"0.55", 0.55}, {L"1e3", 1000.0}, {L"-2.5", -2.5}, {L"0,5", 0.0}, {L"abc", 0.0}, {L"", 0.0},
  };
  expectRows("ConvertToODTUNITLESS4", &CJxVariablesConversion::ConvertToODTUNITLESS4, rows);
  expectRows("ConvertToODTDIST", &CJxVariablesConversion::ConvertToODTDIST, rows);
  expectRows("ConvertTodouble", &CJxVariablesConversion::ConvertTodouble, rows);
}

TEST(VariablesConversion, StringsAreTakenAsTheyAre)
{
  // The blanks around " Mixed Case " must survive, as must its capitals.
  expectRows<OdString>("ConvertToOdString", &CJxVariablesConversion::ConvertToOdString,
                       {{L"simplex.shx", OdString(L"simplex.shx")},
                        {L" Mixed Case ", OdString(L" Mixed Case ")},
                        {L"", OdString()}});
}
