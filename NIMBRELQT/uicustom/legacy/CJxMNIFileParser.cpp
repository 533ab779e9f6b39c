/*
 * Reads an image-menu file into a group in two passes: one looks for a line whose first word is
 * ICONMENU, the other makes the image menus and their items. The second pass carries the current
 * menu, its list of entries and a flag for being between BEGIN and END. MENUNAME moves the first
 * two on, and MENUITEM lines count only while the flag is set. Items whose ids come out alike
 * share one command definition of the group.
 */
#include "CJxMNIFileParser.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImageItemImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include <QFileInfo>

namespace {

// The text between the first and the second double quote.
QString quoted(const QString& line)
{
  const int first = line.indexOf(QLatin1Char('"'));
  if (first < 0)
    return QString();
  const int second = line.indexOf(QLatin1Char('"'), first + 1);
  return second < 0 ? QString() : line.mid(first + 1, second - first - 1);
}

bool startsNoCase(const QString& text, const char* keyword)
{
  return text.startsWith(QLatin1String(keyword), Qt::CaseInsensitive);
}

// What follows the first occurrence of the character (all of it without one).
QString after(const QString& text, QChar c)
{
  const int at = text.indexOf(c);
  return at < 0 ? text : text.mid(at + 1);
}

// What stands before the first occurrence (empty without one).
QString before(const QString& text, QChar c)
{
  const int at = text.indexOf(c);
  return at < 0 ? QString() : text.left(at);
}

} // namespace

bool CJxMNIFileParser::LoadFile(const CJxString& path, bool)
{
  const QString file = path.toQString();
  const QString baseName = QFileInfo(file).baseName();
  // The name is tested before the file is opened and the group renamed only once the form is
  // known, so a refused file changes nothing in the group.
  if (!QFileInfo::exists(file) || IsNameTaken(baseName) || !Open(file))
    return false;
  const int type = CheckFileType();
  Rewind();
  bool result = false;
  if (type == 1) {
    m_group->SetName(CJxString(baseName));
    const QString first = GetLine();
    ProcessLine(nullptr, m_group->GetImageItemsImpl(), first);
    result = true;
  }
  Close();
  return result;
}

int CJxMNIFileParser::CheckFileType()
{
  while (HasMore()) {
    const QString line = TrimLeft(GetLine());
    if (line.startsWith(QLatin1Char('/')))
      continue;
    if (line.section(QLatin1Char(' '), 0, 0).compare(QLatin1String("ICONMENU"), Qt::CaseInsensitive) == 0)
      return 1;
  }
  return 2;
}

bool CJxMNIFileParser::ProcessLine(CJxUIImageItemImpl* menu, CJxUIImageItemCollectionImpl* collection, QString line)
{
  // Until a MENUNAME line starts a menu, items go straight into the collection given.
  CJxUIImageItemCollectionImpl* entries = menu ? menu->GetChildrenImpl() : collection;
  for (;;) {
    const QString text = line.trimmed();
    if (startsNoCase(text, "BEGIN")) {
      m_inBlock = true;
    } else if (startsNoCase(text, "END")) {
      m_inBlock = false;
    } else if (startsNoCase(text, "CAPTION")) {
      if (menu)
        menu->SetUITitleName(CJxString(quoted(text)));
    } else if (startsNoCase(text, "MENUITEM")) {
      if (m_inBlock) {
        // The line is cut from the left: MENUITEM "Door", lib(door1), ^C^Cinsert; gives the label
        // "Door", then the image part "lib(door1)", which splits into library "lib.ilb" and image
        // "door1", and last the macro "^C^Cinsert;".
        QString rest = after(text, QLatin1Char('"'));
        const QString label = before(rest, QLatin1Char('"'));
        auto* item = new CJxUIImageItemImpl(CJxString(label), CJxString());
        rest = after(rest, QLatin1Char(','));
        const QString image = before(rest, QLatin1Char(',')).trimmed();
        if (image.contains(QLatin1Char('('))) {
          QString library = before(image, QLatin1Char('(')).trimmed();
          if (!library.isEmpty() && !library.endsWith(QLatin1String(".ilb"), Qt::CaseInsensitive) &&
              !library.endsWith(QLatin1String(".slb"), Qt::CaseInsensitive))
            library += QStringLiteral(".ilb");
          item->SetImageLibFile(CJxString(library));
          const QString inner = after(image, QLatin1Char('('));
          item->SetImageName(CJxString(inner.left(inner.indexOf(QLatin1Char(')'))).trimmed()));
        } else {
          item->SetImageName(CJxString(image));
        }
        rest = after(rest, QLatin1Char(','));
        QString command = rest.trimmed().remove(QStringLiteral("[FCMD]"));
        // Done before the id is made, since the id drops "^C" but would keep "^^".
        command.replace(QStringLiteral("^^"), QStringLiteral("^C^C"));
        bool made = false;
        CJxUIItemDefinitionImpl* definition = DefinitionOf(CreateImageMenuItemId(label, command), &made);
        // A definition already in the group keeps its command and texts; only a new one is filled
        // from this line.
        if (made) {
          QString shown;
          definition->SetCommand(CJxString(isImageMenuCommand(command, shown) ? shown : command));
          definition->SetName(CJxString(label));
          definition->SetDescription(CJxString(label));
        }
        item->SetDefinition(definition);
        if (!entries->Add(item))
          delete item;
      }
    } else if (startsNoCase(text, "MENUNAME")) {
      auto* created = new CJxUIImageItemImpl(CJxString(), CJxString());
      created->SetName(CJxString(quoted(text)));
      if (collection->Add(created)) {
        menu = created;
        entries = menu->GetChildrenImpl();
      } else {
        delete created;
      }
    }
    if (!HasMore())
      return true;
    line = GetLine();
  }
}

bool CJxMNIFileParser::isImageMenuCommand(const QString& macro, QString& command)
{
  QString text = macro;
  text.remove(QStringLiteral("^C"));
  if (!startsNoCase(text, "ICONMENU"))
    return false;
  const QStringList parts = text.split(QLatin1Char(';'));
  if (parts.size() < 3)
    return false;
  // The name is all that follows the second ";". "^C^CICONMENU;lib;doors" becomes
  // "^C^CIMAGEMENU;lib;doors;".
  const QString name = text.section(QLatin1Char(';'), 2).trimmed();
  if (name.isEmpty())
    return false;
  // Both values are put in by one call, so a "%2" inside the library's name is left as it is.
  command = QStringLiteral("^C^CIMAGEMENU;%1;%2;").arg(parts[1], name);
  return true;
}
