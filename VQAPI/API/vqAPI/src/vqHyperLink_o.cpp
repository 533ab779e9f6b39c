#include "vqHyperLink_o.h"
#include <QStringList>

namespace {

const QString kMailTo = QStringLiteral("mailto:");
const QString kSubject = QStringLiteral("?subject=");

// A sub-location as stored: with one leading comma unless empty.
QString withComma(QString const& place)
{
  if (place.isEmpty() || place.startsWith(QLatin1Char(',')))
    return place;
  return QLatin1Char(',') + place;
}

QString withoutComma(QString const& place)
{
  return place.startsWith(QLatin1Char(',')) ? place.mid(1) : place;
}

} // namespace

vqHyperLink_o::vqHyperLink_o(vqObject* parent, CJxString const& address, CJxString const& description,
                             CJxString const& subLocation, bool flag)
  : m_address(address), m_subLocation(subLocation), m_description(description), m_flag(flag)
{
  setVqType(vqHyperLinkType);
  if (parent)
    setVqParent(parent);
  else
    setVqFreedWithLastLink(true);
}

int vqHyperLink_o::IsSame(vqHyperLink* other)
{
  return other == this;
}

int vqHyperLink_o::GetType(vqHyperLinkType_e* type)
{
  if (!type)
    return 0;
  const QString address = m_address.toQString();
  if (address.isEmpty() && m_subLocation.isEmpty())
    *type = vqHyperLinkType_None;
  else if (address.left(7) == kMailTo)
    *type = vqHyperLinkType_EmailAddress;
  else if (address.isEmpty())
    *type = vqHyperLinkType_PlaceInThisDrawing;
  else
    *type = vqHyperLinkType_FileOrWebPage;
  return 1;
}

int vqHyperLink_o::get_Description(QString* description)
{
  if (!description)
    return 0;
  *description = m_description.toQString();
  return 1;
}

int vqHyperLink_o::put_Description(QString const& description)
{
  m_description = CJxString(description);
  return 1;
}

int vqHyperLink_o::GetAsFileOrWebPage(QString* destination, QString* subLocation, bool* result)
{
  if (!destination || !subLocation || !result)
    return 0;
  vqHyperLinkType_e type = vqHyperLinkType_None;
  GetType(&type);
  *result = type == vqHyperLinkType_FileOrWebPage;
  if (*result) {
    *destination = m_address.toQString();
    *subLocation = withoutComma(m_subLocation.toQString());
  }
  return 1;
}

int vqHyperLink_o::SetFileOrWebPage(QString const& destination, QString const& subLocation)
{
  m_address = CJxString(destination);
  m_subLocation = CJxString(withComma(subLocation));
  return 1;
}

int vqHyperLink_o::GetAsPlaceInThisDrawing(QString* place, bool* result)
{
  if (!place || !result)
    return 0;
  vqHyperLinkType_e type = vqHyperLinkType_None;
  GetType(&type);
  *result = type == vqHyperLinkType_PlaceInThisDrawing;
  if (*result)
    *place = withoutComma(m_subLocation.toQString());
  return 1;
}

int vqHyperLink_o::SetPlaceInThisDrawing(QString const& place)
{
  m_address = CJxString(QString());
  m_subLocation = CJxString(withComma(place));
  return 1;
}

// An e-mail link is "mailto:" + address + "?subject=" + subject, the texts
// stored as given. Reading splits what follows "mailto:" at every question
// mark: exactly two parts are the address and the subject, the subject
// being the second part past its first eight characters (the length of
// "subject=", skipped, not compared). A link without its subject part, or
// whose texts hold a question mark, does not read as an e-mail link.
int vqHyperLink_o::GetAsEmailAddress(QString* address, QString* subject, bool* result)
{
  if (!address || !subject || !result)
    return 0;
  vqHyperLinkType_e type = vqHyperLinkType_None;
  GetType(&type);
  *result = false;
  if (type != vqHyperLinkType_EmailAddress)
    return 1;
  const QStringList parts = m_address.toQString().mid(7).split(QLatin1Char('?'));
  if (parts.size() != 2)
    return 1;
  *result = true;
  *address = parts.at(0);
  *subject = parts.at(1).mid(8);
  return 1;
}

int vqHyperLink_o::SetEmailAddress(QString const& address, QString const& subject)
{
  m_address = CJxString(kMailTo + address + kSubject + subject);
  return 1;
}

int vqHyperLink_o::GetRawData(QString* address, QString* subLocation, QString* description)
{
  if (!address || !subLocation || !description)
    return 0;
  *address = m_address.toQString();
  *subLocation = m_subLocation.toQString();
  *description = m_description.toQString();
  return 1;
}
