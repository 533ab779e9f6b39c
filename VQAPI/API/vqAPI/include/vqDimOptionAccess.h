#pragma once
// How a dimension option group reaches its values: through its parent, a
// dimension style (the style's record) or an override root (the values in
// effect of the root's owner, a dimension, leader or tolerance, written
// back as that owner's overrides). Every kit object is opened and released
// within one call; a kit error gives 0.
#include <OdDbDimStyleTableRecord.h>
#include <QString>
#include <functional>

class OdDbDatabase;
class vqColor;
class vqDocument_o;
class vqObject;

namespace vqDimOptions {
using Rec = OdDbDimStyleTableRecord;

// Calls f on the values open for read; 1 when it answers true.
int read(vqObject* group, std::function<bool(Rec const&)> const& f);
// Calls f on the values open for write and keeps them when it answers true.
// A style record that is erased, an owner that is erased or on a locked
// layer, or any other parent answers 0 with nothing changed.
int write(vqObject* group, std::function<bool(Rec&)> const& f);
// The document that holds the group's values, or null.
vqDocument_o* document(vqObject* group);
OdDbDatabase* database(vqObject* group);
// Two groups are the same when their parents are the same style record, or
// one and the same override root.
int isSame(vqObject* group, vqObject* other);

// A new colour object under the application object.
vqColor* newColor(OdCmColor const& color);
// The line type record's name, "ByBlock" for a null id or one that does
// not open; the id of the line type of that name in the group's drawing,
// null when there is none.
QString linetypeName(OdDbObjectId const& id);
OdDbObjectId linetypeId(vqObject* group, QString const& name);
OdDbObjectId textStyleId(vqObject* group, QString const& name);
} // namespace vqDimOptions

using vqDimOptions::Rec;
