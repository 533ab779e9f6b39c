/*
 * Asks for a colour on the command line and turns the answer into an OdCmColor. GetColor offers
 * the keywords, reads one answer and sends it by its result code to the keyword branch or to
 * colourOf; a true colour takes a second question, read by trueColourOf. An answer that names no
 * colour either ends the call or starts the round again.
 */
#include "JxGetColor.h"
#include <CJxUserIO.h>
#include <QCoreApplication>
#include <QStringList>
#include <vector>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("JxGetColor", text); }

// The prompt's text as the command line shows it: rich text, without the
// line feeds and the colon a plain kit prompt brings.
CJxString promptText(const CJxString& prompt, const char* fallback)
{
  QString text = prompt.toQString().trimmed();
  if (text.endsWith(QLatin1Char(':')))
    text.chop(1);
  // Trimmed again for a blank before the colon: "Color :" becomes "Color " and then "Color".
  text = text.trimmed();
  if (text.isEmpty())
    text = tr(fallback);
  return CJxString(text).htmlEncoded();
}

// The palette's named colours, 1 to 7.
const char* const kNames[] = {QT_TRANSLATE_NOOP("JxGetColor", "red"),  QT_TRANSLATE_NOOP("JxGetColor", "yellow"),
                              QT_TRANSLATE_NOOP("JxGetColor", "green"), QT_TRANSLATE_NOOP("JxGetColor", "cyan"),
                              QT_TRANSLATE_NOOP("JxGetColor", "blue"),  QT_TRANSLATE_NOOP("JxGetColor", "magenta"),
                              QT_TRANSLATE_NOOP("JxGetColor", "white")};

// A typed number or name; false when it names no colour this question
// takes.
bool colourOf(const QString& typed, bool byLayerAndBlock, OdCmColor& colour)
{
  const QString text = typed.trimmed();
  bool number = false;
  const int index = text.toInt(&number);
  // Text that parses as a number is not tried as a name, so 300 is refused here.
  if (number) {
    if (index >= 1 && index <= 255) {
      colour.setColorIndex(OdInt16(index));
      return true;
    }
    if (byLayerAndBlock && (index == 0 || index == 256)) {
      colour.setColorMethod(index == 0 ? OdCmColor::kByBlock : OdCmColor::kByLayer);
      return true;
    }
    return false;
  }
  // The English and the translated name both match, in any case; "green" is found at i = 2 and
  // gives index 3.
  for (int i = 0; i < 7; ++i)
    if (text.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0 ||
        text.compare(tr(kNames[i]), Qt::CaseInsensitive) == 0) {
      colour.setColorIndex(OdInt16(i + 1));
      return true;
    }
  return false;
}

// "r,g,b" with each part from 0 to 255.
bool trueColourOf(const QString& typed, OdCmColor& colour)
{
  const QStringList parts = typed.trimmed().split(QLatin1Char(','));
  // Empty parts are kept by split: "10,,20" has three parts and fails at the empty one below,
  // while "10,20" fails here.
  if (parts.size() != 3)
    return false;
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    rgb[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || rgb[i] < 0 || rgb[i] > 255)
      return false;
  }
  colour.setRGB(OdUInt8(rgb[0]), OdUInt8(rgb[1]), OdUInt8(rgb[2]));
  return true;
}

} // namespace

int GetColor(CJxUserIO* io, OdCmColor& color, bool byLayerAndBlock, bool trueColor, const CJxString& prompt,
             bool askAgain)
{
  if (!io)
    return -5001;
  // Filled in pairs, so that one position holds the same keyword in both lists.
  std::vector<CJxString> global, local;
  if (byLayerAndBlock) {
    global = {CJxString(L"_BYLAYER"), CJxString(L"_BYBLOCK")};
    local = {CJxString(tr("ByLayer")), CJxString(tr("ByBlock"))};
  }
  if (trueColor) {
    global.push_back(CJxString(L"_Truecolor"));
    local.push_back(CJxString(tr("Truecolor")));
  }
  const CJxString text = promptText(prompt, QT_TRANSLATE_NOOP("JxGetColor", "Enter a color name or number (1-255)"));
  for (;;) {
    // The Truecolor branch calls Initget without keywords, so each round has to set them again.
    io->Initget(0, global, local);
    CJxString typed;
    const int code = io->GetString(false, io->GetPrompt(text), CJxString(), &typed, nullptr, nullptr);
    // The parsers write to a copy; a refused answer leaves the caller's colour as it was.
    OdCmColor chosen = color;
    bool named = false;
    // This code comes both for a keyword and for Enter alone; the text of the input tells them
    // apart.
    if (code == -5005) {
      const CJxString keyword = io->GetUserInput();
      if (keyword.empty())
        return -5005;
      if (keyword.equalNoCase(CJxString(L"_BYLAYER")) || keyword.equalNoCase(CJxString(L"_BYBLOCK"))) {
        chosen.setColorMethod(keyword.equalNoCase(CJxString(L"_BYLAYER")) ? OdCmColor::kByLayer : OdCmColor::kByBlock);
        named = true;
      } else if (keyword.equalNoCase(CJxString(L"_Truecolor"))) {
        io->Initget(0);
        CJxString rgb;
        const int asked = io->GetString(false, io->GetPrompt(CJxString(tr("Red,Green,Blue"))), CJxString(), &rgb,
                                        nullptr, nullptr);
        // Enter or a cancel at the second question ends the whole call with that code, even with
        // askAgain.
        if (asked != 5100)
          return asked;
        // A bad triple is handled like a bad name: with askAgain the first question comes back,
        // not this one.
        named = trueColourOf(rgb.toQString(), chosen);
      } else {
        return -5005;
      }
    } else if (code == 5100) {
      named = colourOf(typed.toQString(), byLayerAndBlock, chosen);
    } else {
      return code;
    }
    if (named) {
      color = chosen;
      return 5100;
    }
    if (!askAgain)
      return -5001;
    io->Write(CJxString(L"\n") + CJxString(tr("Invalid color.")));
  }
}
