// Removals one after another in one started application: the position file
// says what the toolbars' places are after every removal, whether the
// places changed, stayed, or the file was deleted or edited meanwhile.
#include "VqApiStartedApplication.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <vqApplication_c.h>
#include <vqInterfaceClient.h>
#include <vqToolbar_c.h>
#include <vqToolbarItem_c.h>
#include <vqUserCommand_c.h>
#include <QDirIterator>
#include <QDomDocument>
#include <functional>
#include <memory>

namespace {

// One add-in identity adds three toolbars and removes them again in every pass, and the XML
// position file is read after the removal. The bytes left by the first pass are the reference;
// later cases disturb the file or a live toolbar and compare against them. The helpers find and
// read the file, reach a live toolbar by name, and pull one toolbar's attributes out of the XML.
// The cases share one application and one file, so their order matters: the last case undoes the
// one before it.
const wchar_t* const kUuid = L"{7c1e2d3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f}";
// The same UUID as kUuid in the form the file holds, upper case without braces. stored() compares
// it exactly, so the two constants must change together.
const QString kFixed = QStringLiteral("7C1E2D3F-4A5B-4C6D-8E9F-0A1B2C3D4E5F");

QString positionFile()
{
  // QDir::Hidden also lets the search enter hidden directories. The first match wins, and no match
  // gives an empty string.
  QDirIterator it(QDir::homePath(), {QStringLiteral("vqApiToolbarsPosition.xml")}, QDir::Files | QDir::Hidden,
                  QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

QByteArray readAll(QString const& path)
{
  QFile file(path);
  // A file that cannot be opened reads as empty, just like an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The UI item of a toolbar of an add-in's run-time group.
CJxUIToolbarItem* runtimeToolbar(QString const& name)
{
  CJxUI* ui = GetJxSystemServices()->GetJxUI();
  for (std::unique_ptr<CJxUIIterator<CJxUIGroup>> it(ui->CreateGroupIterator()); !it->Done(); it->Next()) {
    // Groups that are not run-time ones leave toolbars null, which skips the inner loop.
    CJxUIToolbarItemCollection* toolbars = it->GetItem()->IsRuntimeGroup() ? it->GetItem()->GetToolbars() : nullptr;
    for (unsigned i = 0; toolbars && i < toolbars->GetCount(); ++i)
      if (toolbars->GetItem(i)->GetName() == CJxString(name))
        return toolbars->GetItem(i);
  }
  return nullptr;
}

// The attributes of the add-in's toolbar element of that UID.
QMap<QString, QString> stored(QByteArray const& bytes, QString const& uid)
{
  QMap<QString, QString> values;
  QDomDocument document;
  // Bytes that do not parse give an empty map, so a lookup yields an empty string and the caller's
  // expectation fails.
  if (!document.setContent(bytes))
    return values;
  const QDomNodeList addins = document.elementsByTagName(QStringLiteral("addin"));
  for (int a = 0; a < addins.count(); ++a) {
    if (addins.at(a).toElement().attribute(QStringLiteral("API_UUID")) != kFixed)
      continue;
    const QDomNodeList toolbars = addins.at(a).toElement().elementsByTagName(QStringLiteral("toolbar"));
    for (int t = 0; t < toolbars.count(); ++t) {
      if (toolbars.at(t).toElement().attribute(QStringLiteral("UID")) != uid)
        continue;
      const QDomNamedNodeMap attributes = toolbars.at(t).attributes();
      for (int i = 0; i < attributes.count(); ++i)
        values.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    }
  }
  return values;
}

TEST(ToolbarPositions, EveryRemovalLeavesTheFileSayingThePlaces)
{
  ASSERT_TRUE(VqApiStartedApplication::started);
  vqInterface_x* face = getVqInterface();
  ASSERT_NE(face, nullptr);
  std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(face->getVqApplicationI()));
  // "Kept bar 1" is also the beginning of "Kept bar 10", so both lookups have to compare whole
  // names.
  const QStringList names = {QStringLiteral("Kept bar 1"), QStringLiteral("Kept bar 2"), QStringLiteral("Kept bar 10")};
  // The add-in's toolbars with a button each, then one removal; between
  // the two, what the case does to the toolbars, after it what it does to
  // the file.
  auto pass = [&](std::function<void()> const& meanwhile) {
    vqCreateCommandError_e error{};
    vqUserCommand_c* command = nullptr;
    // The command comes before the buttons, which refer to it as ID_KEPTBTN. An ASSERT in this
    // lambda ends only the pass, not the whole test.
    ASSERT_EQ(client->CreateUserCommand(kUuid, L"KEPTBTN", L"_LINE", L"", L"", L"", vqUIState_Document, &error,
                                        &command),
              1);
    delete command;
    for (QString const& name : names) {
      vqToolbar_c* toolbar = nullptr;
      vqToolbarItem_c* button = nullptr;
      ASSERT_EQ(client->AddToolbar(kUuid, vqUIState_Document, name.toStdWString().c_str(), &toolbar), 1);
      ASSERT_NE(toolbar, nullptr);
      EXPECT_EQ(toolbar->InsertToolbarItem(kUuid, vqToolBarItemType_UserCommand, 1, L"Btn", L"ID_KEPTBTN", &button), 1);
      // Deletes only the client objects; the toolbars stay in the UI, where runtimeToolbar() finds
      // them.
      delete button;
      delete toolbar;
    }
    // Runs while the toolbars still exist, so a changed place is there for the removal to record.
    if (meanwhile)
      meanwhile();
    ASSERT_EQ(client->RemoveUserInterface(kUuid), 1);
  };
  pass(nullptr);
  // Looked up after a pass, since only an existing file can be found. The path stays in use even
  // after a case deletes the file.
  const QString path = positionFile();
  ASSERT_FALSE(path.isEmpty());
  const QByteArray first = readAll(path);
  for (QString const& name : names)
    EXPECT_EQ(stored(first, name).value(QStringLiteral("orientation")), QStringLiteral("4")) << first.constData();

  struct Case {
    const char* what;
    std::function<void()> beforePass;  // done to the file before the pass
    std::function<void()> meanwhile;   // done to the toolbars before the removal
    bool same;                         // the file ends as the first removal left it
  } const cases[] = {
    {"nothing moved", nullptr, nullptr, true},
    {"the file deleted", [&] { QFile::remove(path); }, nullptr, true},
    {"the file edited by someone else",
     [&] {
       QFile file(path);
       ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
       // Swapping one digit keeps the file's length and leaves it valid XML, yet the next pass
       // must restore the 4.
       file.write(QByteArray(first).replace("orientation=\"4\"", "orientation=\"8\""));
     },
     nullptr, true},
    {"a toolbar docked at the left",
     nullptr,
     [] {
       CJxUIToolbarItem* item = runtimeToolbar(QStringLiteral("Kept bar 10"));
       ASSERT_NE(item, nullptr);
       item->SetOrientation(CJxUI::kLeft);
     },
     false},
    {"the toolbar back at the top",
     nullptr,
     [] {
       CJxUIToolbarItem* item = runtimeToolbar(QStringLiteral("Kept bar 10"));
       ASSERT_NE(item, nullptr);
       // Undoes the previous case, so the file must return to the reference bytes, orientation 4
       // included.
       item->SetOrientation(CJxUI::kTop);
     },
     true},
  };
  for (Case const& c : cases) {
    // Adds the case's name to failures, including those raised inside pass.
    SCOPED_TRACE(c.what);
    if (c.beforePass)
      c.beforePass();
    pass(c.meanwhile);
    const QByteArray now = readAll(path);
    if (c.same) {
      // Compares whole files, so a different attribute order or spacing would fail too.
      EXPECT_EQ(now, first);
      continue;
    }
    EXPECT_NE(now, first);
    // kLeft is stored as 1, while the untouched "Kept bar 1" must keep its 4.
    EXPECT_EQ(stored(now, QStringLiteral("Kept bar 10")).value(QStringLiteral("orientation")), QStringLiteral("1"))
        << now.constData();
    EXPECT_EQ(stored(now, QStringLiteral("Kept bar 1")).value(QStringLiteral("orientation")), QStringLiteral("4"));
  }
}

} // namespace
