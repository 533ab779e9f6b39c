#pragma once
// The drags of geometry out of a drawing view that are under way in this
// process. The drag's source enters the temporary drawing it carries and
// gets a random token, which travels with the drag's data; the command
// that takes the drop accepts only a token entered here and not yet ended,
// so a typed or forged drop names no memory and no file of its choosing.
#include "JxKernelExport.h"
#include <QString>
#include <QStringList>

// The data format that carries the token in a drag's mime data.
JXKERNEL_API QString JxActiveDragMimeFormat();
// Enters a drag carrying the temporary drawing file; answers its token
// (32 hex digits from the system's random source).
JXKERNEL_API QString JxBeginActiveDrag(const QString& file);
// Whether the token names a drag under way; its file into file.
JXKERNEL_API bool JxFindActiveDrag(const QString& token, QString* file = nullptr);
// Ends the drag: its token is refused from then on.
JXKERNEL_API void JxEndActiveDrag(const QString& token);

// The drag's source: the drawing it comes from (compared, never used) and
// the handles of the dragged entities; with ownsFile the drag's file is
// removed at the end of the process (it stays after the drag ends: a drop
// in another program may read it then).
JXKERNEL_API void JxSetActiveDragSource(const QString& token, const void* database, const QStringList& handles,
                                        bool ownsFile);
// The source of a drag under way; false for a token that names none.
JXKERNEL_API bool JxFindActiveDragSource(const QString& token, const void** database, QStringList* handles);
