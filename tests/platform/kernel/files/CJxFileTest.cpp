// What a name stands for, and opening only regular files: a named pipe, a
// device or a folder is refused at once, never waited on; reading outside
// input whole within a bound.
#include <CJxFile.h>
#include <CJxFileBuf.h>
#include <CJxRegularFile.h>
#include <CJxXmlReader.h>
#include <CJxZipReader.h>
#include <QDomDocument>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class FileKinds : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    regular = dir.filePath(QStringLiteral("plan.dxf"));
    QFile f(regular);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("  0\nEOF\n");
    f.close();
    pipe = dir.filePath(QStringLiteral("pipe.dxf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  }
  CJxString name(const QString& file) const { return CJxString(file); }

  // Runs the opening on its own thread; a pipe opened for reading would block
  // it, so the writing end is opened afterwards to let it go in any case.
  template <class F> bool endsAtOnce(F open)
  {
    auto result = std::async(std::launch::async, open);
    const bool ended = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!ended) {
      const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0)
        ::close(fd);
    }
    return ended && !result.get();
  }

  QTemporaryDir dir;
  QString regular, pipe;
};

TEST_F(FileKinds, EachNameIsToldApart)
{
  const QString link = dir.filePath(QStringLiteral("link.dxf"));
  const QString dangling = dir.filePath(QStringLiteral("dangling.dxf"));
  ASSERT_TRUE(QFile::link(regular, link));
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.dxf")), dangling));
  const QString socketPath = dir.filePath(QStringLiteral("s.sock"));
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray native = QFile::encodeName(socketPath);
  ASSERT_LT(size_t(native.size()), sizeof(addr.sun_path));
  std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);

  EXPECT_EQ(CJxFile::KindOf(name(regular)), CJxFile::kRegularFile);
  EXPECT_EQ(CJxFile::KindOf(name(link)), CJxFile::kRegularFile) << "a link counts as what it names";
  EXPECT_EQ(CJxFile::KindOf(name(dangling)), CJxFile::kMissing);
  EXPECT_EQ(CJxFile::KindOf(name(dir.filePath(QStringLiteral("missing.dxf")))), CJxFile::kMissing);
  EXPECT_EQ(CJxFile::KindOf(CJxString()), CJxFile::kMissing);
  EXPECT_EQ(CJxFile::KindOf(name(dir.path())), CJxFile::kFolder);
  EXPECT_EQ(CJxFile::KindOf(name(pipe)), CJxFile::kPipe);
  EXPECT_EQ(CJxFile::KindOf(CJxString(L"/dev/null")), CJxFile::kDevice);
  EXPECT_EQ(CJxFile::KindOf(name(socketPath)), CJxFile::kSocket);
  ::close(s);

  EXPECT_TRUE(CJxFile::IsRegularFile(name(link)));
  EXPECT_FALSE(CJxFile::IsRegularFile(name(pipe)));
  EXPECT_TRUE(CJxFile::NotARegularFileMessage(name(regular)).empty());
  EXPECT_EQ(CJxFile::NotARegularFileMessage(name(pipe)).toQString(),
            QStringLiteral("Unable to open \"%1\": it is a named pipe, not a file.").arg(pipe));
  EXPECT_EQ(CJxFile::NotARegularFileMessage(name(dir.path())).toQString(),
            QStringLiteral("Unable to open \"%1\": it is a folder, not a file.").arg(dir.path()));
  EXPECT_EQ(CJxFile::NotARegularFileMessage(CJxString(L"/dev/null")).toQString(),
            QStringLiteral("Unable to open \"/dev/null\": it is a device, not a file."));
  EXPECT_EQ(CJxFile::NotARegularFileMessage(name(dangling)).toQString(),
            QStringLiteral("Unable to open \"%1\": there is no such file.").arg(dangling));
}

TEST_F(FileKinds, OnlyARegularFileIsOpened)
{
  QFile file;
  ASSERT_TRUE(CJxFile::OpenRegularFile(file, name(regular), QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("  0\nEOF\n"));
  EXPECT_EQ(file.size(), 8);
  file.close();

  ASSERT_TRUE(CJxFile::OpenRegularFile(file, name(regular), QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("new");
  file.close();
  ASSERT_TRUE(CJxFile::OpenRegularFile(file, name(regular), QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("new"));
  file.close();

  for (const QString& other : {pipe, dir.path(), QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("missing"))}) {
    QFile refused;
    EXPECT_TRUE(endsAtOnce([&] { return CJxFile::OpenRegularFile(refused, name(other), QIODevice::ReadOnly); }))
      << other.toStdString();
    EXPECT_FALSE(refused.isOpen());
  }
  QFile refused;
  EXPECT_TRUE(endsAtOnce([&] { return CJxFile::OpenRegularFile(refused, name(pipe), QIODevice::WriteOnly); }));
}

// Outside input read whole (menus, interface files, settings, positions):
// a regular file within its bound; a pipe, a link to /dev/zero, a device or
// a folder refused at once, and a file beyond the bound refused unread.
TEST_F(FileKinds, ReadingTakesOnlyARegularFileWithinItsBound)
{
  QByteArray bytes;
  QString why;
  ASSERT_TRUE(CJxRegularFile::Read(regular, 8, bytes, &why)) << why.toStdString();
  EXPECT_EQ(bytes, QByteArray("  0\nEOF\n"));
  const QString link = dir.filePath(QStringLiteral("link.dxf"));
  ASSERT_TRUE(QFile::link(regular, link));
  ASSERT_TRUE(CJxRegularFile::Read(link, 8, bytes, &why)) << "a link to a regular file is followed";
  EXPECT_EQ(bytes.size(), 8);

  EXPECT_FALSE(CJxRegularFile::Read(regular, 7, bytes, &why));
  EXPECT_TRUE(bytes.isEmpty());
  EXPECT_EQ(why, QStringLiteral("larger than 7 bytes"));
  const QString large = dir.filePath(QStringLiteral("large.mnu"));
  {
    QFile f(large);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize((qint64(1) << 20) + 1));
  }
  EXPECT_FALSE(CJxRegularFile::Read(large, qint64(1) << 20, bytes, &why));
  EXPECT_EQ(why, QStringLiteral("larger than 1 MiB"));
  ASSERT_TRUE(CJxRegularFile::Read(large, (qint64(1) << 20) + 1, bytes, &why));
  EXPECT_EQ(bytes.size(), (1 << 20) + 1);

  const QString zero = dir.filePath(QStringLiteral("zero.mnu"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  for (const QString& other : {pipe, zero, QStringLiteral("/dev/null"), dir.path()}) {
    EXPECT_TRUE(endsAtOnce([&] { return CJxRegularFile::Read(other, qint64(64) << 20, bytes, &why); }))
      << other.toStdString();
    EXPECT_EQ(why, QStringLiteral("not a regular file")) << other.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
  }
  EXPECT_FALSE(CJxRegularFile::Read(dir.filePath(QStringLiteral("missing")), 8, bytes, &why));
  EXPECT_EQ(why, QStringLiteral("No such file or directory"));

  // The readers built on it: the XML reader's files and archives.
  QDomDocument document;
  for (const QString& other : {pipe, zero}) {
    EXPECT_TRUE(endsAtOnce([&] { return CJxXmlReader::ReadFile(other, document, &why); })) << other.toStdString();
    EXPECT_TRUE(endsAtOnce([&] { return CJxZipReader(other).isReadable(); })) << other.toStdString();
  }
  const QString xml = dir.filePath(QStringLiteral("small.xml"));
  {
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<a><b/></a>");
  }
  EXPECT_TRUE(CJxXmlReader::ReadFile(xml, document, &why));
  EXPECT_FALSE(CJxXmlReader::ReadFile(xml, document, &why, CJxXmlReader::kMaxDepth, 10));
  EXPECT_EQ(why, QStringLiteral("larger than 10 bytes"));
}

// The kernel's file buffer, through which the kit reads drawings.
TEST_F(FileKinds, TheFileBufferRefusesAPipeAtOnce)
{
  {
    CJxFileBufPtr buffer = OdRxObjectImpl<CJxFileBuf>::createObject();
    EXPECT_TRUE(endsAtOnce([&] { return buffer->Open(name(pipe), Oda::kFileRead, Oda::kOpenExisting, Oda::kShareDenyNo); }));
    EXPECT_LT(buffer->GetStatus(), 0);
    EXPECT_TRUE(buffer->Open(name(regular), Oda::kFileRead, Oda::kOpenExisting, Oda::kShareDenyNo));
    EXPECT_EQ(buffer->length(), 8u);
    char head[3] = {};
    buffer->getBytes(head, 3);
    EXPECT_EQ(std::string(head, 3), "  0");
  }
}

// Files the program writes itself at their names (its settings, its logs):
// read only as a regular file at the name, a link there not followed;
// appended to only as such a file, made at the name itself when missing.
TEST_F(FileKinds, AFileOfTheProgramsOwnIsReadAndAppendedToOnlyAtItsName)
{
  const QString link = dir.filePath(QStringLiteral("link.log"));
  const QString linkToPipe = dir.filePath(QStringLiteral("pipe-link.log"));
  const QString dangling = dir.filePath(QStringLiteral("dangling.log"));
  const QString named = dir.filePath(QStringLiteral("named.log"));
  ASSERT_TRUE(QFile::link(regular, link));
  ASSERT_TRUE(QFile::link(pipe, linkToPipe));
  ASSERT_TRUE(QFile::link(named, dangling));
  const struct {
    QString name;
    const char* kind;   // what stands there, as said; empty for a regular file
  } cases[] = {
    {regular, ""},
    {link, "a symbolic link"},
    {linkToPipe, "a symbolic link"},
    {dangling, "a symbolic link"},
    {pipe, "a named pipe"},
    {dir.path(), "a folder"},
  };
  // The call's answer, once it has ended; a call that waits on the pipe is
  // let go (both of the pipe's ends opened) and counts as a failure.
  auto answer = [this](auto call) {
    auto result = std::async(std::launch::async, call);
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
      const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
      result.wait();
      for (int fd : {reader, writer})
        if (fd >= 0)
          ::close(fd);
      ADD_FAILURE() << "the call waited on a pipe";
    }
    return result.get();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(CJxRegularFile::KindAt(c.name), QString::fromLatin1(c.kind));
    const bool regularFile = !*c.kind;
    QByteArray bytes;
    QString why;
    EXPECT_EQ(answer([&] { return CJxRegularFile::ReadOwn(c.name, 64, bytes, &why); }), regularFile);
    EXPECT_EQ(bytes.isEmpty(), !regularFile);
    EXPECT_EQ(why.isEmpty(), regularFile) << why.toStdString();
    const int fd = answer([&] { return CJxRegularFile::OpenForAppend(c.name); });
    EXPECT_EQ(fd >= 0, regularFile);
    if (fd >= 0) {
      EXPECT_EQ(::write(fd, "more\n", 5), 5);
      ::close(fd);
    }
  }
  EXPECT_FALSE(QFileInfo::exists(named)) << "a link that names nothing makes nothing where it points";
  QByteArray bytes;
  ASSERT_TRUE(CJxRegularFile::Read(regular, 64, bytes));
  EXPECT_EQ(bytes, QByteArray("  0\nEOF\nmore\n"));

  // A log that is missing is made, its user's alone whatever the umask.
  const mode_t umaskWas = ::umask(0);
  const QString fresh = dir.filePath(QStringLiteral("fresh.log"));
  const int fd = CJxRegularFile::OpenForAppend(fresh);
  ::umask(umaskWas);
  ASSERT_GE(fd, 0);
  ::close(fd);
  struct stat st;
  ASSERT_EQ(::lstat(QFile::encodeName(fresh).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
}

} // namespace
