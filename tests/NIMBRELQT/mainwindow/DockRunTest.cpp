// The palettes' docks over runs of the real program on one profile,
// headless: each run leaves under "window" the list of the docks and one
// 19-byte state per dock, and a palette closed at the exit stays closed at
// the next start while the others come back where they were.
#include "JxProgramRun.h"
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* const kDocks[] = {"CommandWindow", "MatrixToolbarWindow", "OptionToolBar", "PropertyWindow"};

class DockRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    const QString drawing = program.writeFile(QStringLiteral("a.dxf"), QByteArray());
    QFile::remove(drawing);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing));
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
  }

  // Runs "tessarine -b exit.scr a.dxf" and answers what the script printed
  // for the properties palette (OPMSTATE).
  QString run(const QString& script)
  {
    program.writeFile(QStringLiteral("exit.scr"),
                      QStringLiteral("(princ (strcat \"OPM=\" (itoa (getvar \"OPMSTATE\")) \"=\"))\n") + script +
                        QStringLiteral("_EXIT\n"));
    const JxTest::RunResult r =
      program.run({QStringLiteral("-b"), QStringLiteral("exit.scr"), QStringLiteral("a.dxf")}, 60000);
    EXPECT_TRUE(r.ended()) << r.describe();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("OPM=(\\d)=")).match(r.out);
    return m.hasMatch() ? m.captured(1) : r.out;
  }

  // The settings of the profile's group "window", by key as the file holds
  // them (the store keeps its keys in lower case).
  std::map<QString, QString> window()
  {
    std::map<QString, QString> values;
    QString path;
    QDirIterator it(program.home() + QStringLiteral("/.config"), {QStringLiteral("profile.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext() && path.isEmpty()) {
      const QString next = it.next();
      if (next.endsWith(QLatin1String("/Profiles/Default/profile.xml")))
        path = next;
    }
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
      return values;
    for (QDomElement g = document.documentElement().firstChildElement(QStringLiteral("group")); !g.isNull();
         g = g.nextSiblingElement(QStringLiteral("group"))) {
      if (g.attribute(QStringLiteral("name")) != QLatin1String("window"))
        continue;
      for (QDomElement e = g.firstChildElement(QStringLiteral("setting")); !e.isNull();
           e = e.nextSiblingElement(QStringLiteral("setting")))
        values[e.attribute(QStringLiteral("name")).toLower()] = e.attribute(QStringLiteral("value"));
    }
    return values;
  }

  static QByteArray stateOf(std::map<QString, QString>& settings, const char* dock)
  {
    return QByteArray::fromBase64(settings[QString::fromLatin1(dock).toLower()].toLatin1());
  }

  JxTest::ProgramRun program;
};

TEST_F(DockRun, EveryDockKeepsItsStateAndAClosedPaletteStaysClosed)
{
  EXPECT_EQ(run(QStringLiteral("_PROPERTIES\n")), QStringLiteral("0")) << "the shipped workspace hides it";
  std::map<QString, QString> first = window();
  EXPECT_EQ(first[QStringLiteral("dockwidgets")],
            QStringLiteral("CommandWindow|MatrixToolbarWindow|OptionToolBar|PropertyWindow|"));
  for (const char* dock : kDocks) {
    SCOPED_TRACE(dock);
    const QByteArray state = stateOf(first, dock);
    ASSERT_EQ(state.size(), 19);
    for (int flag : {0, 1, 18})
      EXPECT_LE(quint8(state.at(flag)), 1);
  }
  EXPECT_EQ(stateOf(first, "PropertyWindow").at(0), 1) << "shown at the exit";
  EXPECT_EQ(stateOf(first, "CommandWindow").at(0), 1);

  // Shown at the start, then closed before the exit.
  EXPECT_EQ(run(QStringLiteral("_PROPERTIESCLOSE\n")), QStringLiteral("1"));
  std::map<QString, QString> second = window();
  EXPECT_EQ(stateOf(second, "PropertyWindow").at(0), 0);

  EXPECT_EQ(run(QString()), QStringLiteral("0")) << "it comes up closed";
  std::map<QString, QString> third = window();
  for (const char* dock : {"CommandWindow", "OptionToolBar"}) {
    SCOPED_TRACE(dock);
    EXPECT_EQ(stateOf(third, dock).toHex().toStdString(), stateOf(second, dock).toHex().toStdString())
      << "shown, in the same place and size";
    EXPECT_EQ(stateOf(third, dock).at(0), 1);
  }
  EXPECT_EQ(stateOf(third, "PropertyWindow").at(0), 0);
}

} // namespace
