// Group patch files: what a modified group has, lacks, changed and moved
// against a base group, written as thirteen sections under one root, and
// replaying such a file on another group.
#include "CJxUIGroupImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include "StringController.h"
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <JxUIArrayDiff.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

const char* const CJxUIGroupImpl::kPatchSections[13] = {
  "partial_file_list", "definitions",       "menus",          "toolbars",           "accelerators",
  "double_click_actions", "context_menus",  "mouse_clicks",   "mouse_shift_clicks", "mouse_ctrl_clicks",
  "mouse_ctrl_shift_clicks", "temp_override_keys", "imagemenus"};

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxUIGroupImpl", text); }

QWidget* messageParent()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// The collections the model keeps as read: their item element, the key of
// an item and whether their order counts.
struct KeptSection {
  const char* section;
  const char* item;
  const char* key;
  bool ordered;
};

const KeptSection kKeptSections[] = {
  {"mouse_clicks", "click", "button_number", false},
  {"mouse_shift_clicks", "click", "button_number", false}, {"mouse_ctrl_clicks", "click", "button_number", false},
  {"mouse_ctrl_shift_clicks", "click", "button_number", false},
};

const KeptSection* keptSection(const QString& name)
{
  for (const KeptSection& kept : kKeptSections)
    if (name == QLatin1String(kept.section))
      return &kept;
  return nullptr;
}

std::vector<CJxUIXmlElement*> itemsOf(const CJxUIXmlElement* collection, const KeptSection& kept)
{
  return collection ? collection->GetChildElements(QString::fromLatin1(kept.item)) : std::vector<CJxUIXmlElement*>();
}

// Whether two items of a kept collection differ in their content below
// their attributes (sub-elements, text).
bool sameContent(const CJxUIXmlElement& a, const CJxUIXmlElement& b)
{
  if (a.GetChildren().size() != b.GetChildren().size())
    return false;
  for (size_t i = 0; i < a.GetChildren().size(); ++i) {
    const CJxUIXmlElement& x = *a.GetChildren()[i];
    const CJxUIXmlElement& y = *b.GetChildren()[i];
    if (x.GetKind() != y.GetKind() || x.GetName() != y.GetName() || x.GetText() != y.GetText() ||
        x.GetAttributes() != y.GetAttributes() || !sameContent(x, y))
      return false;
  }
  return true;
}

} // namespace

bool CJxUIGroupImpl::CreateKeptDiff(const QString& name, CJxUIXmlElement& element, CJxUIGroupImpl* base) const
{
  const KeptSection* kept = keptSection(name);
  if (!kept)
    return false;
  auto collection = [&name](const CJxUIGroupImpl* group) -> const CJxUIXmlElement* {
    if (!group)
      return nullptr;
    auto it = group->m_keptCollections.find(name);
    return it == group->m_keptCollections.end() ? nullptr : it->second.get();
  };
  const QString key = QString::fromLatin1(kept->key);
  const std::vector<CJxUIXmlElement*> modified = itemsOf(collection(this), *kept);
  const std::vector<CJxUIXmlElement*> baseItems = itemsOf(collection(base), *kept);
  std::vector<bool> matched(baseItems.size(), false);
  bool written = false;
  for (size_t i = 0; i < modified.size(); ++i) {
    const CJxUIXmlElement* item = modified[i];
    const QString id = item->GetAttribute(key);
    int at = -1;
    for (size_t j = 0; j < baseItems.size() && at < 0; ++j)
      if (!matched[j] && baseItems[j]->GetAttribute(key) == id)
        at = int(j);
    if (at < 0) {
      CJxUIXmlElement* added = element.AppendElement(QStringLiteral("added"));
      if (kept->ordered) {
        added->SetAttribute(QStringLiteral("UID"), id);
        added->SetAttribute(QStringLiteral("index"), int(i));
      }
      added->AppendChild(item->Clone());
      written = true;
      continue;
    }
    matched[size_t(at)] = true;
    const CJxUIXmlElement* was = baseItems[size_t(at)];
    // An item whose content below its attributes changed is carried whole:
    // taken out and added again.
    if (!sameContent(*item, *was)) {
      element.AppendElement(QStringLiteral("removed"))->SetAttribute(key, id);
      CJxUIXmlElement* added = element.AppendElement(QStringLiteral("added"));
      if (kept->ordered) {
        added->SetAttribute(QStringLiteral("UID"), id);
        added->SetAttribute(QStringLiteral("index"), int(i));
      }
      added->AppendChild(item->Clone());
      written = true;
      continue;
    }
    std::unique_ptr<CJxUIXmlElement> changed(new CJxUIXmlElement(QStringLiteral("changed")));
    changed->SetAttribute(key, id);
    bool differs = false;
    for (const auto& attribute : item->GetAttributes())
      if (attribute.first != key && was->GetAttribute(attribute.first) != attribute.second) {
        changed->SetAttribute(attribute.first, attribute.second);
        differs = true;
      }
    if (differs) {
      element.AppendChild(std::move(changed));
      written = true;
    }
    if (kept->ordered && size_t(at) != i) {
      CJxUIXmlElement* moved = element.AppendElement(QStringLiteral("moved"));
      moved->SetAttribute(QStringLiteral("UID"), id);
      moved->SetAttribute(QStringLiteral("new_index"), int(i));
      written = true;
    }
  }
  for (size_t j = 0; j < baseItems.size(); ++j)
    if (!matched[j]) {
      element.AppendElement(QStringLiteral("removed"))->SetAttribute(key, baseItems[j]->GetAttribute(key));
      written = true;
    }
  return written;
}

void CJxUIGroupImpl::ApplyKeptDiff(const QString& name, const CJxUIXmlElement& element)
{
  const KeptSection* kept = keptSection(name);
  if (!kept || element.GetChildElements().empty())
    return;
  std::unique_ptr<CJxUIXmlElement>& collection = m_keptCollections[name];
  if (!collection)
    collection.reset(new CJxUIXmlElement(name));
  const QString key = QString::fromLatin1(kept->key);
  const QString itemName = QString::fromLatin1(kept->item);
  auto find = [&](const QString& id) -> CJxUIXmlElement* {
    for (CJxUIXmlElement* item : collection->GetChildElements(itemName))
      if (item->GetAttribute(key) == id)
        return item;
    return nullptr;
  };
  const std::vector<CJxUIXmlElement*> records = element.GetChildElements();
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("removed"))
      if (CJxUIXmlElement* item = find(record->GetAttribute(key)))
        collection->TakeChild(item);
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("changed"))
      if (CJxUIXmlElement* item = find(record->GetAttribute(key)))
        for (const auto& attribute : record->GetAttributes())
          item->SetAttribute(attribute.first, attribute.second);
  std::map<int, CJxUIXmlElement*> placements;
  for (const CJxUIXmlElement* record : records) {
    if (record->GetName() != QLatin1String("added"))
      continue;
    const CJxUIXmlElement* content = record->GetFirstChildElement(itemName);
    if (!content)
      continue;
    CJxUIXmlElement* item = collection->AppendChild(content->Clone());
    if (kept->ordered)
      placements[std::max(0, record->GetAttribute(QStringLiteral("index")).toInt())] = item;
  }
  if (!kept->ordered)
    return;
  for (const CJxUIXmlElement* record : records)
    if (record->GetName() == QLatin1String("moved"))
      if (CJxUIXmlElement* item = find(record->GetAttribute(QStringLiteral("UID"))))
        placements[std::max(0, record->GetAttribute(QStringLiteral("new_index")).toInt())] = item;
  for (auto& placement : placements) {
    std::unique_ptr<CJxUIXmlElement> item = collection->TakeChild(placement.second);
    if (!item)
      continue;
    // Positions count the collection's items, not its other nodes.
    const std::vector<CJxUIXmlElement*> items = collection->GetChildElements(itemName);
    size_t at = collection->GetChildren().size();
    if (size_t(placement.first) < items.size())
      for (size_t i = 0; i < collection->GetChildren().size(); ++i)
        if (collection->GetChildren()[i].get() == items[size_t(placement.first)]) {
          at = i;
          break;
        }
    collection->InsertChild(at, std::move(item));
  }
}

bool CJxUIGroupImpl::CreatePatchFile(CJxUIGroupImpl* base, const CJxString& path)
{
  CJxUIXmlDocument document;
  CJxUIXmlElement* root = document.CreateRoot(QStringLiteral("ovverides"));
  OdArray<CJxString> baseFiles = base ? base->m_partialFiles : OdArray<CJxString>();
  CreateArrayDiff<CJxString, StringController>(*root->AppendElement(QStringLiteral("partial_file_list")),
                                               m_partialFiles, baseFiles, false);
  m_definitions.CreateDiff(*root->AppendElement(QStringLiteral("definitions")),
                           base ? &base->m_definitions : nullptr);
  m_menus.CreateDiff(*root->AppendElement(QStringLiteral("menus")), base ? &base->m_menus : nullptr);
  m_toolbars.CreateDiff(*root->AppendElement(QStringLiteral("toolbars")), base ? &base->m_toolbars : nullptr, true);
  m_accelerators.CreateDiff(*root->AppendElement(QStringLiteral("accelerators")),
                            base ? &base->m_accelerators : nullptr);
  m_doubleClickActions.CreateDiff(*root->AppendElement(QStringLiteral("double_click_actions")),
                                  base ? &base->m_doubleClickActions : nullptr);
  m_contextMenus.CreateDiff(*root->AppendElement(QStringLiteral("context_menus")),
                            base ? &base->m_contextMenus : nullptr);
  for (int i = 7; i < 11; ++i) {
    const QString name = QString::fromLatin1(kPatchSections[i]);
    CreateKeptDiff(name, *root->AppendElement(name), base);
  }
  m_tempOverrideKeys.CreateDiff(*root->AppendElement(QStringLiteral("temp_override_keys")),
                                base ? &base->m_tempOverrideKeys : nullptr);
  m_imageItems.CreateDiff(*root->AppendElement(QStringLiteral("imagemenus")), base ? &base->m_imageItems : nullptr);
  // A passing file of the migration: written whole, not made to last.
  QFile file(path.toQString());
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(document.ToByteArray()) >= 0 &&
         file.flush();
}

void CJxUIGroupImpl::ApplyPatchFile(const CJxString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return;
  CJxUIXmlDocument document;
  if (!document.Read(file)) {
    QWidget* parent = messageParent();
    CJxMessageBox::warning(parent, parent ? parent->windowTitle() : QCoreApplication::applicationName(),
                           tr("Xml error: %1, line = %2, column = %3 \nwhile loading %4")
                             .arg(document.GetErrorMessage())
                             .arg(document.GetErrorLine())
                             .arg(document.GetErrorColumn())
                             .arg(path.toQString()),
                           QMessageBox::Ok);
    return;
  }
  CJxUIXmlElement* root = document.GetRoot();
  if (!root)
    return;
  if (CJxUIXmlElement* list = root->FindFirst(QStringLiteral("partial_file_list"))) {
    // A bare file name that is nowhere here is one beside the patch file.
    const QString folder = QFileInfo(path.toQString()).absolutePath();
    for (CJxUIXmlElement* added : list->GetChildElements(QStringLiteral("added"))) {
      const QString value = QDir::toNativeSeparators(added->GetAttribute(QStringLiteral("value")));
      if (!QFileInfo::exists(value) && !value.contains(QDir::separator()))
        added->SetAttribute(QStringLiteral("value"), QDir::toNativeSeparators(folder) + QDir::separator() + value);
    }
    ApplyCollectionDiff<CJxString, StringController>(list, m_partialFiles, false);
  }
  if (CJxUIXmlElement* definitions = root->FindFirst(QStringLiteral("definitions"))) {
    CJxUIItemDefinitionCollectionImpl::Replaced replaced;
    m_definitions.ApplyDiff(*definitions, replaced);
  }
  if (CJxUIXmlElement* menus = root->FindFirst(QStringLiteral("menus")))
    m_menus.ApplyDiff(*menus);
  if (CJxUIXmlElement* toolbars = root->FindFirst(QStringLiteral("toolbars")))
    m_toolbars.ApplyDiff(*toolbars, true);
  if (CJxUIXmlElement* keys = root->FindFirst(QStringLiteral("accelerators")))
    m_accelerators.ApplyDiff(*keys);
  if (CJxUIXmlElement* actions = root->FindFirst(QStringLiteral("double_click_actions")))
    m_doubleClickActions.ApplyDiff(*actions);
  if (CJxUIXmlElement* menus = root->FindFirst(QStringLiteral("context_menus")))
    m_contextMenus.ApplyDiff(*menus);
  for (int i = 7; i < 11; ++i) {
    const QString name = QString::fromLatin1(kPatchSections[i]);
    if (CJxUIXmlElement* section = root->FindFirst(name))
      ApplyKeptDiff(name, *section);
  }
  if (CJxUIXmlElement* keys = root->FindFirst(QStringLiteral("temp_override_keys")))
    m_tempOverrideKeys.ApplyDiff(*keys);
  if (CJxUIXmlElement* images = root->FindFirst(QStringLiteral("imagemenus")))
    m_imageItems.ApplyDiff(*images);
}
