// Objects that a call takes out of the drawing, and erasing, through the
// APITEST probe in the program run headless on drawings ezdxf writes: a
// removed sheet and removed named views leave the add-in's wrappers of them
// answering gone, while the objects kept answer as before; erasing an
// object that is already erased, or bringing back a live one, is done.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

class RemovedObjectsRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // A drawing with a line in the model, shown in the model or on its
  // sheet Layout1.
  QString drawing(bool onSheet)
  {
    const QString name = onSheet ? QStringLiteral("sheet.dxf") : QStringLiteral("model.dxf");
    VqApiProbe::Python(run, QStringLiteral("import ezdxf\n"
                                           "doc = ezdxf.new('R2010')\n"
                                           "doc.modelspace().add_line((0, 0), (5, 5))\n"
                                           "if %1:\n"
                                           "    doc.layouts.set_active_layout('Layout1')\n"
                                           "    doc.header['$TILEMODE'] = 0\n"
                                           "doc.saveas('%2')\n")
                                .arg(onSheet ? QStringLiteral("True") : QStringLiteral("False"), name));
    return run.filePath(name);
  }

  JxTest::ProgramRun run;
};

// Once the document removed a sheet, or the view manager a named view,
// every wrapper of it (the one it was made with and one looked up again)
// answers gone, and so does the removed sheet's sketch manager; the sheet
// and views that stay answer as live.
TEST_F(RemovedObjectsRun, WrappersOfARemovedSheetOrNamedViewAnswerGone)
{
  struct Row {
    const char* what;
    bool onSheet;     // the drawing shows its sheet
    const char* calls;  // after "$1 = app.GetActiveDocument"
    QStringList expected;
  };
  const Row rows[] = {
    {"sheet", true,
     "$2 = $1.CreateSheet \"GONE\"\n"
     "$3 = $2.GetSketchManager\n"
     "$4 = $1.GetSheet \"GONE\"\n"
     "$5 = $1.GetSheet \"Layout1\"\n"
     "$1.RemoveSheet \"GONE\"\n"
     "$2.get_Name\n"
     "$4.get_Name\n"
     "$3.InsertLine 7 7 0 9 9 0\n"
     "$5.get_Name\n"
     "$1.HasSheet \"GONE\"\n",
     {QStringLiteral("CreateSheet 1 @4"), QStringLiteral("GetSketchManager 1 @12"), QStringLiteral("GetSheet 1 @4"),
      QStringLiteral("GetSheet 1 @4"), QStringLiteral("RemoveSheet 1"), QStringLiteral("get_Name 2 \"\""),
      QStringLiteral("get_Name 2 \"\""), QStringLiteral("InsertLine 2 null"),
      QStringLiteral("get_Name 1 \"Layout1\""), QStringLiteral("HasSheet 1 0")}},
    {"sheet named view", true,
     "$2 = $1.GetViewManager\n"
     "$3 = $2.CreateSheetNamedView \"S\" \"\" [0 0 0] [10 10 0]\n"
     "$4 = $2.GetSheetNamedView \"S\"\n"
     "$5 = $2.CreateSheetNamedView \"T\" \"\" [0 0 0] [20 20 0]\n"
     "$6 = $3.GetNamedView\n"
     "$2.RemoveSheetNamedView $3\n"
     "$3.GetNamedView\n"
     "$4.GetNamedView\n"
     "$6.GetName\n"
     "$7 = $5.GetNamedView\n"
     "$7.GetName\n"
     "$2.GetSheetNamedViewList\n",
     {QStringLiteral("GetViewManager 1 @82"), QStringLiteral("CreateSheetNamedView 1 @85 1"),
      QStringLiteral("GetSheetNamedView 1 @85"), QStringLiteral("CreateSheetNamedView 1 @85 1"),
      QStringLiteral("GetNamedView 1 @83"), QStringLiteral("RemoveSheetNamedView 1 1"),
      QStringLiteral("GetNamedView 2 null"), QStringLiteral("GetNamedView 2 null"), QStringLiteral("GetName 2 \"\""),
      QStringLiteral("GetNamedView 1 @83"), QStringLiteral("GetName 1 \"T\""), QStringLiteral("GetSheetNamedViewList 1 [\"T\"]")}},
    {"model named view", false,
     "$2 = $1.GetViewManager\n"
     "$3 = $2.CreateModelNamedView \"M\" \"\" [0 0 0] [10 10 0]\n"
     "$4 = $2.GetModelNamedView \"M\"\n"
     "$5 = $2.CreateModelNamedView \"N\" \"\" [0 0 0] [20 20 0]\n"
     "$6 = $3.GetNamedView\n"
     "$2.RemoveModelNamedView $3\n"
     "$3.GetNamedView\n"
     "$4.GetNamedView\n"
     "$6.GetName\n"
     "$7 = $5.GetNamedView\n"
     "$7.GetName\n"
     "$2.GetModelNamedViewList\n",
     {QStringLiteral("GetViewManager 1 @82"), QStringLiteral("CreateModelNamedView 1 @84 1"),
      QStringLiteral("GetModelNamedView 1 @84"), QStringLiteral("CreateModelNamedView 1 @84 1"),
      QStringLiteral("GetNamedView 1 @83"), QStringLiteral("RemoveModelNamedView 1 1"),
      QStringLiteral("GetNamedView 2 null"), QStringLiteral("GetNamedView 2 null"), QStringLiteral("GetName 2 \"\""),
      QStringLiteral("GetNamedView 1 @83"), QStringLiteral("GetName 1 \"N\""), QStringLiteral("GetModelNamedViewList 1 [\"N\"]")}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.what);
    const QStringList lines =
      probe(drawing(row.onSheet), QStringLiteral("$1 = app.GetActiveDocument\n") + QLatin1String(row.calls));
    QStringList expected{QStringLiteral("GetActiveDocument 1 @2")};
    expected << row.expected;
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  }
}

// Erasing an erased object again and bringing back a live one answer done
// and leave the object as asked: a line of the model and a dictionary of
// the drawing's named objects.
TEST_F(RemovedObjectsRun, ErasingAnErasedObjectOrBringingBackALiveOneIsDone)
{
  struct Row {
    const char* what;
    const char* make;  // makes $3 after "$1 = app.GetActiveDocument"
    const char* made;  // the probe's answers to make
  };
  const Row rows[] = {
    {"line", "$2 = $1.GetModel\n$4 = $2.GetSketchManager\n$3 = $4.InsertLine 0 0 0 1 1 0\n",
     "GetModel 1 @3\nGetSketchManager 1 @12\nInsertLine 1 @21"},
    {"dictionary", "$2 = $1.GetNamedObjectsDictionary\n$3 = $2.CreateDictionary \"MINE\"\n",
     "GetNamedObjectsDictionary 1 @98\nCreateDictionary 1 @98"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.what);
    const QStringList lines = probe(drawing(false), QStringLiteral("$1 = app.GetActiveDocument\n") +
                                                      QLatin1String(row.make) +
                                                      QStringLiteral("$3.put_Erased 0\n"
                                                                     "$3.get_Erased\n"
                                                                     "$3.put_Erased 1\n"
                                                                     "$3.put_Erased 1\n"
                                                                     "$3.get_Erased\n"
                                                                     "$3.put_Erased 0\n"
                                                                     "$3.get_Erased\n"));
    const QString expected = QStringLiteral("GetActiveDocument 1 @2\n") + QLatin1String(row.made) +
                             QStringLiteral("\nput_Erased 1\nget_Erased 1 0\nput_Erased 1\nput_Erased 1\n"
                                            "get_Erased 1 1\nput_Erased 1\nget_Erased 1 0");
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.toStdString());
  }
}

} // namespace
