#pragma once
// The records of modeller text, the one model of them the kit's readers
// share: the body reader, the region's reader of its own bodies and the
// converter to and from the binary form (which decodes into the same
// records and writes them as lines). A record is its kind and its fields up
// to its "#": words (numbers among them), pointers ("$n") and strings
// ("@n text"); the records end at the end marker.
#include <cstdint>
#include <string>
#include <vector>

namespace OdDbModelerText {

struct Token {
  enum Kind { Word, Pointer, String } kind = Word;
  // A word as it stands (a pointer's too, a binary body's literal text as
  // one word), a string's characters.
  std::string text;
  std::int32_t index = 0; // a pointer's record, -1 for none
  size_t begin = 0;       // where it starts in the text read

  // The token as a finite number, and as a number of 32 bits; false for a
  // string and for a word that is not one whole.
  bool real(double& v) const;
  bool integer(std::int32_t& v) const;
};

struct Record {
  std::string kind;
  std::vector<Token> fields;
  bool numbered = false; // the text gave its number before its kind ("-3 body ...")
  size_t end = 0;        // where its "#" stands in the text read
};

struct Records {
  std::string text; // the lines read, each with its newline
  std::vector<Record> records;
  std::string endMarker; // empty when the text ends without one
};

// The records of the lines from first on, up to the end marker; false
// with why for a record that does not start with its kind, has no end, or
// holds a broken string.
bool read(const std::vector<std::string>& lines, size_t first, Records& out, std::string& why);
// The tokens of one line without records (a header's strings).
bool tokens(const std::string& line, std::vector<Token>& out, std::string& why);

// The markers that end a body's records: "End-of-ACIS-data" and those
// like it of the binary form, and the start of a history, which the
// readers do not go into.
bool isEndMarker(const std::string& kind);
bool isHistoryMarker(const std::string& kind);

// The token and the record as the text writes them, a record ending in " #".
std::string textOf(const Token& token);
std::string lineOf(const Record& record);

} // namespace OdDbModelerText
