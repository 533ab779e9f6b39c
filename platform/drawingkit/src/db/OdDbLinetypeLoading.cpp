// Line types from line-type files.
#include "OdDbDatabase.h"
#include "OdDbHostAppServices.h"
#include "OdDbLinetypeTable.h"
#include "OdDbLinetypeTableRecord.h"
#include "OdDbTextStyleTable.h"
#include "OdDbTextStyleTableRecord.h"
#include <OdError.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

std::string trim(std::string s)
{
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), [&](char c) { return !blank(c); }));
  s.erase(std::find_if(s.rbegin(), s.rend(), [&](char c) { return !blank(c); }).base(), s.end());
  return s;
}

std::string upper(std::string s)
{
  for (char& c : s)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool number(std::string const& text, double& value)
{
  const std::string t = trim(text);
  if (t.empty())
    return false;
  char* end = nullptr;
  value = std::strtod(t.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value);
}

// Only a regular file is opened: a FIFO or a device would hold the caller
// until someone writes to it.
bool regularFile(std::string const& path)
{
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The fields of a pattern line, a bracket kept whole as one field.
std::vector<std::string> fields(std::string const& line)
{
  std::vector<std::string> out;
  std::string field;
  int depth = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    if (!quoted && c == '[')
      ++depth;
    if (!quoted && c == ']')
      --depth;
    if (c == ',' && depth == 0 && !quoted) {
      out.push_back(trim(field));
      field.clear();
    } else {
      field += c;
    }
  }
  out.push_back(trim(field));
  return out;
}

struct Definition {
  std::string name, description;
  std::vector<OdDbLinetypeTableRecord::Dash> dashes;
  std::vector<std::string> styles; // per dash: the text style or shape file, empty for none
};

// One bracket's contents into the dash; false when it cannot be read.
bool complexPart(std::string const& inner, OdDbLinetypeTableRecord::Dash& dash, std::string& style)
{
  std::vector<std::string> parts = fields(inner);
  if (parts.size() < 2)
    return false;
  const std::string first = parts[0];
  if (first.size() >= 2 && first.front() == '"' && first.back() == '"') {
    dash.complexType = 2;
    dash.text = OdString::fromUtf8(first.substr(1, first.size() - 2).c_str());
  } else {
    dash.complexType = 4;
    dash.text = OdString::fromUtf8(first.c_str()); // the shape's name, until the shape file gives its number
  }
  style = parts[1];
  for (size_t i = 2; i < parts.size(); ++i) {
    const std::string p = parts[i];
    const size_t eq = p.find('=');
    if (eq == std::string::npos)
      return false;
    const std::string key = upper(trim(p.substr(0, eq)));
    std::string value = trim(p.substr(eq + 1));
    double v = 0;
    const bool degrees = !value.empty() && (value.back() == 'd' || value.back() == 'D');
    const bool radians = !value.empty() && (value.back() == 'r' || value.back() == 'R');
    if (degrees || radians)
      value.pop_back();
    if (!number(value, v))
      return false;
    if (key == "S")
      dash.scale = v;
    else if (key == "X")
      dash.offset.x = v;
    else if (key == "Y")
      dash.offset.y = v;
    else if (key == "R" || key == "A" || key == "U") {
      dash.rotation = radians ? v : v * M_PI / 180.0;
      if (key == "A")
        dash.complexType |= 1;
    } else
      return false;
  }
  return true;
}

bool pattern(std::string const& line, Definition& d)
{
  std::vector<std::string> parts = fields(line);
  if (parts.empty() || upper(parts[0]) != "A" || parts.size() < 2)
    return false;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string p = parts[i];
    if (p.empty())
      continue;
    if (p.front() == '[') {
      if (p.back() != ']' || d.dashes.empty() || d.dashes.back().complexType != 0)
        return false;
      if (!complexPart(p.substr(1, p.size() - 2), d.dashes.back(), d.styles.back()))
        return false;
      continue;
    }
    OdDbLinetypeTableRecord::Dash dash;
    if (!number(p, dash.length))
      return false;
    d.dashes.push_back(dash);
    d.styles.emplace_back();
  }
  return !d.dashes.empty() && d.dashes.size() <= 12;
}

// The definitions of the file that the name asks for ("*" all).
OdResult definitions(std::string const& path, std::string const& wanted, std::vector<Definition>& found)
{
  if (!regularFile(path))
    return eFileNotFound;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return eFileNotFound;
  std::string line;
  Definition* open = nullptr;
  bool bad = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // A comment runs from ";;" to the end of the line.
    const size_t comment = line.find(";;");
    if (comment != std::string::npos)
      line.erase(comment);
    line = trim(line);
    if (line.empty())
      continue;
    if (line[0] == '*') {
      const size_t comma = line.find(',');
      const std::string name = trim(line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
      open = nullptr;
      if (!name.empty() && (wanted == "*" || upper(name) == upper(wanted))) {
        found.push_back(Definition());
        open = &found.back();
        open->name = name;
        if (comma != std::string::npos)
          open->description = trim(line.substr(comma + 1));
      }
      continue;
    }
    if (open) {
      if (!pattern(line, *open)) {
        bad = true;
        open->dashes.clear(); // a definition read in part is none
      }
      open = nullptr;
    }
  }
  found.erase(std::remove_if(found.begin(), found.end(), [](Definition const& d) { return d.dashes.empty(); }),
              found.end());
  if (found.empty())
    return bad ? eInvalidInput : eKeyNotFound;
  return eOk;
}

// The number of the shape of the name (compared without regard to case) in
// a shape file: the compiled form (a header ending in 0x1A, the first and
// last numbers and the count, an index of numbers and byte counts, then each
// shape's name and strokes) or the source form ("*number,bytes,NAME"
// lines); -1 when the file cannot be read or holds no such shape.
int shapeNumber(std::string const& path, std::string const& name)
{
  if (!regularFile(path))
    return -1;
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string wanted = upper(name);
  const auto word = [&](size_t at) { return int(static_cast<unsigned char>(b[at])) | int(static_cast<unsigned char>(b[at + 1])) << 8; };
  if (b.compare(0, 20, "AutoCAD-86 shapes 1.") == 0) {
    const size_t end = b.find('\x1a');
    if (end == std::string::npos || end > 64 || end + 7 > b.size())
      return -1;
    size_t at = end + 1;
    const int count = word(at + 4);
    at += 6;
    size_t data = at + 4 * size_t(count);
    if (data > b.size())
      return -1;
    for (int i = 0; i < count; ++i, at += 4) {
      const size_t bytes = size_t(word(at + 2));
      if (data + bytes > b.size())
        return -1;
      const std::string def = b.substr(data, bytes);
      if (upper(def.substr(0, def.find('\0'))) == wanted)
        return word(at);
      data += bytes;
    }
    return -1;
  }
  if (b.compare(0, 10, "AutoCAD-86") == 0)
    return -1; // a font of another kind
  std::istringstream lines(b);
  std::string line;
  while (std::getline(lines, line)) {
    line = trim(line.substr(0, line.find(';')));
    if (line.empty() || line[0] != '*')
      continue;
    std::vector<std::string> head = fields(line.substr(1));
    double value = 0;
    if (head.size() >= 3 && upper(head[2]) == wanted && number(head[0], value) && value >= 0 && value <= 65535 &&
        value == std::floor(value))
      return int(value);
  }
  return -1;
}

// The style record of the shape file: the drawing's shape-file record of
// that name, or a new one; null when the name is a text style's.
OdDbObjectId shapeFileStyle(OdDbTextStyleTable* styles, OdString const& file)
{
  if (!OdDbSymbolTableRecord::isValidName(file))
    return OdDbObjectId();
  const OdDbObjectId id = styles->getAt(file);
  if (!id.isNull()) {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(id.openObject().get());
    return !record.isNull() && record->isShapeFile() ? id : OdDbObjectId();
  }
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(file);
  record->setFileName(file);
  record->setIsShapeFile(true);
  styles->upgradeOpen();
  return styles->add(record.get());
}

} // namespace

OdResult OdDbDatabase::loadLineTypeFile(const OdString& ltName, const OdString& fileName,
                                        OdDb::DuplicateLinetypeLoading dlt)
{
  std::string path = fileName.toUtf8();
  if (OdDbHostAppServices* host = appServices()) {
    const OdString full = host->findFile(fileName, this);
    if (!full.isEmpty())
      path = full.toUtf8();
  }
  std::vector<Definition> found;
  const OdResult read = definitions(path, ltName.toUtf8(), found);
  if (read != eOk)
    return read;
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(getLinetypeTableId().openObject(OdDb::kForWrite).get());
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(getTextStyleTableId().openObject().get());
  if (table.isNull() || styles.isNull())
    throw OdError(eNoDatabase);
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  OdResult result = eOk;
  for (Definition& d : found) {
    const OdString name = OdString::fromUtf8(d.name.c_str());
    // The styles the dashes draw with: a text style by name; for a shape,
    // the shape file's style record (made when the drawing has none) and
    // the shape's number in that file, found beside the line-type file or
    // where the host finds shape files.
    std::vector<OdDbObjectId> dashStyles(d.dashes.size());
    bool usable = true;
    for (size_t i = 0; i < d.dashes.size() && usable; ++i) {
      if (!d.dashes[i].complexType)
        continue;
      const OdString style = OdString::fromUtf8(d.styles[i].c_str());
      if (d.dashes[i].complexType & 2) {
        OdDbObjectId id = styles->getAt(style);
        dashStyles[i] = id.isNull() ? getTextStyleStandardId() : id;
        continue;
      }
      int number = shapeNumber(folder + d.styles[i], d.dashes[i].text.toUtf8());
      if (number < 0)
        if (OdDbHostAppServices* host = appServices()) {
          const OdString full = host->findFile(style, this, OdDbBaseHostAppServices::kCompiledShapeFile);
          if (!full.isEmpty())
            number = shapeNumber(full.toUtf8(), d.dashes[i].text.toUtf8());
        }
      if (number >= 0)
        dashStyles[i] = shapeFileStyle(styles, style);
      usable = !dashStyles[i].isNull();
      d.dashes[i].shapeNumber = OdInt16(number);
      d.dashes[i].text = OdString();
    }
    // A name no symbol table takes ("*" and the like inside it) is a
    // definition that cannot be loaded, as one of a shape is.
    if (!usable || !OdDbSymbolTableRecord::isValidName(name)) {
      result = eInvalidInput;
      continue;
    }
    OdDbObjectId existing = table->getAt(name);
    OdDbLinetypeTableRecordPtr record;
    if (!existing.isNull()) {
      if (dlt != OdDb::kDltReplace)
        continue;
      record = OdDbLinetypeTableRecord::cast(existing.openObject(OdDb::kForWrite).get());
      if (record.isNull())
        continue;
    } else {
      record = OdDbLinetypeTableRecord::createObject();
      record->setName(name);
    }
    record->setComments(OdString::fromUtf8(d.description.c_str()));
    record->setIsScaledToFit(true);
    record->setNumDashes(int(d.dashes.size()));
    double length = 0;
    for (size_t i = 0; i < d.dashes.size(); ++i) {
      const OdDbLinetypeTableRecord::Dash& dash = d.dashes[i];
      const int k = int(i);
      record->setDashLengthAt(k, dash.length);
      length += std::fabs(dash.length);
      if (dash.complexType) {
        record->setShapeStyleAt(k, dashStyles[i]);
        record->setShapeNumberAt(k, OdUInt16(dash.shapeNumber));
        record->setShapeOffsetAt(k, dash.offset);
        record->setShapeScaleAt(k, dash.scale);
        record->setShapeRotationAt(k, dash.rotation);
        record->setShapeIsUcsOrientedAt(k, (dash.complexType & 1) != 0);
        record->setTextAt(k, dash.text);
      }
    }
    record->setPatternLength(length);
    if (existing.isNull())
      table->add(record.get());
  }
  return result;
}
