#pragma once
// The check of the application's layers, over the source tree as it lies:
// the order of the subsystems (NQ_SUBSYSTEMS in NIMBRELQT/CMakeLists.txt,
// lowest first), the lower subsystems each declares it uses (DEPENDS of its
// ts_add_subsystem) and every include line of its sources and headers. A
// subsystem may include its own headers, those of the subsystems it depends
// on directly or through them, and any header that no subsystem holds (the
// kernel's, the kit's, Qt's). Headers are known by their file name.
#include <QByteArray>
#include <QString>
#include <map>

namespace JxLayerCheck {

struct Result {
  bool ok = true;
  // The first fault, as "<file>:<line>: <what>"; empty when there is none.
  QString fault;
};

// Checks the tree under root (the folder of the application's
// CMakeLists.txt). The extra files, by path below root, are checked as if
// they lay there (and replace the file of that path).
Result Check(const QString& root, const std::map<QString, QByteArray>& extra = {});

} // namespace JxLayerCheck
