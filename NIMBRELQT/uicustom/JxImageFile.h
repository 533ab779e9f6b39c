#pragma once
// Image files read without Qt's round of its image plug-ins. Without a format
// to go by, Qt loads every image plug-in (and the libraries they need) to ask
// each whether it reads the file, even for a PNG file, which the reader built
// into QtGui reads. A file that starts with the PNG signature goes straight to
// that reader here: the same decoder, the same pixels. Any other file, or a
// PNG file that reader refuses, is read as Qt reads it by itself.
#include <QIcon>
#include <QImage>
#include <QString>

namespace JxImageFile {

// The image in the file, its format decided from the content (as
// QImageReader::setDecideFormatFromContent); null when it cannot be read.
QImage Read(const QString& path);

// The file as an icon, as QIcon(path) makes it; null when the file cannot
// be opened (QIcon's has an engine without pictures, which Qt makes only
// after asking every plug-in). Needs the application.
QIcon Icon(const QString& path);

} // namespace JxImageFile
