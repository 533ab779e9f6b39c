/*
 * Gives the readers of text menu files their input and their command definitions. Open loads the
 * whole file into a byte array, which the buffer and the stream on top of it read in place, so
 * they are set up in that order and torn down in reverse. A derived reader then takes logical
 * lines with GetLine, may push the last one back, and calls Rewind between passes.
 */
#include "CJxLegacyMenuReader.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIModelHook.h"
#include "CJxXmlSettingsFormat.h"
#include "JxUIManager.h"
#include <CJxRegularFile.h>
#include <CJxUI.h>
#include <CJxUtils.h>
#include <CJxZipReader.h>
#include <QTextCodec>

const qint64 CJxLegacyMenuReader::kMaxFileBytes = CJxZipReader::kDefaultLimit;

CJxLegacyMenuReader::~CJxLegacyMenuReader() { Close(); }

bool CJxLegacyMenuReader::Open(const QString& path)
{
  // A QBuffer takes no new byte array while it is open, so an earlier file is closed first.
  Close();
  if (!CJxRegularFile::Read(path, kMaxFileBytes, m_bytes))
    return false;
  m_buffer.setBuffer(&m_bytes);
  if (!m_buffer.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  m_stream.reset(new QTextStream(&m_buffer));
  const CJxString codecName = CJxUtils::DetermineCharFormat(m_bytes);
  QTextCodec* codec = codecName.empty() ? nullptr : QTextCodec::codecForName(codecName.toQString().toLatin1());
  m_stream->setCodec(codec ? codec : QTextCodec::codecForLocale());
  // The codec must be set by now, as the test looks at decoded characters and not at bytes.
  if (!IsMenuText(*m_stream)) {
    Close();
    return false;
  }
  return true;
}

bool CJxLegacyMenuReader::IsMenuText(QTextStream& stream)
{
  const bool text = CJxXmlSettingsFormat::IsXmlText(stream.readAll());
  stream.seek(0);
  return text;
}

void CJxLegacyMenuReader::Rewind()
{
  m_stream->seek(0);
  // A push-back left from the last pass would otherwise hand out an old line before the first one
  // of the file.
  m_pushBack = false;
  m_line.clear();
}

void CJxLegacyMenuReader::Close()
{
  m_stream.reset();
  if (m_buffer.isOpen())
    m_buffer.close();
  m_bytes.clear();
}

QString CJxLegacyMenuReader::GetLine()
{
  if (!m_pushBack) {
    QString line = m_stream ? m_stream->readLine() : QString();
    // The joined line may itself end in "+": "a+", "b+" and "c" come out as "abc".
    while (line.endsWith(QLatin1Char('+'))) {
      line.chop(1);
      line += m_stream->readLine();
    }
    m_line = line;
  }
  m_pushBack = false;
  return m_line;
}

void CJxLegacyMenuReader::SplitLine(const QString& line, QString& uid, QString& label, QString& macro)
{
  // "ID_Open [&Open]^C^C_open" has its "[" at 8, which leaves "&Open]^C^C_open" with the "]" at 5:
  // uid "ID_Open", label "&Open", macro "^C^C_open".
  const int open = line.indexOf(QLatin1Char('['));
  uid = open < 0 ? QString() : line.left(open).trimmed();
  const QString rest = open < 0 ? line : line.mid(open + 1);
  const int close = rest.indexOf(QLatin1Char(']'));
  label = close < 0 ? QString() : rest.left(close);
  macro = close < 0 ? rest : rest.mid(close + 1);
}

QString CJxLegacyMenuReader::TrimLeft(const QString& text)
{
  int i = 0;
  while (i < text.size() && text.at(i).isSpace())
    ++i;
  return text.mid(i);
}

QString CJxLegacyMenuReader::TrimRight(const QString& text)
{
  int n = text.size();
  while (n > 0 && text.at(n - 1).isSpace())
    --n;
  return text.left(n);
}

QString CJxLegacyMenuReader::CreateImageMenuItemId(const QString& label, const QString& macro)
{
  QString id = QStringLiteral("ID_IMI_") + label;
  id.replace(QLatin1Char(' '), QLatin1Char('_'));
  id += QLatin1Char('_');
  QString command = macro;
  // Label "My Door" with macro "^C^Cinsert;door;" gives "ID_IMI_MY_DOOR_INSERT".
  command.remove(QStringLiteral("^P")).remove(QStringLiteral("^C"));
  const int semicolon = command.indexOf(QLatin1Char(';'));
  if (semicolon >= 0)
    command.truncate(semicolon);
  id += command;
  id.remove(QLatin1Char('&')).remove(QLatin1Char('.'));
  return id.toUpper();
}

CJxUIItemDefinitionImpl* CJxLegacyMenuReader::CreateDefinition(const QString& id)
{
  // An id another definition of the group holds (two commands whose ids
  // come out alike) or no id at all gets a number of its own, so that the
  // group owns every definition made.
  CJxUIItemDefinitionCollectionImpl* definitions = m_group->GetUIItemDefinitionsImpl();
  const QString base = id.isEmpty() ? QStringLiteral("ID") : id;
  QString unique = id.isEmpty() ? base + QStringLiteral("_1") : base;
  // A taken "ID_A" is tried as "ID_A_2", then "ID_A_3"; an empty id starts at "ID_1" and goes on
  // with "ID_2".
  for (int n = 2; definitions->FindItem(CJxString(unique)); ++n)
    unique = base + QLatin1Char('_') + QString::number(n);
  CJxUI* ui = JxGetUI();
  CJxUIItemDefinition* made =
    ui ? ui->CreateItemDefinition(CJxString(unique), nullptr) : new CJxUIItemDefinitionImpl(CJxString(unique), nullptr);
  auto* definition = dynamic_cast<CJxUIItemDefinitionImpl*>(made);
  // The group owns the definition only once Add has taken it; until then it is deleted here.
  if (!definition || !definitions->Add(definition)) {
    delete made;
    return nullptr;
  }
  return definition;
}

CJxUIItemDefinitionImpl* CJxLegacyMenuReader::DefinitionOf(const QString& id, bool* made)
{
  auto* found = dynamic_cast<CJxUIItemDefinitionImpl*>(m_group->GetUIItemDefinitionsImpl()->FindItem(CJxString(id)));
  if (made)
    *made = !found;
  return found ? found : CreateDefinition(id);
}

bool CJxLegacyMenuReader::IsNameTaken(const QString& name) const
{
  CJxUIModelHook* hook = CJxUIModelHook::Get();
  CJxUIGroupImpl* other = hook ? hook->GetGroupImpl(CJxString(name)) : nullptr;
  // The group found may be the one being loaded, which is no clash.
  return other && other != m_group;
}

QString CJxLegacyMenuReader::UniqueId() { return JxCreateUniqueID().toQString(); }
