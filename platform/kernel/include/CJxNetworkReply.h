#pragma once
// The receiver of a request sent through the application's network access
// manager: it gets the finished reply and, while the request is waited for,
// its progress.
#include "JxKernelExport.h"
#include <QtGlobal>

class QNetworkReply;

class JXKERNEL_API CJxNetworkReply {
public:
  virtual ~CJxNetworkReply();
  // The request ended (successfully or not); the reply stays the manager's.
  virtual void finishedRequest(QNetworkReply* reply) = 0;
  // Bytes received so far and bytes in total (-1 when not known).
  virtual void downloadProgress(qint64 received, qint64 total) = 0;
};
