// Group patch files: what a modified group has, lacks, changed and moved
// against a base group, written as thirteen sections under one root, and
// replaying such a file on another group.
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIXmlDocument.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include "StringController.h"
#include <CJxMainFrame.h>
#include <CJxReplacingFile.h>
#include <CJxUI.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <JxUIArrayDiff.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

// The order matters: entries 7 to 10 are the plain, Shift, Ctrl and Ctrl+Shift clicks, and both
// patch methods reach them as kPatchSections[7 + i] for m_mouseClicks[i]. Inserting a name before
// them would shift the mouse sections. The other sections are named by literals in those methods,
// so a renamed one has to change there too.
const char* const CJxUIGroupImpl::kPatchSections[13] = {
  "partial_file_list", "definitions",       "menus",          "toolbars",           "accelerators",
  "double_click_actions", "context_menus",  "mouse_clicks",   "mouse_shift_clicks", "mouse_ctrl_clicks",
  "mouse_ctrl_shift_clicks", "temp_override_keys", "imagemenus"};

namespace {

// A free function for the file's messages; the context string has to match the one the
// translations are filed under.
QString tr(const char* text) { return QCoreApplication::translate("CJxUIGroupImpl", text); }

// Null while there are no system services or no main frame. Callers then show the box without a
// parent and take the application's name as its title.
QWidget* messageParent()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

} // namespace

// Writes the differences of this group against base to path. Without a base each collection is
// given null to compare with, and the file list an empty one. False when the file could not be
// opened, fully written or committed.
bool CJxUIGroupImpl::CreatePatchFile(CJxUIGroupImpl* base, const CJxString& path)
{
  CJxUIXmlDocument document;
  CJxUIXmlElement* root = document.CreateRoot(QStringLiteral("ovverides"));
  // A copy, so that a missing base can be stood in for by an empty list.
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
  // The four mouse collections; the tablet's are not carried in patches.
  for (int i = 0; i < 4; ++i)
    m_mouseClicks[i].CreateDiff(*root->AppendElement(QString::fromLatin1(kPatchSections[7 + i])),
                                base ? &base->m_mouseClicks[i] : nullptr);
  m_tempOverrideKeys.CreateDiff(*root->AppendElement(QStringLiteral("temp_override_keys")),
                                base ? &base->m_tempOverrideKeys : nullptr);
  m_imageItems.CreateDiff(*root->AppendElement(QStringLiteral("imagemenus")), base ? &base->m_imageItems : nullptr);
  // A passing file of the migration: written whole in the place of what
  // stands at its name, not made to last.
  const QByteArray bytes = document.ToByteArray();
  CJxReplacingFile file(path.toQString());
  file.SetSynced(false);
  // The order of the tests matters: Commit is reached only after the full byte count went out, so
  // a short write does not replace the file that stands at path.
  return file.Open() && file.Device().write(bytes) == bytes.size() && file.Commit();
}

// Replays a patch on this group, section by section in the order CreatePatchFile writes them. A
// section that is absent leaves its collection alone. Nothing is returned: a file that cannot be
// opened is passed over silently, while one that does not parse brings a warning, and in both
// cases the group is unchanged.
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
    // The paths are corrected in the parsed document, before ApplyCollectionDiff reads it; the
    // patch file on disk is not touched.
    for (CJxUIXmlElement* added : list->GetChildElements(QStringLiteral("added"))) {
      const QString value = QDir::toNativeSeparators(added->GetAttribute(QStringLiteral("value")));
      // For a patch in /tmp/port, the value "extra.cui" becomes /tmp/port/extra.cui, unless a file
      // of that name is found from the working directory. A value with a separator is kept even
      // when nothing exists there.
      if (!QFileInfo::exists(value) && !value.contains(QDir::separator()))
        added->SetAttribute(QStringLiteral("value"), QDir::toNativeSeparators(folder) + QDir::separator() + value);
    }
    ApplyCollectionDiff<CJxString, StringController>(list, m_partialFiles, false);
  }
  if (CJxUIXmlElement* definitions = root->FindFirst(QStringLiteral("definitions"))) {
    // Filled by ApplyDiff with the definitions left over, which this method then has to release.
    CJxUIItemDefinitionCollectionImpl::Replaced replaced;
    m_definitions.ApplyDiff(*definitions, replaced);
    // The group keeps the definitions it holds: those the patch brought for
    // ids it has already are not used.
    for (const auto& entry : replaced)
      if (entry.second) {
        // Released through the manager when there is one, otherwise by a plain delete.
        if (CJxUI* ui = JxGetUI())
          ui->DestroyItemDefinition(entry.second);
        else
          delete entry.second;
      }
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
  // Uses the same offset into kPatchSections as the writing side, so table i gets back the section
  // that was made from table i.
  for (int i = 0; i < 4; ++i)
    if (CJxUIXmlElement* section = root->FindFirst(QString::fromLatin1(kPatchSections[7 + i])))
      m_mouseClicks[i].ApplyDiff(*section);
  if (CJxUIXmlElement* keys = root->FindFirst(QStringLiteral("temp_override_keys")))
    m_tempOverrideKeys.ApplyDiff(*keys);
  if (CJxUIXmlElement* images = root->FindFirst(QStringLiteral("imagemenus")))
    m_imageItems.ApplyDiff(*images);
}
