// Feeds arbitrary bytes, as a settings file (the program's settings and
// every profile are files of this form), to the settings store's reader. A
// refused file leaves the map empty; a map read must write, and what was
// written must read back to the same map and write the same bytes again.
#include "CJxXmlSettingsFormat.h"
#include "FuzzFault.h"
#include "FuzzQtApplication.h"
#include <QBuffer>

namespace {
QByteArray written(const QSettings::SettingsMap& map)
{
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  if (!CJxXmlSettingsFormat::WriteXmlFile(out, map))
    fuzzFault("a map read does not write");
  return out.data();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  fuzzStartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  QSettings::SettingsMap map;
  if (!CJxXmlSettingsFormat::ReadXmlFile(in, map)) {
    if (!map.isEmpty())
      fuzzFault("a refused settings file leaves values");
    return 0;
  }
  QByteArray text = written(map);
  QBuffer again(&text);
  again.open(QIODevice::ReadOnly);
  QSettings::SettingsMap back;
  if (!CJxXmlSettingsFormat::ReadXmlFile(again, back))
    fuzzFault("a settings file written does not read");
  if (back != map)
    fuzzFault("a settings file written reads back other values");
  if (written(back) != text)
    fuzzFault("a settings file changes when read and written");
  return 0;
}
