#pragma once
// Where the drawing commands put their entities: the space of the drawing
// that is current: model space (on the model tab, or through the viewport of
// a sheet worked in), or the paper space of the current layout.
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbObjectId.h>
#include <OdEdCommand.h>
#include <QCoreApplication>

class OdEdUserIO;

namespace JxDrawSpace {
// The drawing of the command; raises OdError when the context has none.
OdDbDatabase* DatabaseOf(OdEdCommandContext* context);
// The user input of the command; raises OdError when the context has none.
OdEdUserIO* UserIOOf(OdEdCommandContext* context);
OdDbObjectId Append(OdDbDatabase* database, OdDbEntity* entity);
void Erase(const OdDbObjectId& id);
inline OdString Tr(const char* context, const char* text)
{
  return OdString(QCoreApplication::translate(context, text).toStdWString());
}
}
