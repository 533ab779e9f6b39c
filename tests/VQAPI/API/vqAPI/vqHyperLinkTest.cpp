// The hyperlink value in its three forms: e-mail address (the texts stored
// and read as given, links of other programs without or with other
// fields), file or web page and place in the drawing, each read back
// through every getter.
#include "vqHyperLink_o.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// The three forms of a hyperlink and how each reads back.
TEST(HyperLink, FormsReadBackAsTheyWereWritten)
{
  struct Case {
    const char* name;
    std::function<void(vqHyperLink_o&)> write;
    vqHyperLinkType_e type;
    const char* raw;  // the stored address
    bool isMail;
    const char* address;
    const char* subject;
  } const cases[] = {
      {"empty", [](vqHyperLink_o&) {}, vqHyperLinkType_None, "", false, "", ""},
      {"mail", [](vqHyperLink_o& h) { h.SetEmailAddress(QStringLiteral("abc"), QStringLiteral("Hi")); },
       vqHyperLinkType_EmailAddress, "mailto:abc?subject=Hi", true, "abc", "Hi"},
      {"mail, empty subject", [](vqHyperLink_o& h) { h.SetEmailAddress(QStringLiteral("abc"), QString()); },
       vqHyperLinkType_EmailAddress, "mailto:abc?subject=", true, "abc", ""},
      // The texts are stored as given: a question mark of the subject makes
      // a third part, and the link no longer reads as an e-mail address.
      {"mail, subject with ?",
       [](vqHyperLink_o& h) { h.SetEmailAddress(QStringLiteral("a b@example.org"), QStringLiteral("Why? A&B 5%")); },
       vqHyperLinkType_EmailAddress, "mailto:a b@example.org?subject=Why? A&B 5%", false, "", ""},
      {"mail, subject with & %",
       [](vqHyperLink_o& h) { h.SetEmailAddress(QStringLiteral("a b@example.org"), QStringLiteral("A&B 5%20")); },
       vqHyperLinkType_EmailAddress, "mailto:a b@example.org?subject=A&B 5%20", true, "a b@example.org", "A&B 5%20"},
      // As another program may store it: an e-mail link, but without the
      // subject part it does not read as one.
      {"mail without subject", [](vqHyperLink_o& h) { h.SetFileOrWebPage(QStringLiteral("mailto:abc"), QString()); },
       vqHyperLinkType_EmailAddress, "mailto:abc", false, "", ""},
      // The eight characters after the question mark are skipped unread.
      {"mail with another field",
       [](vqHyperLink_o& h) { h.SetFileOrWebPage(QStringLiteral("mailto:abc?cc=x&subject=S%20T&body=b"), QString()); },
       vqHyperLinkType_EmailAddress, "mailto:abc?cc=x&subject=S%20T&body=b", true, "abc", "ject=S%20T&body=b"},
      {"web", [](vqHyperLink_o& h) { h.SetFileOrWebPage(QStringLiteral("http://x.org"), QStringLiteral("View1")); },
       vqHyperLinkType_FileOrWebPage, "http://x.org", false, "", ""},
      {"place", [](vqHyperLink_o& h) { h.SetFileOrWebPage(QString(), QStringLiteral("View1")); },
       vqHyperLinkType_PlaceInThisDrawing, "", false, "", ""},
      {"place emptied", [](vqHyperLink_o& h) { h.SetPlaceInThisDrawing(QString()); }, vqHyperLinkType_None, "", false,
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqHyperLink_o link(nullptr, CJxString(), CJxString(), CJxString());
    c.write(link);
    vqHyperLinkType_e type = vqHyperLinkType_e(-1);
    ASSERT_TRUE(link.GetType(&type));
    EXPECT_EQ(type, c.type);
    QString address, sub, description;
    ASSERT_TRUE(link.GetRawData(&address, &sub, &description));
    EXPECT_EQ(address, QString::fromUtf8(c.raw));
    QString mail = QStringLiteral("kept"), subject = QStringLiteral("kept");
    bool is = !c.isMail;
    ASSERT_TRUE(link.GetAsEmailAddress(&mail, &subject, &is));
    EXPECT_EQ(is, c.isMail);
    EXPECT_EQ(mail, c.isMail ? QString::fromUtf8(c.address) : QStringLiteral("kept"));
    EXPECT_EQ(subject, c.isMail ? QString::fromUtf8(c.subject) : QStringLiteral("kept"));
  }
  // Sub-locations carry one comma, given or not; an e-mail link keeps one
  // set earlier.
  vqHyperLink_o link(nullptr, CJxString(), CJxString(), CJxString());
  for (const char* given : {"View1", ",View1"}) {
    SCOPED_TRACE(given);
    link.SetFileOrWebPage(QStringLiteral("a.dxf"), QString::fromLatin1(given));
    QString address, sub, description, destination, place = QStringLiteral("kept");
    ASSERT_TRUE(link.GetRawData(&address, &sub, &description));
    EXPECT_EQ(sub, QStringLiteral(",View1"));
    bool is = false;
    ASSERT_TRUE(link.GetAsFileOrWebPage(&destination, &sub, &is));
    EXPECT_TRUE(is);
    EXPECT_EQ(sub, QStringLiteral("View1"));
    ASSERT_TRUE(link.GetAsPlaceInThisDrawing(&place, &is));
    EXPECT_FALSE(is);
    EXPECT_EQ(place, QStringLiteral("kept"));
  }
  link.SetEmailAddress(QStringLiteral("a"), QStringLiteral("b"));
  vqHyperLinkType_e type = vqHyperLinkType_None;
  ASSERT_TRUE(link.GetType(&type));
  EXPECT_EQ(type, vqHyperLinkType_EmailAddress);
  QString address, sub, description;
  ASSERT_TRUE(link.GetRawData(&address, &sub, &description));
  EXPECT_EQ(sub, QStringLiteral(",View1"));
  EXPECT_FALSE(link.GetAsEmailAddress(nullptr, &sub, nullptr));
}

} // namespace
