/*
 * Expands packed reply records into plain variants and registers those expansions as Qt
 * converters, so that QVariant::toList() works on a packed list. registerTypes() has to run before
 * such a conversion is asked for.
 */
#include "jsReplyLists.h"

QVariantMap jsObjectReferences::map(Reference const& reference) const
{
  QVariantMap ref;
  ref.insert(QStringLiteral("id"), reference.id);
  ref.insert(QStringLiteral("macroId"), macroId);
  // An index outside classNames gives an empty type name.
  ref.insert(QStringLiteral("type"), classNames.value(reference.type));
  return ref;
}

QVariantList jsObjectReferences::toList() const
{
  QVariantList list;
  list.reserve(references.size());
  for (Reference const& reference : references)
    list.append(map(reference));
  return list;
}

QVariantList jsLongList::toList() const
{
  QVariantList list;
  list.reserve(values.size());
  for (qlonglong v : values)
    list.append(v);
  return list;
}

void jsReplyLists::registerTypes()
{
  // The static's initialiser runs once, even with several threads; Qt refuses a second converter
  // for the same pair of types.
  static const bool registered = [] {
    qRegisterMetaType<jsObjectReferences>();
    qRegisterMetaType<jsLongList>();
    QMetaType::registerConverter<jsObjectReferences, QVariantList>(&jsObjectReferences::toList);
    QMetaType::registerConverter<jsLongList, QVariantList>(&jsLongList::toList);
    return true;
  }();
  (void)registered;
}
