// The aliases of system-variable names: a signed and encrypted XML file
// beside the program, read through the shared XML reader, and pairs given
// one by one.
#include "CJxHostAppServicesImpl.h"
#include "JxSysVarSignedXML.h"
#include <CJxCryptLib.h>
#include <CJxFile.h>
#include <CJxResources.h>
#include <CJxUtils.h>
#include <CJxXmlReader.h>
#include <QDataStream>
#include <QDir>
#include <QFile>

// Builds alias tables for system-variable names, with keys and values in upper case. A load takes
// the file's raw bytes, verifies them with the public key, decrypts the content that this yields
// with the passphrase, and only then parses XML; if one of these steps fails, the load returns
// false. File entries and pairs given singly go into separate maps, so neither source changes the
// other's answers.
QByteArray JxSysVarSignedXML::pubKey()
{
  const CJxResources* resources = GetJxResources();
  const QByteArray text = resources ? resources->GetSysVarAliasCertificate().toQString().toLatin1() : QByteArray();
  QByteArray compact;
  // The strict decoding below aborts at the first character outside the Base64 alphabet, so line
  // breaks in the text have to go first. Text that still fails to decode gives an empty key.
  for (char c : text)
    if (!QChar::fromLatin1(c).isSpace())
      compact += c;
  const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? decoded.decoded : QByteArray();
}

QByteArray JxSysVarSignedXML::password()
{
  const CJxResources* resources = GetJxResources();
  return resources ? resources->GetSysVarAliasKey().toQString().toUtf8() : QByteArray();
}

std::unique_ptr<QByteArray> JxSysVarSignedXML::jxLoadFile(const CJxString& path)
{
  QFile file(path.toQString());
  if (!CJxFile::IsRegularFile(path) || !file.open(QIODevice::ReadOnly))
    return nullptr;
  std::unique_ptr<QByteArray> bytes(new QByteArray);
  QDataStream stream(&file);
  char block[1024];
  // readRawData gives 0 at the end and -1 on an error, and both end the loop. A file of 2500 bytes
  // arrives as 1024, 1024 and 452.
  for (int read; (read = stream.readRawData(block, int(sizeof(block)))) > 0;)
    bytes->append(block, read);
  return bytes;
}

namespace {
CJxString upper(const QString& text) { return CJxString(text.toUpper()); }
} // namespace

bool CJxHostAppServicesImpl::loadSysVarAliases()
{
  const CJxString path(CJxUtils::applicationDirPath().toQString() + QDir::separator() +
                       QStringLiteral("VqCommandVarsDict.xml"));
  const std::unique_ptr<QByteArray> bytes = JxSysVarSignedXML::jxLoadFile(path);
  if (!bytes)
    return false;
  CJxCryptLib* crypt = GetCJxCryptLib();
  QByteArray content, plain;
  if (!crypt->VerifySignedData(JxSysVarSignedXML::pubKey(), *bytes, content) ||
      !crypt->DecryptWithPassphrase(JxSysVarSignedXML::password(), content, plain))
    return false;
  CJxXmlReader reader(plain);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("CommandVar"))
      continue;
    const QXmlStreamAttributes attributes = reader.attributes();
    if (!attributes.hasAttribute(QStringLiteral("name")) || !attributes.hasAttribute(QStringLiteral("mappedName")))
      continue;
    const CJxString name = upper(attributes.value(QStringLiteral("name")).toString());
    const CJxString alias = upper(attributes.value(QStringLiteral("mappedName")).toString());
    // An element with name "abc" and mappedName "xyz" adds XYZ to ABC and ABC to ABC, so a lookup
    // by either spelling ends at the name.
    m_fileAliases.emplace(alias, name);
    m_fileAliases.emplace(name, name);
  }
  // Entries are stored while parsing, so an error late in the XML would leave a partial table;
  // clearing also drops what an earlier load stored.
  if (reader.hasError()) {
    m_fileAliases.clear();
    return false;
  }
  return true;
}

void CJxHostAppServicesImpl::addSysVarAlias(const CJxString& name, const CJxString& alias)
{
  const CJxString own = upper(name.toQString());
  const CJxString second = upper(alias.toQString());
  // NOOP, in any case, gets no entry leading back to an alias, while the alias still leads to NOOP
  // through the other map.
  if (!own.equalNoCase(CJxString(L"NOOP")))
    m_nameToAlias.emplace(own, second);
  m_aliasToName.emplace(second, own);
}
