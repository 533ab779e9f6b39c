/*
 * Turns property values into the translated words shown to the user. ColorName sorts out the
 * special kinds of colour and leaves the rest to ColorIndexName; line weights and line types have
 * functions of their own.
 */
#include "JxPropertyTexts.h"
#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("JxPropertyTexts", text); }
} // namespace

QString JxPropertyTexts::ColorName(const OdCmColor& color)
{
  if (color.isByLayer())
    return tr("ByLayer");
  if (color.isByBlock())
    return tr("ByBlock");
  if (color.isNone())
    return tr("None");
  // A true colour is shown by its parts, such as "255,128,0"; what is left after this test goes by
  // its index.
  if (color.isByColor())
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  return ColorIndexName(color.colorIndex());
}

QString JxPropertyTexts::ColorIndexName(int index)
{
  static const char* const names[] = {QT_TRANSLATE_NOOP("JxPropertyTexts", "Red"),
                                      QT_TRANSLATE_NOOP("JxPropertyTexts", "Yellow"),
                                      QT_TRANSLATE_NOOP("JxPropertyTexts", "Green"),
                                      QT_TRANSLATE_NOOP("JxPropertyTexts", "Cyan"),
                                      QT_TRANSLATE_NOOP("JxPropertyTexts", "Blue"),
                                      QT_TRANSLATE_NOOP("JxPropertyTexts", "Magenta"),
                                      QT_TRANSLATE_NOOP("JxPropertyTexts", "White")};
  if (index == 256)
    return tr("ByLayer");
  if (index == 0)
    return tr("ByBlock");
  // The table starts at index 1: 3 gives names[2], "Green", while 8 falls through to "Color 8".
  if (index >= 1 && index <= 7)
    return tr(names[index - 1]);
  return tr("Color %1").arg(index);
}

QString JxPropertyTexts::LineweightName(int weight)
{
  switch (weight) {
  case -1: return tr("ByLayer");
  case -2: return tr("ByBlock");
  case -3: return tr("Default");
  // Weights count hundredths of a millimetre: 25 / 100.0 = 0.25, shown as "0.25 mm"; two decimals
  // are kept, so 100 gives "1.00 mm".
  default: return tr("%1 mm").arg(weight / 100.0, 0, 'f', 2);
  }
}

// Names other than these two come back unchanged, in their own case.
QString JxPropertyTexts::LinetypeName(const QString& name)
{
  if (name.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
    return tr("ByLayer");
  if (name.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0)
    return tr("ByBlock");
  return name;
}
