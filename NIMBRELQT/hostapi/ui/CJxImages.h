#pragma once
// The image libraries of a document's host interface (slides and images of
// the dialog functions). A library is a folder; an image in it is a file
// whose complete base name is the image's name, in a format Qt's image
// reader knows. Types are the codes of ImageType.
#include <QString>

class CJxImages {
public:
  enum ImageType : unsigned short { kUnknown = 0, kBmp = 1, kPng = 2, kJpeg = 3, kGif = 4, kXpm = 5, kSvg = 6 };

  CJxImages() = default;
  CJxImages(const CJxImages&) = delete;
  CJxImages& operator=(const CJxImages&) = delete;

  // Copies a readable image file into the library (made when missing) under
  // the image's name and the file's suffix, in place of an image of that
  // name. A type other than kUnknown must be the file's. False on failure.
  static bool ZEVO_AddImageLib(const QString& library, const QString& image, const QString& file,
                               unsigned short type);
  // Removes the image from the library; false when it holds none.
  static bool ZEVO_DelImageLib(const QString& library, const QString& image);
  // The type of the library's image; kUnknown when there is none.
  static unsigned short ZEVO_GetImageType(const QString& library, const QString& image);

  // The type of an image file's content (kUnknown when unreadable).
  static unsigned short TypeOfFile(const QString& file);
  // The file of a library's image; empty when there is none.
  static QString FileOf(const QString& library, const QString& image);
};
