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
  // Only a regular file is opened: a FIFO or a device would hold the
  // caller until someone writes to it.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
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
  OdResult result = eOk;
  for (Definition& d : found) {
    const OdString name = OdString::fromUtf8(d.name.c_str());
    // The styles the dashes draw with: a text style by name, a shape file
    // by the style record that names it.
    std::vector<OdDbObjectId> dashStyles(d.dashes.size());
    bool usable = true;
    for (size_t i = 0; i < d.dashes.size() && usable; ++i) {
      if (!d.dashes[i].complexType)
        continue;
      const OdString style = OdString::fromUtf8(d.styles[i].c_str());
      if (d.dashes[i].complexType & 2) {
        OdDbObjectId id = styles->getAt(style);
        dashStyles[i] = id.isNull() ? getTextStyleStandardId() : id;
      } else {
        // A shape's number comes from its compiled shape file, which this
        // kit does not read: such a definition is not loaded.
        usable = false;
      }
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
        record->setShapeNumberAt(k, 0);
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
