// UI model texts as QStrings: the copy taken for texts below the
// surrogates gives what Qt's own decoder gives, and every other text goes
// to that decoder.
#include <vqUiText.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UiText, EveryTextReadsAsQtDecodesIt)
{
  struct Case {
    const char* what;
    std::wstring text;
  } const cases[] = {
    {"empty", std::wstring()},
    {"plain", L"Bench toolbar 12"},
    {"accents and a CJK character", L"\u00C9tage \u56FE"},
    {"the last unit below the surrogates", std::wstring(1, wchar_t(0xD7FF))},
    {"a leading byte-order mark", std::wstring(L"\uFEFFBar")},
    {"a byte-order mark later", std::wstring(L"Bar\uFEFF")},
    {"a surrogate as a code point", std::wstring(L"a") + wchar_t(0xD800) + L"b"},
    {"private use above the surrogates", std::wstring(1, wchar_t(0xE000))},
    {"above U+FFFF", std::wstring(L"x") + wchar_t(0x1F600)},
    {"beyond U+10FFFF", std::wstring(L"x") + wchar_t(0x110000)},
    {"U+0000 inside", std::wstring(L"ab") + wchar_t(0) + L"cd"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    const CJxString text(c.text);
    const QString expected = QString::fromStdWString(c.text);
    const QString got = vqUiText(text);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(got.isNull(), expected.isNull());
  }
}

} // namespace
