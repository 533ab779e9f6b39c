// Every test program runs on folders of its own: before main() HOME, the XDG
// configuration, data and cache folders and the runtime folder are pointed
// into a new folder below the temporary folder, which becomes TMPDIR and
// goes with everything in it when the program ends. Nothing a test or the
// code under test writes reaches the user's folders, nor stays behind in
// the temporary folder. A test that needs other folders still sets them
// itself (JxTestHome.h); program runs get theirs from JxProgramRun.h.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
  std::remove(path);
  return 0;
}

class PrivateFolders {
public:
  PrivateFolders()
  {
    // A short name: the sockets made below it must stay within the 107
    // characters of a socket's path.
    const char* temp = std::getenv("TMPDIR");
    std::string root = std::string(temp && temp[0] == '/' ? temp : "/tmp") + "/jxt-XXXXXX";
    if (!::mkdtemp(&root[0])) {
      // Rather no test than tests on the user's own folders.
      std::fprintf(stderr, "cannot make the test's private folders in %s: %s\n", root.c_str(), std::strerror(errno));
      std::_Exit(1);
    }
    m_root = root;
    m_owner = ::getpid();
    // It is the temporary folder too, which the test user ("nobody") may
    // pass through: checks of what an ordinary user can do make their
    // folders there.
    ::chmod(root.c_str(), 0755);
    make("/home", 0700);
    make("/home/.config", 0700);
    make("/home/.cache", 0700);
    make("/home/.local", 0700);
    make("/home/.local/share", 0700);
    make("/run", 0700);
    ::setenv("HOME", (root + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root + "/home/.cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/home/.local/share").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    ::setenv("TMPDIR", root.c_str(), 1);
  }
  ~PrivateFolders()
  {
    // Only the program that made them removes them, not a child of a fork.
    if (!m_root.empty() && ::getpid() == m_owner)
      ::nftw(m_root.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
  }

private:
  void make(const char* sub, mode_t mode) const
  {
    const std::string path = m_root + sub;
    ::mkdir(path.c_str(), mode);
    ::chmod(path.c_str(), mode);
  }

  std::string m_root;
  pid_t m_owner = 0;
};

const PrivateFolders privateFolders;

} // namespace
