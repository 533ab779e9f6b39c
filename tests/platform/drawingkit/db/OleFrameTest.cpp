// OLE frames: a frame ezdxf keeps (written by hand, then read and saved by
// ezdxf) is read with its corners, kind, source application and data bytes,
// measured, resized, moved and transformed, and written back so that ezdxf
// reads the same bytes and audits clean; a linked frame's path is read from
// the compound document in its data.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbOle2Frame.h>
#include <OdGeExtents3d.h>
#include <OdGeMatrix3d.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <fstream>

namespace {

using Bytes = std::vector<OdUInt8>;

// Lowest byte first, whatever the machine's own order: 0x02000001 becomes 01 00 00 02.
void put32(Bytes& b, OdUInt32 v)
{
  for (int i = 0; i < 4; ++i)
    b.push_back(OdUInt8(v >> (8 * i)));
}
// The same order for two bytes, so 0xDEAD becomes AD DE.
void put16(Bytes& b, OdUInt16 v)
{
  b.push_back(OdUInt8(v));
  b.push_back(OdUInt8(v >> 8));
}

// A file moniker: its ANSI path and, when given, its Unicode one.
Bytes fileMoniker(const std::string& ansi, const std::u16string& wide = u"")
{
  // The sixteen bytes are the class id of a file moniker, by which a reader tells this kind from
  // others such as the composite below.
  Bytes m = {0x03, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  put16(m, 0);
  // The length counts the closing zero: the 8 characters of C:\x.xls give 9.
  put32(m, OdUInt32(ansi.size() + 1));
  m.insert(m.end(), ansi.begin(), ansi.end());
  m.push_back(0);
  put16(m, 0xFFFF);
  put16(m, 0xDEAD);
  m.insert(m.end(), 20, 0);
  // Without a Unicode path a zero size ends the moniker, and a reader has just the ANSI path to go
  // by.
  if (wide.empty()) {
    put32(m, 0);
    return m;
  }
  // The outer size covers the inner length (4 bytes), the key (2 bytes) and two bytes for each
  // character. Ten characters give 20 inside and 26 outside; no closing zero is written.
  put32(m, OdUInt32(6 + 2 * wide.size()));
  put32(m, OdUInt32(2 * wide.size()));
  put16(m, 3);
  for (char16_t c : wide)
    put16(m, c);
  return m;
}

// The "\1Ole" stream: the link flag, then the reserved, relative and
// absolute monikers (each its size plus 4, or 0 for none).
Bytes oleStream(OdUInt32 flags, const Bytes& relative, const Bytes& absolute, OdUInt32 absoluteSize = 0)
{
  Bytes s;
  put32(s, 0x02000001);
  put32(s, flags);
  put32(s, 0);
  put32(s, 0);
  put32(s, 0);
  put32(s, relative.empty() ? 0 : OdUInt32(relative.size() + 4));
  s.insert(s.end(), relative.begin(), relative.end());
  // A nonzero absoluteSize replaces the true size, so a test can claim more bytes than the stream
  // holds. The moniker's own bytes are written unchanged.
  put32(s, absoluteSize ? absoluteSize : absolute.empty() ? 0 : OdUInt32(absolute.size() + 4));
  s.insert(s.end(), absolute.begin(), absolute.end());
  put32(s, 0xFFFFFFFF);
  return s;
}

// A compound document with the streams, behind a header of other bytes.
Bytes compound(const std::vector<std::pair<std::string, Bytes>>& streams, const Bytes& header = {0x80, 0, 1, 2})
{
  // The compound document is written into a memory output, whose bytes are complete only after the
  // document is closed.
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* doc = gsf_outfile_msole_new(memory);
  for (const auto& s : streams) {
    GsfOutput* child = gsf_outfile_new_child(doc, s.first.c_str(), FALSE);
    gsf_output_write(child, s.second.size(), s.second.data());
    // Each stream is closed before the next is begun and before the document itself.
    gsf_output_close(child);
    g_object_unref(child);
  }
  gsf_output_close(GSF_OUTPUT(doc));
  g_object_unref(doc);
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  // The bytes belong to the memory output, so they are copied before it is released. With the
  // default header the document starts at offset 4, and a reader has to find it there.
  Bytes out = header;
  out.insert(out.end(), bytes, bytes + gsf_output_size(memory));
  g_object_unref(memory);
  return out;
}

std::string run(const std::string& command, bool& ok)
{
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  // Set before the early return, so a command that could not be started counts as failed.
  ok = false;
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // Closing the pipe waits for the command and gives its exit status; ok means a status of zero.
  // Error output is merged into the text, so it appears in a failing test's message.
  ok = pclose(pipe) == 0;
  return out;
}

// The arguments go to the shell as they are. Callers put paths in single quotes, so a path must
// not contain one.
std::string tool(const std::string& args, bool& ok)
{
  return run(std::string("/usr/bin/python3 '") + TESS_OLE_FRAMES_PY + "' " + args, ok);
}

// Two lower case digits for each byte, 0x5A becoming "5a", to match the script's output in an
// exact comparison.
std::string hex(const Bytes& b)
{
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (OdUInt8 c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

// Entities of other classes give a null cast and are passed over; a drawing without a frame gives
// a null pointer, which callers assert on. Just the frame is opened in the given mode, while model
// space is opened for read.
OdDbOle2FramePtr firstFrame(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbOle2FramePtr f = OdDbOle2Frame::cast(it->objectId().openObject(mode).get()))
      return f;
  return OdDbOle2FramePtr();
}

// The drawing ezdxf writes with one frame of the kind holding the bytes.
OdDbDatabasePtr frameDrawing(const DbTestKit::TempDir& dir, const Bytes& data, int kind)
{
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the script reads it.
  std::ofstream(dir.path("data.bin"), std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
  bool ok = false;
  const std::string made =
    tool("make '" + dir.path("in.dxf").string() + "' '" + dir.path("data.bin").string() + "' " + std::to_string(kind), ok);
  // A failing script is reported with its output, but the function goes on; callers check the
  // returned drawing themselves.
  EXPECT_TRUE(ok) << made;
  return DbTestKit::services().readFile(DbTestKit::odPath(dir.path("in.dxf")));
}

void expectPoint(const OdGePoint3d& p, double x, double y, double z, const char* what)
{
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
  EXPECT_NEAR(p.z, z, 1e-9) << what;
}

TEST(OleFrame, ALinkedFrameRoundTripsWithItsBytesAndItsPath)
{
  DbTestKit::TempDir dir;
  // Flag 1 marks the object as linked. The second stream makes the data larger than the link
  // alone, so keeping the bytes is a fuller check.
  const Bytes data = compound({{"\001Ole", oleStream(1, {}, fileMoniker("C:\\docs\\plan.xlsx"))},
                               {"CONTENTS", Bytes(3000, 0x5A)}});
  OdDbDatabasePtr db = frameDrawing(dir, data, OdDbOle2Frame::kLink);
  ASSERT_FALSE(db.isNull());
  OdDbOle2FramePtr f = firstFrame(db.get());
  ASSERT_FALSE(f.isNull()) << "modelled, not a proxy";
  EXPECT_EQ(f->getType(), OdDbOle2Frame::kLink);
  EXPECT_EQ(f->getUserType(), OdString(L"Paint Picture"));
  EXPECT_EQ(f->getLinkPath(), OdString(L"C:\\docs\\plan.xlsx"));
  EXPECT_TRUE(f->oleData() == data) << "the data bytes are kept as they came";
  OdRectangle3d r;
  f->position(r);
  expectPoint(r.upLeft, 0, 10, 0, "upper left");
  expectPoint(r.upRight, 20, 10, 0, "upper right");
  expectPoint(r.lowLeft, 0, 0, 0, "lower left");
  expectPoint(r.lowRight, 20, 0, 0, "lower right");
  EXPECT_DOUBLE_EQ(f->wcsWidth(), 20);
  EXPECT_DOUBLE_EQ(f->wcsHeight(), 10);
  OdGeExtents3d ext;
  ASSERT_EQ(f->getGeomExtents(ext), eOk);
  expectPoint(ext.minPoint(), 0, 0, 0, "extents min");
  expectPoint(ext.maxPoint(), 20, 10, 0, "extents max");
  // Closed so that the same frame can be opened for write below.
  f.release();

  // Resized and written back: ezdxf reads the new corners and the same bytes.
  {
    OdDbOle2FramePtr w = firstFrame(db.get(), OdDb::kForWrite);
    // Widening from 20 to 40 doubles the frame, and the scale is a percentage of the original
    // size, hence 200. The scope closes the frame before the drawing is written.
    ASSERT_EQ(w->setWcsWidth(40), eOk);
    EXPECT_DOUBLE_EQ(w->scaleWidth(), 200);
  }
  const std::string out = dir.path("out.dxf").string();
  db->writeFile(DbTestKit::odPath(out), OdDb::kDxf, OdDb::vAC24);
  bool ok = false;
  const std::string seen = tool("read '" + out + "'", ok);
  ASSERT_TRUE(ok) << seen;
  // The whole output is compared, so no audit errors, corners, user type and data must all agree
  // at once. The upper left corner has stayed at (0, 10) and the height at 10; only the right side
  // moved, to 40.
  EXPECT_EQ(seen, "errors 0\n" + std::string("FFF0 (0.0, 10.0, 0.0) (40.0, 0.0, 0.0) 1 Paint Picture ") + hex(data) + "\n");
  OdDbDatabasePtr again = DbTestKit::services().readFile(DbTestKit::odPath(out));
  OdDbOle2FramePtr back = firstFrame(again.get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back->getLinkPath(), OdString(L"C:\\docs\\plan.xlsx"));
  EXPECT_DOUBLE_EQ(back->wcsWidth(), 40);
}

// The link path of each kind of data: only a linked object's file moniker
// names one.
TEST(OleFrame, LinkPathsComeOnlyFromALinksFileMoniker)
{
  // A composite moniker starts with its own class id and a count. The count says 2 but a single
  // file moniker follows, so the path must be taken from the first without needing a second.
  const Bytes composite = [] {
    Bytes m = {0x09, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    put32(m, 2);
    const Bytes file = fileMoniker("D:\\a.doc");
    m.insert(m.end(), file.begin(), file.end());
    return m;
  }();
  // Rows that hold no usable link expect an empty path and no exception: a clear link flag even
  // with a good moniker, a missing stream, a size of 100000 in a short stream, and data cut off or
  // not a compound document. Where both paths are present the Unicode one wins, since the ANSI one
  // has a question mark for the letters it lacks.
  const struct {
    const char* what;
    Bytes data;
    const wchar_t* path;
  } cases[] = {
    {"absolute ANSI path", compound({{"\001Ole", oleStream(1, {}, fileMoniker("C:\\x.xls"))}}), L"C:\\x.xls"},
    {"the Unicode path first", compound({{"\001Ole", oleStream(1, {}, fileMoniker("C:\\?.xls", u"C:\\\u00e9t\u00e9.xls"))}}),
     L"C:\\\u00e9t\u00e9.xls"},
    {"the relative one when no absolute", compound({{"\001Ole", oleStream(1, fileMoniker("rel\\b.xls"), {})}}),
     L"rel\\b.xls"},
    {"a composite's first file moniker", compound({{"\001Ole", oleStream(1, {}, composite)}}), L"D:\\a.doc"},
    {"not linked", compound({{"\001Ole", oleStream(0, {}, fileMoniker("C:\\x.xls"))}}), L""},
    {"no \\1Ole stream", compound({{"CONTENTS", Bytes(64, 1)}}), L""},
    {"a moniker size past the stream", compound({{"\001Ole", oleStream(1, {}, fileMoniker("C:\\x.xls"), 100000)}}),
     L""},
    {"a cut stream", compound({{"\001Ole", Bytes{1, 0, 0, 2, 1, 0}}}), L""},
    {"no compound document", Bytes{'n', 'o', 'n', 'e'}, L""},
    {"a cut compound document", Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0}, L""},
    {"nothing", Bytes{}, L""},
  };
  // Works on the bytes directly, without a drawing.
  for (const auto& c : cases)
    EXPECT_EQ(odDbOleLinkPath(c.data), OdString(c.path)) << c.what;
}

// Sizes, qualities and transforms: refusals change nothing; a transform
// moves and scales all four corners.
TEST(OleFrame, SizesQualitiesAndTransforms)
{
  DbTestKit::TempDir dir;
  // Four plain bytes are enough for an embedded frame; they are no compound document, so the link
  // path is empty.
  OdDbDatabasePtr db = frameDrawing(dir, Bytes{'d', 'a', 't', 'a'}, OdDbOle2Frame::kEmbedded);
  ASSERT_FALSE(db.isNull());
  OdDbOle2FramePtr f = firstFrame(db.get(), OdDb::kForWrite);
  ASSERT_FALSE(f.isNull());
  EXPECT_EQ(f->getType(), OdDbOle2Frame::kEmbedded);
  EXPECT_TRUE(f->getLinkPath().isEmpty());
  // NaN needs its own case because every ordered comparison with it is false, so a test for "zero
  // or less" would let it through.
  for (double bad : {0.0, -5.0, std::nan("")}) {
    EXPECT_EQ(f->setWcsWidth(bad), eInvalidInput) << bad;
    EXPECT_EQ(f->setWcsHeight(bad), eInvalidInput) << bad;
  }
  EXPECT_DOUBLE_EQ(f->wcsWidth(), 20);
  EXPECT_DOUBLE_EQ(f->wcsHeight(), 10);
  // Both values lie outside the enumeration, one on each side, and the casts carry them past the
  // compiler.
  EXPECT_EQ(f->setOutputQuality(OdDbOle2Frame::PlotQuality(3)), eInvalidInput);
  EXPECT_EQ(f->setOutputQuality(OdDbOle2Frame::PlotQuality(-1)), eInvalidInput);
  EXPECT_EQ(f->setOutputQuality(OdDbOle2Frame::kHighGraphics), eOk);
  EXPECT_EQ(f->outputQuality(), OdDbOle2Frame::kHighGraphics);

  // The height keeps the upper left corner; with the aspect locked the
  // width follows.
  ASSERT_EQ(f->setWcsHeight(5), eOk);
  OdRectangle3d r;
  f->position(r);
  // The top stays at 10, so a height of 5 puts the bottom at 10 - 5 = 5.
  expectPoint(r.lowLeft, 0, 5, 0, "lower left after the height");
  f->setLockAspect(true);
  ASSERT_EQ(f->setWcsHeight(10), eOk);
  // The locked ratio is that of the current size, 20 by 5, so doubling the height to 10 doubles
  // the width to 40.
  EXPECT_DOUBLE_EQ(f->wcsWidth(), 40);
  f->setLockAspect(false);

  // The right-hand factor acts first: scale, then move. The upper left (0, 10, 0) becomes (0, 5,
  // 0) and then (1, 7, 3); the lower right (40, 0, 0) becomes (20, 0, 0) and then (21, 2, 3).
  OdGeMatrix3d m = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)) * OdGeMatrix3d::scaling(0.5);
  ASSERT_EQ(f->transformBy(m), eOk);
  f->position(r);
  expectPoint(r.upLeft, 1, 7, 3, "upper left");
  expectPoint(r.lowRight, 21, 2, 3, "lower right");
  // A zero scale would bring all corners together. It is refused before any corner changes, as the
  // unchanged upper left shows.
  EXPECT_EQ(f->transformBy(OdGeMatrix3d::scaling(0)), eInvalidInput) << "a frame does not collapse";
  f->position(r);
  expectPoint(r.upLeft, 1, 7, 3, "kept");
  f.release();

  // The quality is written and read back.
  const std::string out = dir.path("out.dxf").string();
  db->writeFile(DbTestKit::odPath(out), OdDb::kDxf, OdDb::vAC24);
  OdDbDatabasePtr again = DbTestKit::services().readFile(DbTestKit::odPath(out));
  OdDbOle2FramePtr back = firstFrame(again.get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back->outputQuality(), OdDbOle2Frame::kHighGraphics);
  // The message is evaluated only on failure, so the second audit does not run when the first
  // finds no errors.
  EXPECT_EQ(DbTestKit::audit(out).errors, 0) << DbTestKit::audit(out).text;
}

} // namespace
