/*
 * Turns the text of a palette file into toolbars of a UI group. LoadFile checks the file, takes or
 * makes the group and opens m_stream; ProcessLine then walks the lines, and the block readers it
 * calls take theirs from the same stream, so the walk resumes behind the block. SetRootItemParam
 * fills in a palette, LoadButtons makes its buttons, and SplitButton cuts a button's text apart
 * for Bind, which ties the button to a definition of the group. The helpers rely on m_group and
 * m_stream being set beforehand.
 */
#include "CJxMNPFileParser.h"
#include "CJxLegacyMenuReader.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "JxUIManager.h"
#include <CJxRegularFile.h>
#include <CJxUI.h>
#include <CJxZipReader.h>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

bool startsWith(const QString& line, const char* word)
{
  return line.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

bool startsWithLetter(const QString& line, QChar letter)
{
  return !line.isEmpty() && line[0].toUpper() == letter;
}

} // namespace

// Defaulted here and not in the header, where QTextStream is only declared: the unique_ptr needs
// the complete type to delete it.
CJxMNPFileParser::CJxMNPFileParser() = default;
CJxMNPFileParser::~CJxMNPFileParser() = default;

bool CJxMNPFileParser::LoadFile(const CJxString& path, CJxUIGroupImpl* group)
{
  // Read whole, from a regular file only, bounded as a customisation
  // archive: a pipe or a device in the file's place is refused at once.
  QByteArray bytes;
  if (!CJxRegularFile::Read(path.toQString(), CJxZipReader::kDefaultLimit, bytes))
    return false;
  QBuffer file(&bytes);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  {
    QTextStream text(&file);
    if (!CJxLegacyMenuReader::IsMenuText(text))
      return false;
  }
  m_fileName = path;
  std::unique_ptr<CJxUIGroupImpl> made;
  if (!group) {
    const QFileInfo info(path.toQString());
    // The name stops at the first dot: "tools.v2.mnp" makes the group "tools", with "tools.xml" in
    // the same folder as its file.
    const CJxString baseName(info.completeBaseName().section(QLatin1Char('.'), 0, 0));
    const CJxString xmlPath(
      QDir::toNativeSeparators(info.path() + QDir::separator() + info.baseName() + QStringLiteral(".xml")));
    CJxUI* ui = JxGetUI();
    if (!ui || ui->GetGroup(baseName))
      return false;
    group = dynamic_cast<CJxUIGroupImpl*>(ui->CreateGroup(baseName, xmlPath));
    if (!group || !ui->AddGroup(group))
      return false;
  }
  m_group = group;
  // The stream reads a buffer local to this method, hence the reset before returning; the block
  // readers may run only in between.
  m_stream.reset(new QTextStream(&file));
  const QString first = m_stream->readLine();
  ProcessLine(m_group->GetToolbarsImpl(), CJxString(first));
  m_stream.reset();
  return true;
}

bool CJxMNPFileParser::ProcessLine(CJxUIToolbarItemCollectionImpl* toolbars, CJxString first)
{
  CJxUIToolbarItemImpl* palette = nullptr;
  QString line = first.toQString();
  for (bool more = true; more;) {
    line = line.trimmed();
    if (startsWith(line, "SETTINGS")) {
      palette = new CJxUIToolbarItemImpl();
      toolbars->Add(palette);
      // The uid must be there before SetRootItemParam runs, which builds the object name from it.
      GiveUid(palette);
      SetRootItemParam(palette);
    } else if (startsWith(line, "BUTTONS")) {
      // Buttons before any palette have nowhere to go: the block is read
      // and passed over.
      if (palette) {
        LoadButtons(palette->GetChildrenImpl(), palette->GetName());
      } else {
        while (!m_stream->atEnd() && !startsWithLetter(m_stream->readLine().trimmed(), QLatin1Char('E'))) {
        }
      }
    }
    more = !m_stream->atEnd();
    if (more)
      line = m_stream->readLine();
  }
  return true;
}

// The counter belongs to the group and is raised in place, so palettes and buttons draw on one
// series: at 5 this item becomes "TTB_5" and the next one "TTB_6".
void CJxMNPFileParser::GiveUid(CJxUIToolbarItemImpl* item)
{
  if (item->GetUID().empty())
    item->SetUID(CJxString(
      QStringLiteral("TTB_%1").arg(m_group->GetNextUIDIndex(CJxUIGroupImpl::kToolbarItems)++)));
}

bool CJxMNPFileParser::SetRootItemParam(CJxUIToolbarItemImpl* palette)
{
  bool begun = false, ended = false;
  while (!ended && !m_stream->atEnd()) {
    const QString line = m_stream->readLine().trimmed();
    if (line.isEmpty())
      continue;
    if (startsWithLetter(line, QLatin1Char('B'))) {
      begun = true;
    } else if (startsWith(line, "CAPTION")) {
      const QString name = line.section(QLatin1Char('"'), 1, 1);
      palette->SetName(CJxString(name));
      palette->SetObjectName(m_group->GetId() + CJxString(L"_") + palette->GetUID());
      palette->SetVisible(true);
    } else if (startsWithLetter(line, QLatin1Char('E'))) {
      ended = true;
    }
  }
  return begun && ended;
}

bool CJxMNPFileParser::LoadButtons(CJxUIToolbarItemCollectionImpl* children, const CJxString& paletteName)
{
  bool begun = false, ended = false;
  while (!ended && !m_stream->atEnd()) {
    const QString line = m_stream->readLine().trimmed();
    if (line.isEmpty())
      continue;
    // The whole word is asked for, where SetRootItemParam is content with the letter B:
    // "BITMAPBUTTON" begins with a B too.
    if (startsWith(line, "BEGIN")) {
      begun = true;
    } else if (startsWith(line, "BITMAPBUTTON")) {
      auto* button = new CJxUIToolbarItemImpl();
      CJxString text(line.mid(12).trimmed());
      // The result is not used: a line without "=" still adds a button, with neither a definition
      // nor a name from here.
      LoadBitmapButton(button, text, paletteName);
      children->Add(button);
      GiveUid(button);
    } else if (startsWith(line, "TEXTBUTTON")) {
      auto* button = new CJxUIToolbarItemImpl();
      CJxString text(line.mid(10).trimmed());
      LoadTextButton(button, text, paletteName);
      children->Add(button);
      GiveUid(button);
    } else if (startsWithLetter(line, QLatin1Char('E'))) {
      ended = true;
    }
  }
  return begun && ended;
}

// From "=line.bmp,{Line|Draws a line},[L]^^_line" the head is "line.bmp", the help "Line" and
// "Draws a line", and the macro "^^_line", which is what follows the "]". Without a "[" the macro
// stays empty, and Bind then leaves the button unbound.
bool CJxMNPFileParser::SplitButton(CJxString& text, QStringList& help, QString& macro, QString& head) const
{
  QString t = text.toQString();
  if (!t.contains(QLatin1Char('=')))
    return false;
  t.remove(QLatin1Char('='));
  t = t.trimmed();
  head = t.section(QLatin1Char(','), 0, 0);
  QString rest = t;
  const int brace = rest.indexOf(QLatin1Char('{'));
  if (brace >= 0) {
    rest = rest.mid(brace + 1);
    const QString helpText = rest.section(QLatin1Char('}'), 0, 0);
    help = helpText.split(QLatin1Char('|'));
    // Splitting the content of an empty "{}" gives one empty part; it is dropped so that the
    // callers can take isEmpty() to mean no help.
    if (help.size() == 1 && help[0].isEmpty())
      help.clear();
  }
  macro.clear();
  if (rest.contains(QLatin1Char('['))) {
    const int close = rest.indexOf(QLatin1Char(']'));
    macro = close >= 0 ? rest.mid(close + 1) : QString();
  }
  text = CJxString(t);
  return true;
}

void CJxMNPFileParser::Bind(CJxUIToolbarItemImpl* button, const QString& rawMacro, const QString& name,
                            const QString& description, const QString& largeIcon, bool textButton,
                            const CJxString& paletteName)
{
  if (rawMacro.isEmpty())
    return;
  QString macro = rawMacro;
  macro.replace(QLatin1String("^^"), QLatin1String("^C^C"));
  CJxUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
  // The lookup uses the expanded macro, the form SetCommand stores below. A definition that is
  // found is shared as it stands: this button's name, description and picture are not put into it.
  CJxUIItemDefinition* definition = definitions->FindByCommandName(CJxString(macro));
  if (!definition) {
    // Two macros whose ids come out alike (they differ in their ^C or ^P
    // alone) each get a definition: the later one its id with a number.
    CJxString base;
    CreateItemId(paletteName, CJxString(macro), base);
    CJxString id = base;
    for (int n = 2; definitions->FindItem(id); ++n)
      id = CJxString(base.toQString() + QLatin1Char('_') + QString::number(n));
    CJxUI* ui = JxGetUI();
    definition = ui ? ui->CreateItemDefinition(id, nullptr) : new CJxUIItemDefinitionImpl(id, nullptr);
    if (!definition)
      return;
    definition->SetOwnerGroup(m_group);
    definition->SetName(CJxString(name));
    definition->SetCommand(CJxString(macro));
    if (!description.isEmpty())
      definition->SetDescription(CJxString(description));
    if (textButton)
      definition->SetSmallIconInfo(CJxString(), CJxString());
    definition->SetLargeIconInfo(CJxString(largeIcon), CJxString());
    // A definition the collection does not accept is freed here, and the button stays unbound.
    if (!definitions->Add(definition)) {
      delete definition;
      return;
    }
  }
  button->SetDefinition(definition);
}

bool CJxMNPFileParser::LoadBitmapButton(CJxUIToolbarItemImpl* button, CJxString& text, const CJxString& paletteName)
{
  QStringList help;
  QString macro, picture;
  if (!SplitButton(text, help, macro, picture))
    return false;
  const QString first = help.isEmpty() ? QString() : help.first();
  Bind(button, macro, first, first, picture, false, paletteName);
  if (!help.isEmpty())
    button->SetName(CJxString(first));
  return true;
}

bool CJxMNPFileParser::LoadTextButton(CJxUIToolbarItemImpl* button, CJxString& text, const CJxString& paletteName)
{
  QStringList help;
  QString macro, label;
  if (!SplitButton(text, help, macro, label))
    return false;
  label.remove(QLatin1Char('"'));
  // The label names both the definition and the button; the help supplies only the description.
  Bind(button, macro, label, help.isEmpty() ? QString() : help.first(), QString(), true, paletteName);
  button->SetName(CJxString(label));
  return true;
}

// In the palette "Draw" the macros "^C^C_line" and "^C_line" both give "ID_MNP_Draw__line", so
// Bind adds "_2" to the later one. Case counts: a "^c" stays in the id.
void CJxMNPFileParser::CreateItemId(const CJxString& paletteName, const CJxString& macro, CJxString& id)
{
  QString m = macro.toQString();
  m.remove(QLatin1String("^P"));
  m.remove(QLatin1String("^C"));
  id = CJxString(QStringLiteral("ID_MNP_") + paletteName.toQString() + QStringLiteral("_") + m);
}
