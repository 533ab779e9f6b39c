// Palette files read into a group: palettes as toolbars named by their
// captions, buttons bound to command definitions found by their macros or
// made with ids of the palette and macro, and the block ends.
#include "DocumentTestSupport.h"
#include "CJxMNPFileParser.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

// Turns lists of text lines into real palette files and reads back what the parser made of them. A
// test calls load, which writes the lines to a file in a temporary folder and parses it into a
// fresh group, then walks from the group to its palettes and on to buttons and definitions by
// index. The folder lives as long as the fixture object, and the file is overwritten by each load.
// The group handed back belongs to the test.
class UIPaletteFile : public ::testing::Test {
protected:
  // A group read from the lines given.
  std::unique_ptr<CJxUIGroupImpl> load(const QStringList& lines)
  {
    const QString path = dir.filePath(QStringLiteral("tools.mnp"));
    QFile f(path);
    // EXPECT is used because googletest's ASSERT macros cannot stand in a function that returns a
    // value; a failure here is reported and the function goes on.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    // Closing writes out what is still buffered. Without it the parser, which opens the file by
    // its path, could read a shortened one.
    f.close();
    auto group = std::make_unique<CJxUIGroupImpl>(CJxString(L"G"), CJxString());
    EXPECT_TRUE(CJxMNPFileParser().LoadFile(CJxString(path), group.get()));
    return group;
  }
  static CJxUIToolbarItemImpl* palette(CJxUIGroupImpl& g, unsigned i)
  {
    return g.GetToolbarsImpl()->GetItemImpl(i);
  }
  // Passes a missing palette on as null, so a wrong palette index gives a null button rather than
  // a crash inside this helper.
  static CJxUIToolbarItemImpl* button(CJxUIToolbarItemImpl* p, unsigned i)
  {
    return p ? p->GetChildrenImpl()->GetItemImpl(i) : nullptr;
  }

  QTemporaryDir dir;
};

TEST_F(UIPaletteFile, APaletteWithATextButtonIsAVisibleToolbarBoundToANewDefinition)
{
  auto g = load({"PALETTE", "SETTINGS", "BEGIN", "CAPTION \"Tools\"", "WIDTH 200", "END", "BUTTONS", "BEGIN",
                 "TEXTBUTTON = Line, {Draws a line}, [L]^C^C_line", "END"});
  ASSERT_EQ(g->GetToolbarsImpl()->GetCount(), 1u);
  CJxUIToolbarItemImpl* tools = palette(*g, 0);
  EXPECT_EQ(tools->GetName(), L"Tools");
  EXPECT_TRUE(tools->IsVisible());
  EXPECT_FALSE(tools->GetUID().empty());
  EXPECT_EQ(tools->GetObjectName(), g->GetId() + CJxString(L"_") + tools->GetUID());
  ASSERT_EQ(tools->GetChildrenImpl()->GetCount(), 1u) << "the BUTTONS line right after END is read";
  CJxUIToolbarItemImpl* line = button(tools, 0);
  EXPECT_EQ(line->GetName(), L"Line");
  auto* d = dynamic_cast<CJxUIItemDefinitionImpl*>(line->GetDefinition());
  ASSERT_NE(d, nullptr);
  // The id is "ID_MNP_", the caption, an underscore and the macro without its ^C^C. For "Tools"
  // and "_line" that gives two underscores in a row, the second being the macro's own. The [L]
  // before the macro goes into neither the id nor the command.
  EXPECT_EQ(d->GetId(), L"ID_MNP_Tools__line");
  EXPECT_EQ(d->GetCommand(), L"^C^C_line");
  EXPECT_EQ(d->GetName(), L"Line");
  EXPECT_EQ(d->GetDescription(), L"Draws a line");
  EXPECT_EQ(g->GetUIItemDefinitions()->FindItem(CJxString(L"ID_MNP_Tools__line")), d);
}

TEST_F(UIPaletteFile, ButtonsShareDefinitionsByMacroAndPictureButtonsNameThemselvesByTheirHelp)
{
  // There is no PALETTE line here: a SETTINGS block is enough to start a palette, so the two
  // blocks give two toolbars.
  auto g = load({"SETTINGS", "BEGIN", "CAPTION \"P\"", "END", "BUTTONS", "BEGIN",
                 "BITMAPBUTTON = pic1, {Circle|more}, [C]^C^C_circle", "TEXTBUTTON = \"Again\", {x}, [C]^^_circle",
                 "BITMAPBUTTON no equals sign", "END", "SETTINGS", "BEGIN", "COLUMNS 2", "EXIT", "BUTTONS",
                 "BEGIN", "TEXTBUTTON = Plain, {}, [X]^C^Cplain", "END"});
  ASSERT_EQ(g->GetToolbarsImpl()->GetCount(), 2u);
  CJxUIToolbarItemImpl* p = palette(*g, 0);
  ASSERT_EQ(p->GetChildrenImpl()->GetCount(), 3u);
  CJxUIToolbarItemImpl* circle = button(p, 0);
  // A picture button has no label, so its name comes from the help text in braces, up to the bar:
  // "{Circle|more}" gives "Circle". The text before the first comma becomes the large icon.
  EXPECT_EQ(circle->GetName(), L"Circle");
  auto* d = dynamic_cast<CJxUIItemDefinitionImpl*>(circle->GetDefinition());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetId(), L"ID_MNP_P__circle");
  CJxString resource;
  EXPECT_EQ(d->GetLargeIconInfo(resource), L"pic1");
  EXPECT_EQ(button(p, 1)->GetName(), L"Again") << "quotes leave a text button's label";
  EXPECT_EQ(button(p, 1)->GetDefinition(), d) << "^^ stands for ^C^C: the same macro";
  EXPECT_TRUE(button(p, 2)->GetName().empty());
  EXPECT_EQ(button(p, 2)->GetDefinition(), nullptr) << "a line without = is an empty button";

  // A settings block without CAPTION, ended by EXIT: no name, not shown;
  // its buttons' ids begin with the empty palette name.
  CJxUIToolbarItemImpl* unnamed = palette(*g, 1);
  EXPECT_TRUE(unnamed->GetName().empty());
  EXPECT_FALSE(unnamed->IsVisible());
  ASSERT_EQ(unnamed->GetChildrenImpl()->GetCount(), 1u);
  ASSERT_NE(button(unnamed, 0)->GetDefinition(), nullptr);
  EXPECT_TRUE(button(unnamed, 0)->GetDefinition()->GetId().toQString().startsWith(QStringLiteral("ID_MNP__")));
  EXPECT_NE(palette(*g, 0)->GetUID(), palette(*g, 1)->GetUID());
}

TEST_F(UIPaletteFile, AMissingFileReadsNothingAndButtonsBeforeAnyPaletteArePassedOver)
{
  CJxUIGroupImpl group(CJxString(L"G"), CJxString());
  EXPECT_FALSE(CJxMNPFileParser().LoadFile(CJxString(dir.filePath(QStringLiteral("none.mnp"))), &group));
  // A BUTTONS block belongs to the palette whose settings came before it. With none there is
  // nothing to hold the button, and no definition is left behind either: the id checked below is
  // the one an empty palette name would have given.
  auto g = load({"BUTTONS", "BEGIN", "TEXTBUTTON = Lost, {}, [L]^C^Clost", "END"});
  EXPECT_EQ(g->GetToolbarsImpl()->GetCount(), 0u);
  EXPECT_EQ(g->GetUIItemDefinitions()->FindItem(CJxString(L"ID_MNP__lost")), nullptr);
}

} // namespace
