// The rules a name for a new block passes: trimmed, not empty, at most
// 32760 characters, none of the refused characters, and a backslash only
// as the start of a character escape.
#include "vqDocument_o.h"
#include <gtest/gtest.h>

namespace {

TEST(BlockNames, TheNameRulesAcceptAndRefuseAsTheDrawingFormatDoes)
{
  struct Case {
    QString name;
    bool valid;
  };
  const Case cases[] = {
    {QStringLiteral("Door 1"), true},
    {QStringLiteral("  padded  "), true},
    {QStringLiteral("   "), false},
    {QString(), false},
    {QStringLiteral("a|b"), false},
    {QStringLiteral("a*b"), false},
    {QStringLiteral("a<b"), false},
    {QStringLiteral("a\tb"), false},
    {QStringLiteral("a\"b"), false},
    {QStringLiteral("a`b"), false},
    {QStringLiteral("a") + QChar(0xB4), false},
    {QStringLiteral("caf\\U+00E9"), true},
    {QStringLiteral("\\U+000"), true},
    {QStringLiteral("\\U+00"), false},
    {QStringLiteral("a\\b"), false},
    {QStringLiteral("x\\M+51234"), true},
    {QStringLiteral("x\\M+61234"), false},
    {QStringLiteral("x\\M+512"), false},
    {QString(32760, QLatin1Char('a')), true},
    {QString(32761, QLatin1Char('a')), false},
    {QStringLiteral("Ümlaut-ß_#"), true},
  };
  for (Case const& c : cases)
    EXPECT_EQ(vqDocument_o::IsValidBlockName(c.name), c.valid) << c.name.left(40).toStdString();
}

} // namespace
