/*
 * Recognises MIME data by a shared format-name prefix, so one matching format is enough, in upper
 * or lower case alike.
 */
#include "CJxDesignResources.h"
#include <QMimeData>
#include <QStringList>

const char* const kJxDesignResourceFileFormat = "application/nimbrel.DR.File";

bool HasDesignResourceData(const QMimeData* data)
{
  if (!data)
    return false;
  for (const QString& format : data->formats())
    if (format.startsWith(QLatin1String("application/nimbrel.DR."), Qt::CaseInsensitive))
      return true;
  return false;
}
