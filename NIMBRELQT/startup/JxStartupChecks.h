#pragma once
// Small pieces the program entry uses around its start: the splash picture,
// the version print and the check that the configuration folder is writable.
#include <QDir>
#include <QImage>
#include <QString>

class QSplashScreen;

void doSplash(QSplashScreen& splash);
// Composes the picture over the background as if the picture's alpha were
// real transparency; the result is opaque.
QImage composeSplash(const QImage& background, const QImage& picture);
// The lines --version prints after its heading: the product and file
// versions and the date, one a line.
QString VersionInformationText();
void printfVersionInformation();
// The first entry under the folder that cannot be written, depth first, at
// most ten levels down; empty when there is none.
QString WriteProtected(QDir dir, int depth);
bool checkConfigPathIsAccessable(QString& path);

// The three version texts.
extern const char* const kProductVersion;
extern const char* const kFileVersion;
extern const char* const kVersionDate;
