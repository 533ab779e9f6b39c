/*
 * Keeps a list-diff entry in two XML attributes; ReadIndex gives 0 for a missing index too, so a
 * reader checks for the attribute first.
 */
#include "StringController.h"
#include "CJxUIXmlElement.h"

CJxString StringController::Read() const { return CJxString(m_element.GetAttribute(QStringLiteral("value"))); }

void StringController::Write(const CJxString& value) { m_element.SetAttribute(QStringLiteral("value"), value.toQString()); }

int StringController::ReadIndex() const { return m_element.GetAttribute(QStringLiteral("index")).toInt(); }

void StringController::WriteIndex(int index) { m_element.SetAttribute(QStringLiteral("index"), index); }
