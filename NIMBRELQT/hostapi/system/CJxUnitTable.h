#pragma once
// The table of unit relations read from the units file "jcad.unt", and the
// conversion between two units along it.
//
// A relation record says 1 unit of its names = factor units of its target +
// offset; a synonym record lists names of one unit. The conversion searches
// the graph of relations breadth-first from one name to the other, each
// name visited once, composing factor and offset in either direction, so a
// file whose relations run in a circle still ends.
#include <CJxString.h>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class CJxUnitTable {
public:
  struct Record {
    CJxString names;  // " NAME1 NAME2 " in upper case
    CJxString target; // the same form; empty for a synonym record
    double factor = 0;
    double offset = 0;
    char kind = 'F'; // 'F' relation, 'V' synonyms
  };

  // Converts the leading number of a line; the result code of the drawing's
  // units formatter (5100 on success).
  using NumberReader = std::function<int(const CJxString& text, double& value)>;
  // Shows an alert's text.
  using Alert = std::function<void(const CJxString& text)>;

  // Reads the file (a path) into the table, appending to what is there.
  // 5100; -5001 when the file cannot be read or holds a syntax error (after
  // the alert); the number reader's code when a number fails. displayName
  // is the name the alerts show.
  int Load(const QString& path, const CJxString& displayName, const NumberReader& number, const Alert& alert);
  // Empties the table.
  void Free();
  bool empty() const { return m_records.empty(); }
  const std::vector<Record>& records() const { return m_records; }

  // Converts value from one unit to another: 5100 and out written, or -5001
  // (no such unit or no chain between them) with out untouched. Names are
  // matched without regard to case; equal names give the value unchanged.
  int Convert(double value, const CJxString& from, const CJxString& to, double& out);
  // The same for names as the caller wrote them; a pair of names searched
  // once is answered from then on without a search.
  int Convert(double value, const wchar_t* from, const wchar_t* to, double& out);

private:
  struct Edge {
    QString to;
    double factor, offset; // to = from * factor + offset
  };
  void buildGraph();
  // The map of a search: to = from * factor + offset; false: no chain.
  bool search(const CJxString& from, const CJxString& to, double& factor, double& offset);
  struct Solved {
    bool found;
    double factor, offset;
  };

  std::vector<Record> m_records;
  std::map<QString, std::vector<Edge>> m_graph;
  bool m_graphBuilt = false;
  std::unordered_map<std::wstring, Solved> m_solved;
};
