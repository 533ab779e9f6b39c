#include "vqAddinFile.h"
#include <JxAddinConfigFolder.h>

bool vqAddinFile::canBeChangedByOthers(QString const& path) { return JxAddinConfig::CanBeChangedByOthers(path); }
