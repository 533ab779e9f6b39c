// Customisation files another user may have put in a shared folder: menus
// nested tens of thousands deep are refused at once as files that cannot be
// read (nothing of them is made), menus at the bound and long shallow ones
// are read quickly; a named pipe or a link to /dev/zero in the place of any
// kind of file a group reads is refused at once.
#include "CJxMNUFileParser.h"
#include "JxPipeWatch.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "UIFileTestSupport.h"
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using UIFiles::Write;

const int kBound = CJxMNUFileParser::kMaxMenuDepth;

// The script form: popups nested depth deep, an item in the deepest.
QByteArray scriptMenu(int depth)
{
  QByteArray text = "MENU\nBEGIN\n";
  for (int i = 0; i < depth; ++i)
    text += "POPUP (F) \"Level\"\nBEGIN\n";
  text += "MENUITEM (F) \"Deepest\" [x]^C^C_deepest\n";
  for (int i = 0; i < depth; ++i)
    text += "END\n";
  return text + "END\n";
}

// The sectioned form: the menu of a section and cascades under it, depth
// levels in all, the deepest item closing them all.
QByteArray sectionedMenu(int depth)
{
  QByteArray text = "***MENUGROUP=DEEP\n***POP1\n[Top]\n";
  for (int i = 1; i < depth; ++i)
    text += "[->Level]\n";
  return text + "[" + QByteArray("<-").repeated(depth - 1) + "Deepest]^C^C_deepest\n";
}

// How deep the items go, the items of the outermost menus level 1; a file's
// menu levels hold one level of items more.
int depthOf(const CJxUIMenuItemCollectionImpl* menus)
{
  int deepest = 0;
  for (unsigned int i = 0; i < menus->GetCount(); ++i)
    deepest = std::max(deepest, depthOf(menus->GetItemImpl(i)->GetChildrenImpl()));
  return menus->GetCount() > 0 ? deepest + 1 : 0;
}

struct DepthCase {
  const char* name;
  QByteArray text;
  int levels;   // the levels read, 0 when the file is refused
};

TEST(UIHostileFiles, MenusNestedBeyondTheBoundAreRefusedAtOnce)
{
  QTemporaryDir dir;
  QByteArray shallowCascades = "***POP1\n[Top]\n";
  QByteArray siblingPopups = "MENU\nBEGIN\n";
  for (int i = 0; i < 2000; ++i) {
    shallowCascades += "[->Cascade]\n[<-Last]^C^C_last\n";
    siblingPopups += "POPUP (F) \"Level\"\nBEGIN\nMENUITEM (F) \"Item\" [x]^C^C_item\nEND\n";
  }
  siblingPopups += "END\n";
  // Markers that close levels bring the depth down: 41 cascades, 39 closed,
  // 40 more reach level 42, not 81.
  QByteArray closing = "***POP1\n[Top]\n" + QByteArray("[->Down]\n").repeated(40) + "[" +
                       QByteArray("<-").repeated(39) + "Up]^C^C_up\n" + QByteArray("[->Again]\n").repeated(40) +
                       "[Deepest]^C^C_deepest\n";
  const DepthCase cases[] = {
    {"script-bound.mns", scriptMenu(kBound), kBound},
    {"script-beyond.mns", scriptMenu(kBound + 1), 0},
    {"script-10000.mns", scriptMenu(10000), 0},
    {"script-40000.mns", scriptMenu(40000), 0},
    {"sectioned-bound.mnu", sectionedMenu(kBound), kBound},
    {"sectioned-beyond.mnu", sectionedMenu(kBound + 1), 0},
    {"sectioned-10000.mnu", sectionedMenu(10000), 0},
    {"sectioned-40000.mns", sectionedMenu(40000), 0},
    {"closing.mnu", closing, 42},
    {"shallow-cascades.mnu", shallowCascades, 2},
    {"sibling-popups.mns", siblingPopups, 1},
  };
  for (const DepthCase& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    Write(path, c.text);
    CJxUIGroupImpl group;
    const bool loaded = group.Load(CJxString(path));
    EXPECT_EQ(loaded, c.levels > 0) << c.name;
    if (c.levels == 0) {
      EXPECT_TRUE(group.IsEmpty()) << c.name << ": nothing of a refused file is made";
      EXPECT_TRUE(group.GetName().empty()) << c.name << ": the group keeps its name";
      EXPECT_FALSE(QFile::exists(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                                 QStringLiteral(".xml")))
        << c.name;
      continue;
    }
    EXPECT_EQ(depthOf(group.GetMenusImpl()), c.levels + 1) << c.name;
    // The group file written for it reads back: its nesting is within the
    // XML reader's bound.
    CJxUIGroupImpl again;
    EXPECT_TRUE(again.Load(group.GetXMLPath())) << c.name;
    EXPECT_EQ(depthOf(again.GetMenusImpl()), depthOf(group.GetMenusImpl())) << c.name;
  }
}

// Runs the reading on this thread (a load may show a message): whether it
// ended without waiting on the pipe (none given: it ends by itself, a device
// that never ends refused by its kind, which the caller checks).
template <class F> bool endsAtOnce(const QString& pipe, F read)
{
  if (pipe.isEmpty()) {
    read();
    return true;
  }
  return !JxTest::WaitedOnPipe(pipe, read);
}

TEST(UIHostileFiles, PipesAndDevicesAreRefusedAsEveryKindOfFile)
{
  QTemporaryDir dir;
  for (const char* suffix : {"mnu", "mns", "mnp", "mni", "cui", "cuix", "xml"}) {
    for (const bool isPipe : {true, false}) {
      const QString path = dir.filePath(QStringLiteral("%1.%2").arg(isPipe ? "pipe" : "zero", suffix));
      if (isPipe)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
      else
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
      const std::string what = QFileInfo(path).fileName().toStdString();
      CJxUIGroupImpl group;
      bool loaded = true;
      testing::internal::CaptureStderr();
      EXPECT_TRUE(endsAtOnce(isPipe ? path : QString(), [&] { loaded = group.Load(CJxString(path)); })) << what;
      testing::internal::GetCapturedStderr();
      EXPECT_FALSE(loaded) << what;
      EXPECT_TRUE(group.IsEmpty()) << what;
      CJxUIXmlDocument document;
      EXPECT_TRUE(endsAtOnce(isPipe ? path : QString(), [&] { loaded = document.ReadFile(path); })) << what;
      EXPECT_FALSE(loaded) << what;
      EXPECT_EQ(document.GetErrorMessage(), QStringLiteral("the file cannot be opened (not a regular file)")) << what;
    }
  }
}

// What stands where an imported file's group file is to go: someone's own
// file is kept aside first, a pipe neither stops the import nor is kept.
TEST(UIHostileFiles, WhatStandsInThePlaceOfTheGroupFileIsKeptOnlyWhenItIsAFile)
{
  QTemporaryDir dir;
  for (const bool isPipe : {true, false}) {
    const QString path = dir.filePath(QStringLiteral("%1.mns").arg(isPipe ? "piped" : "owned"));
    Write(path, scriptMenu(2));
    const QString beside = QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                           QStringLiteral(".xml");
    if (isPipe)
      ASSERT_EQ(::mkfifo(QFile::encodeName(beside).constData(), 0600), 0);
    else
      Write(beside, "<mine/>\n");
    CJxUIGroupImpl group;
    bool loaded = false;
    EXPECT_TRUE(endsAtOnce(isPipe ? beside : QString(), [&] { loaded = group.Load(CJxString(path)); }));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(QFileInfo(beside).isFile()) << "the group file is written";
    if (isPipe)
      EXPECT_FALSE(QFileInfo::exists(beside + QStringLiteral(".bak")));
    else
      EXPECT_EQ(UIFiles::Read(beside + QStringLiteral(".bak")), QByteArray("<mine/>\n"));
  }
}

} // namespace
