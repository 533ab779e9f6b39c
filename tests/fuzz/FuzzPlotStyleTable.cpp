// Feeds arbitrary bytes to the reader of plot style tables twice: as a
// whole file (its header, codec and sizes), and as the text a table holds,
// compressed and given the header of a colour-dependent or (first byte
// odd) a named table. A table read has pens of screening 0 to 100 and
// weights of -1 (the entity's own) up to 20 mm; a refused one leaves the
// table it was read into as it was; a crash or anything else is a fault.
#include "FuzzFault.h"
#include "JxPlotStyleTableFile.h"
#include <CJxPlotStyleTable.h>
#include <QByteArray>
#include <QString>

namespace {

// The pens as one text, to tell whether a refusal changed them.
QByteArray pensOf(const CJxPlotStyleTable& table)
{
  QByteArray all;
  for (int i = 0; i < 256; ++i) {
    const CJxPlotStyleTable::Pen& pen = table.PenOf(i);
    all += QByteArray::number(pen.ownColor) + ':' + QByteArray::number(pen.color) + ':' +
           QByteArray::number(pen.weight) + ':' + QByteArray::number(pen.screening) + ';';
  }
  return all + (table.IsNamed() ? "named" : "colours");
}

void checkPens(const CJxPlotStyleTable& table)
{
  for (int i = 0; i < 256; ++i) {
    const CJxPlotStyleTable::Pen& pen = table.PenOf(i);
    if (pen.screening < 0 || pen.screening > 100)
      fuzzFault("a pen's screening lies outside 0 to 100:", std::to_string(pen.screening));
    if (pen.weight < -1 || pen.weight > 2000)
      fuzzFault("a pen's weight lies outside -1 to 2000:", std::to_string(pen.weight));
    // Every colour plots as some colour, with or without a named pen.
    table.Color(0xFF000000u | QRgb(i * 0x010101), 0xFFFFFF, i % 2 ? &pen : nullptr);
    table.Weight(0xFF000000u | QRgb(i * 0x010101), 25, i % 2 ? &pen : nullptr);
  }
}

void readInto(const QByteArray& data)
{
  CJxPlotStyleTable table;
  const QByteArray before = pensOf(table);
  QString why;
  if (table.Read(data, &why)) {
    checkPens(table);
    return;
  }
  if (why.isEmpty())
    fuzzFault("a refused table gives no reason");
  if (pensOf(table) != before)
    fuzzFault("a refused table changed the pens:", why.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  readInto(bytes);
  readInto(JxPlotStyleTableFile(size > 0 && (data[0] & 1) ? "STBVER1" : "CTBVER1", bytes));
  return 0;
}
