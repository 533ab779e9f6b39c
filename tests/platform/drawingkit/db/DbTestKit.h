#pragma once
// What the drawing-database tests share: the kit started once for the
// program, host services, a temporary folder per test, files as text, and
// ezdxf's view of a file (through dxftool.py run by /usr/bin/python3).
#include <OdDbHostAppServices.h>
#include <OdDbDatabase.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class DbTestKit {
public:
  static OdDbHostAppServices& services();

  // A new empty folder, removed when the object goes.
  class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::filesystem::path path(const std::string& name) const { return m_dir / name; }
    const std::filesystem::path& dir() const { return m_dir; }
  private:
    std::filesystem::path m_dir;
  };

  static std::string readText(const std::filesystem::path& file);
  static void writeText(const std::filesystem::path& file, const std::string& text);
  static OdString odPath(const std::filesystem::path& file) { return OdString(file.string().c_str()); }

  // Runs dxftool.py with the arguments; its standard output, or an empty
  // string with ok false when it failed.
  static std::string dxftool(const std::string& args, bool* ok = nullptr);
  // ezdxf's audit of the file: the number of errors and fixes it reports
  // (-1 when ezdxf could not say), the messages in text.
  struct Audit {
    int errors = -1;
    int fixes = -1;
    std::string text;
  };
  static Audit audit(const std::filesystem::path& file);
  // Entities, layers, blocks and handles of model space as ezdxf sees them.
  static std::string summary(const std::filesystem::path& file);

  // The group-code pairs of DXF text (codes trimmed, values as they stand).
  struct Pair {
    int code;
    std::string value;
    bool operator==(const Pair& o) const { return code == o.code && value == o.value; }
  };
  static std::vector<Pair> pairs(const std::string& text);
  // The pairs of the object with the handle (from its type pair up to the
  // next type pair); empty when the text has none.
  static std::vector<Pair> objectPairs(const std::vector<Pair>& all, const std::string& handle);
  // Handle and type of every object of the text.
  static std::map<std::string, std::string> objectTypes(const std::vector<Pair>& all);
  // The value of a header variable's first pair, or "" when it is missing.
  static std::string headerValue(const std::vector<Pair>& all, const std::string& name);

  // Writes the drawing as ASCII DXF of the version and reads it back.
  static OdDbDatabasePtr roundTrip(OdDbDatabase* db, const std::filesystem::path& file,
                                   OdDb::DwgVersion version = OdDb::vAC27);
};
