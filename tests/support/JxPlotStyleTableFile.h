#pragma once
// A plot style table file as other programs write it, from the text it
// holds: the header naming its kind ("CTBVER1" colour-dependent, "STBVER1"
// named), the codec, the checksum, the two sizes and the text compressed
// with zlib. For the tests and the fuzz target of the table's reader.
#include <QByteArray>
#include <zlib.h>

inline QByteArray JxPlotStyleTableFile(const QByteArray& kind, const QByteArray& text)
{
  uLongf packedSize = compressBound(uLong(text.size()));
  QByteArray packed(int(packedSize), '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(text.constData()),
               uLong(text.size())) != Z_OK)
    return QByteArray();
  packed.resize(int(packedSize));
  auto u32 = [](quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
      b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
  };
  return QByteArray("PIAFILEVERSION_2.0,") + kind + ",compress\r\npmzlibcodec" +
         u32(quint32(adler32(1, reinterpret_cast<const Bytef*>(packed.constData()), uInt(packed.size())))) +
         u32(quint32(text.size())) + u32(quint32(packed.size())) + packed;
}
