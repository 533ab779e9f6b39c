#pragma once
// The characters a text shows: the control codes of single-line texts
// (%%d degree, %%p plus-minus, %%c diameter, %%nnn a character, %%u and
// %%o underline and overline switches) and the formatting codes of notes
// (paragraphs, line breaks, fonts, heights, colours, stacked fractions,
// groups in braces), reduced to plain lines; and the breaking of a
// paragraph into lines of a width.
#include <QString>
#include <QStringList>
#include <functional>

class CJxTextLayout {
public:
  // A single-line text as shown.
  static QString DecodeText(const QString& text);
  // The paragraphs of a note's contents as shown, without formatting.
  static QStringList NoteParagraphs(const QString& contents);
  // Breaks a paragraph at blanks into lines no longer than the width as
  // measured (a word longer than the width stands on a line of its own).
  // A width of 0 or less keeps the paragraph whole.
  static QStringList BreakLines(const QString& paragraph, double width,
                                const std::function<double(const QString&)>& measure);
};
