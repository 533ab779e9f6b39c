#pragma once
// The text a second start hands to the running instance: every argument in
// double quotes followed by one blank, a double quote or a backslash inside
// an argument written with a backslash before it. The reader splits it as
// the start-up arguments of the environment are split (blanks separate
// outside double quotes, a backslash escapes the next character), so any
// name arrives unchanged.
#include <QString>
#include <QStringList>

namespace JxHandOverMessage {
// The message of the arguments, the program path first; without the
// trailing blank when trailingBlank is false.
QString Compose(const QStringList& arguments, bool trailingBlank = true);
// The arguments of a message, the program path first. The empty piece
// that the end of the text yields after the last closing quote is dropped.
QStringList Split(const QString& message);
}
