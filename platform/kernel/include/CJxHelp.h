#pragma once
// The application's help: a help file opened for a topic. A Qt help
// collection (".qhc") opens in Qt Assistant, any other file in the
// desktop's viewer for its kind. The help files carry no map from topic
// numbers to their pages, so a file opens at its start page whatever the
// topic.
#include "JxKernelExport.h"
#include "CJxString.h"

class QWidget;

class JXKERNEL_API CJxHelp {
public:
  // False, and nothing opened, when the file is not there or no viewer
  // could be started for it.
  static bool Help(const CJxString& helpFile, int topic, QWidget* parent);
};
