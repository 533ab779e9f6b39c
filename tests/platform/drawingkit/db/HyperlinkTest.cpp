// Hyperlinks of drawing objects as drawing files keep them, read from and
// written for another program (python3-ezdxf through hyperlinks.py).
#include "DbTestKit.h"
#include <OdDbEntityHyperlinkPE.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbRegAppTable.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <sstream>

namespace {

// Runs the helper script through the shell and returns what it printed. Error output is merged in,
// so a failed check can show the script's traceback. Arguments go to the shell as they are, which
// is why callers put file paths in single quotes.
std::string run(const std::string& args, bool& ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/hyperlinks.py' " + args + " 2>&1";
  std::string out;
  // Cleared first, so the early return for a pipe that did not open reports failure as well.
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // Waits for the script to end; zero means a normal exit with status 0. It comes after the read
  // loop has reached the end of the output, so the script is not cut off while printing.
  ok = pclose(pipe) == 0;
  return out;
}

std::string utf8(const OdString& s)
{
  return std::string(s.toUtf8().c_str());
}

// A drawing with links written by the script, opened in the kit. The directory is declared before
// the database and so outlives it.
struct Linked {
  DbTestKit::TempDir dir;
  OdDbDatabasePtr db;
  std::vector<std::string> handles;

  Linked()
  {
    bool ok = false;
    const std::filesystem::path file = dir.path("linked.dxf");
    std::istringstream out(run("make '" + file.string() + "'", ok));
    // Not a fatal check, since gtest's ASSERT macros cannot be used in a constructor. The tests
    // make up for it by asserting the count of handles before they use one.
    EXPECT_TRUE(ok) << out.str();
    // The script's output is taken as handles separated by white space, in the order the tests
    // index them.
    for (std::string h; out >> h;)
      handles.push_back(h);
    db = DbTestKit::services().readFile(DbTestKit::odPath(file));
  }
  OdDbObjectPtr open(size_t i, OdDb::OpenMode mode = OdDb::kForRead) const
  {
    OdUInt64 h = 0;
    OdDbHandle::parse(handles.at(i).data(), handles.at(i).size(), h);
    return db->getOdDbObjectId(OdDbHandle(h)).openObject(mode);
  }
  std::string saved()
  {
    // Goes through a file and the script, so the text returned is what the other program sees and
    // not what the kit believes it wrote.
    const std::filesystem::path file = dir.path("saved.dxf");
    db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC27);
    bool ok = false;
    const std::string text = run("read '" + file.string() + "'", ok);
    EXPECT_TRUE(ok) << text;
    return text;
  }
};

TEST(Hyperlinks, LinksTheOtherProgramWroteReadInEveryShape)
{
  Linked l;
  ASSERT_EQ(l.handles.size(), 4u);
  struct Case {
    const char* name;
    const char* description;
    const char* subLocation;
  };
  const Case cases[] = {
    {"http://a.example", "", ""},
    {"http://b.example", "Plan B", ""},
    {"/plans/c.dxf", "Étage C", "View1"},
    {"http://d.example", "D", "View2"},
  };
  // Case i belongs to handle i, so the table must keep the order in which the script prints its
  // objects.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].name);
    OdDbObjectPtr line = l.open(i);
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(OdDbEntityHyperlinkPE::hasHyperlink(line.get()));
    OdDbEntityHyperlinkPE::Link link;
    ASSERT_TRUE(OdDbEntityHyperlinkPE::getHyperlink(line.get(), link));
    EXPECT_EQ(utf8(link.name), cases[i].name);
    EXPECT_EQ(utf8(link.description), cases[i].description);
    EXPECT_EQ(utf8(link.subLocation), cases[i].subLocation);
  }
}

TEST(Hyperlinks, SetAndRemovedLinksReachTheOtherProgramAndSpareOtherData)
{
  Linked l;
  ASSERT_EQ(l.handles.size(), 4u);
  {
    OdDbObjectPtr first = l.open(0, OdDb::kForWrite);
    OdDbEntityHyperlinkPE::Link link;
    link.name = L"http://new.example";
    link.subLocation = L"Only";
    OdDbEntityHyperlinkPE::setHyperlink(first.get(), link);
    link.name = L"http://newer.example";
    link.description = L"Second";
    // The struct is reused, so the sublocation "Only" set for the first link goes along with the
    // second. The object must end with newer.example, Second and Only, and with no trace of the
    // first address.
    OdDbEntityHyperlinkPE::setHyperlink(first.get(), link);
    OdDbEntityHyperlinkPE::removeHyperlink(l.open(3, OdDb::kForWrite).get());
    // The link is already gone at this second call; removing it again must do no harm.
    OdDbEntityHyperlinkPE::removeHyperlink(l.open(3, OdDb::kForWrite).get());
  }
  EXPECT_FALSE(OdDbEntityHyperlinkPE::hasHyperlink(l.open(3).get()));
  OdDbEntityHyperlinkPE::Link untouched;
  // Filled beforehand to show that a getter answering false leaves the caller's struct as it was.
  untouched.name = L"as it was";
  EXPECT_FALSE(OdDbEntityHyperlinkPE::getHyperlink(l.open(3).get(), untouched));
  EXPECT_EQ(utf8(untouched.name), "as it was");

  const std::string& h = l.handles[0];
  // One line per object: handle, name, description and sublocation with bars between them. The
  // object whose link was removed gives its handle and three bare bars.
  EXPECT_EQ(l.saved(), h + "|http://newer.example|Second|Only\n" + l.handles[1] + "|http://b.example|Plan B|\n" +
                         l.handles[2] + "|/plans/c.dxf|Étage C|View1\n" + l.handles[3] +
                         "|||\n[(1000, 'kept'), (1070, 7)]\nTrue\n")
    << "one link per object; another application's data stays";
}

// A drawing that never had a link gets the application registered with
// its first one.
TEST(Hyperlinks, TheFirstLinkRegistersItsApplication)
{
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbEntityHyperlinkPE::Link link;
  link.name = L"http://loose.example";
  OdDbEntityHyperlinkPE::setHyperlink(line.get(), link);
  EXPECT_TRUE(OdDbEntityHyperlinkPE::hasHyperlink(line.get())) << "an object outside a drawing keeps its link";
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject().get());
  ASSERT_FALSE(apps.isNull());
  EXPECT_FALSE(apps->has(L"PE_URL"));
  // The table is let go before the next link is set, because registering the application has to
  // write to it.
  apps.release();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr inDrawing = OdDbLine::createObject();
  // The line joins the drawing before it gets its link; the loose line above had no drawing to
  // register anything in.
  space->appendOdDbEntity(inDrawing.get());
  OdDbEntityHyperlinkPE::setHyperlink(inDrawing.get(), link);
  apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject().get());
  EXPECT_TRUE(apps->has(L"PE_URL"));
}

} // namespace
