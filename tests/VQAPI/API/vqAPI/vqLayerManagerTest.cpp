// The layer manager's removal of viewport overrides in a started application,
// on a drawing made by ezdxf whose layers carry overrides for a viewport of
// each of two sheets: what goes for all sheets or one viewport, and what
// stays; the saved drawing as ezdxf reads it; the refusals (no layers, no
// viewport, an item that is no layer).
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbDictionary.h>
#include <OdDbHandle.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <vqDocument.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <vqViewport.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

namespace {

using Env = VqApiStartedApplication;

CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// make OUT: layers A and B with colour, line type, line weight and
// transparency overrides for a viewport on "Layout1" and one on "Sheet2",
// and a layer PLAIN without; prints the two viewports' handles.
// read FILE: per layer A and B, per property, the viewports whose override
// ezdxf finds, and whether ezdxf sees any override at all, as JSON.
const char* kScript = R"PY(
import sys, json, ezdxf
keys = {"color": "ADSK_XREC_LAYER_COLOR_OVR", "linetype": "ADSK_XREC_LAYER_LINETYPE_OVR",
        "lineweight": "ADSK_XREC_LAYER_LINEWT_OVR", "transparency": "ADSK_XREC_LAYER_ALPHA_OVR"}
if sys.argv[1] == "make":
    doc = ezdxf.new("R2010", setup=True)
    sheets = [doc.layout("Layout1"), doc.layouts.new("Sheet2")]
    vps = [s.add_viewport(center=(5, 5), size=(5, 5), view_center_point=(0, 0), view_height=10) for s in sheets]
    doc.layers.add("PLAIN")
    for name in ("A", "B"):
        o = doc.layers.add(name).get_vp_overrides()
        for vp in vps:
            o.set_color(vp.dxf.handle, 3)
            o.set_linetype(vp.dxf.handle, "DASHED")
            o.set_lineweight(vp.dxf.handle, 50)
            o.set_transparency(vp.dxf.handle, 0.5)
        o.commit()
    doc.saveas(sys.argv[2])
    print(" ".join(vp.dxf.handle for vp in vps))
else:
    doc = ezdxf.readfile(sys.argv[2])
    out = {}
    for name in ("A", "B"):
        layer = doc.layers.get(name)
        xdict = layer.get_extension_dict() if layer.has_extension_dict else None
        found = {}
        for prop, key in keys.items():
            record = xdict.get(key) if xdict is not None else None
            found[prop] = sorted(str(v) for c, v in record.tags if c == 335) if record is not None else []
        found["any"] = layer.get_vp_overrides().has_overrides()
        out[name] = found
    print(json.dumps(out))
)PY";

enum Property { kColor, kLinetype, kLineWeight, kTransparency, kPlotStyle, kProperties };

class LayerManagerOverrides : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sheets.dxf"));
    bool ok = false;
    const QStringList handles = python({QStringLiteral("make"), path}, ok).split(QLatin1Char(' '));
    ASSERT_TRUE(ok);
    ASSERT_EQ(handles.size(), 2);
    host = documents().OpenDocument(CJxString(path), nullptr, 0, OdString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    ASSERT_TRUE(document->GetLayerManager(&manager));
    for (int i = 0; i < 2; ++i) {
      vqObjectType_e type = vqObjectUndefinedType;
      vqObject* object = nullptr;
      ASSERT_TRUE(document->GetObjectByHandle(handles[i], &type, &object));
      ASSERT_EQ(type, vqViewportType) << handles[i].toStdString();
      viewports[i] = dynamic_cast<vqViewport*>(object);
      ASSERT_NE(viewports[i], nullptr);
      OdUInt64 h = 0;
      const QByteArray text = handles[i].toLatin1();
      OdDbHandle::parse(text.constData(), size_t(text.size()), h);
      viewportIds[i] = db()->getOdDbObjectId(OdDbHandle(h));
    }
    for (const char* name : {"A", "B", "PLAIN"}) {
      vqLayer* layer = nullptr;
      ASSERT_TRUE(manager->GetLayer(QString::fromLatin1(name), &layer)) << name;
      layers << layer;
    }
    // ezdxf sets no print styles: the kit gives layer A one per viewport.
    const OdDbObjectId style = db()->getPlotStyleNameDictionaryId(true);
    OdDbLayerTableRecordPtr a = record("A", OdDb::kForWrite);
    for (const OdDbObjectId& vp : viewportIds)
      a->setPlotStyleName(style, vp);
  }
  void TearDown() override
  {
    if (host)
      documents().CloseDocument(host);
  }

  QString python(QStringList const& args, bool& ok)
  {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(kScript)} + args);
    ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    EXPECT_TRUE(ok) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  OdDbLayerTableRecordPtr record(const char* name, OdDb::OpenMode mode = OdDb::kForRead) const
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
    return OdDbLayerTableRecord::cast(table->getAt(OdString(QString::fromLatin1(name).toStdWString().c_str()), mode).get());
  }
  // Whether the layer has its own value of the property in the viewport.
  bool overridden(const char* name, Property property, int viewport) const
  {
    OdDbLayerTableRecordPtr layer = record(name);
    const OdDbObjectId& vp = viewportIds[viewport];
    bool over = false;
    switch (property) {
    case kColor: layer->color(vp, over); break;
    case kLinetype: layer->linetypeObjectId(vp, over); break;
    case kLineWeight: layer->lineWeight(vp, over); break;
    case kTransparency: layer->transparency(vp, over); break;
    case kPlotStyle: layer->plotStyleNameId(vp, over); break;
    default: break;
    }
    return over;
  }
  // The overrides of layer A, one letter per property and viewport: the
  // first viewport's five, a space, the second's ("CLWTP CLWTP" for all).
  std::string left(const char* name = "A") const
  {
    std::string out;
    for (int vp = 0; vp < 2; ++vp) {
      if (vp)
        out += ' ';
      for (int p = 0; p < kProperties; ++p)
        out += overridden(name, Property(p), vp) ? "CLWTP"[p] : '-';
    }
    return out;
  }
  QList<vqObject*> only(int i) const { return {layers[i]}; }

  vqApplication* app = nullptr;
  QTemporaryDir dir;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqLayerManager* manager = nullptr;
  vqViewport* viewports[2] = {nullptr, nullptr};
  OdDbObjectId viewportIds[2];
  QList<vqLayer*> layers;
};

// The removal made by the other program's overrides is what it reads back:
// colours gone from both sheets on both layers, every other override kept.
TEST_F(LayerManagerOverrides, RemoveColorOverridesClearsWhatEzdxfMadeAndTheSavedFileHasNone)
{
  ASSERT_EQ(left(), "CLWTP CLWTP");
  ASSERT_TRUE(manager->RemoveColorOverrides({layers[0], layers[1], layers[2]}));
  EXPECT_EQ(left("A"), "-LWTP -LWTP");
  EXPECT_EQ(left("B"), "-LWT- -LWT-");

  const QString out = dir.filePath(QStringLiteral("saved.dxf"));
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  ASSERT_TRUE(document->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  bool ok = false;
  const QJsonObject read = QJsonDocument::fromJson(python({QStringLiteral("read"), out}, ok).toUtf8()).object();
  ASSERT_TRUE(ok);
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    const QJsonObject layer = read.value(QLatin1String(name)).toObject();
    EXPECT_TRUE(layer.value(QLatin1String("color")).toArray().isEmpty());
    for (const char* kept : {"linetype", "lineweight", "transparency"})
      EXPECT_EQ(layer.value(QLatin1String(kept)).toArray().size(), 2) << kept;
  }

  // All of them away, and ezdxf finds nothing left on either layer.
  ASSERT_TRUE(manager->RemoveAllOverrides({layers[0], layers[1]}));
  const QString cleared = dir.filePath(QStringLiteral("cleared.dxf"));
  ASSERT_TRUE(document->SaveAs2(cleared, vqDocumentSaveAs_R2010_ASCII_DXF, false, &error));
  const QJsonObject none = QJsonDocument::fromJson(python({QStringLiteral("read"), cleared}, ok).toUtf8()).object();
  ASSERT_TRUE(ok);
  for (const char* name : {"A", "B"})
    EXPECT_FALSE(none.value(QLatin1String(name)).toObject().value(QLatin1String("any")).toBool(true)) << name;
}

// Each removal takes its own property, over every sheet or in the one
// viewport; the other layer keeps everything.
TEST_F(LayerManagerOverrides, EachRemovalTakesItsPropertyInItsViewportsOnly)
{
  using Call = std::function<int(vqLayerManager*, QList<vqObject*> const&, vqViewport*)>;
  const struct {
    const char* name;
    Call call;
    std::string left;
  } cases[] = {
    {"RemoveColorOverride", [](auto m, auto& l, auto v) { return m->RemoveColorOverride(l, v); }, "-LWTP CLWTP"},
    {"RemoveLineStyleOverride", [](auto m, auto& l, auto v) { return m->RemoveLineStyleOverride(l, v); },
     "C-WTP CLWTP"},
    {"RemoveLineWeightOverride", [](auto m, auto& l, auto v) { return m->RemoveLineWeightOverride(l, v); },
     "CL-TP CLWTP"},
    {"RemoveTransparencyOverride", [](auto m, auto& l, auto v) { return m->RemoveTransparencyOverride(l, v); },
     "CLW-P CLWTP"},
    {"RemovePrintStyleOverride", [](auto m, auto& l, auto v) { return m->RemovePrintStyleOverride(l, v); },
     "CLWT- CLWTP"},
    {"RemoveViewportOverrides", [](auto m, auto& l, auto v) { return m->RemoveViewportOverrides(l, v); },
     "----- CLWTP"},
    {"RemoveLineStyleOverrides", [](auto m, auto& l, auto) { return m->RemoveLineStyleOverrides(l); },
     "C-WTP C-WTP"},
    {"RemoveLineWeightOverrides", [](auto m, auto& l, auto) { return m->RemoveLineWeightOverrides(l); },
     "CL-TP CL-TP"},
    {"RemoveTransparencyOverrides", [](auto m, auto& l, auto) { return m->RemoveTransparencyOverrides(l); },
     "CLW-P CLW-P"},
    {"RemovePrintStyleOverrides", [](auto m, auto& l, auto) { return m->RemovePrintStyleOverrides(l); },
     "CLWT- CLWT-"},
    {"RemoveAllOverrides", [](auto m, auto& l, auto) { return m->RemoveAllOverrides(l); }, "----- -----"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = left();
    ASSERT_EQ(before, "CLWTP CLWTP");
    EXPECT_EQ(c.call(manager, only(0), viewports[0]), 1);
    EXPECT_EQ(left(), c.left);
    EXPECT_EQ(left("B"), "CLWT- CLWT-");
    // Back as it was for the next row.
    OdDbLayerTableRecordPtr a = record("A", OdDb::kForWrite);
    OdDbLayerTableRecordPtr b = record("B");
    const OdDbObjectId style = db()->getPlotStyleNameDictionaryId(true);
    for (const OdDbObjectId& vp : viewportIds) {
      bool over = false;
      a->setColor(b->color(vp, over), vp);
      a->setLinetype(b->linetypeObjectId(vp, over), vp);
      a->setLineWeight(b->lineWeight(vp, over), vp);
      a->setTransparency(b->transparency(vp, over), vp);
      a->setPlotStyleName(style, vp);
    }
  }
}

// No layers, no viewport, an object that is no viewport, and an item that is
// no layer: false; the layers before that item keep their change.
TEST_F(LayerManagerOverrides, RefusalsChangeNothingOrStopAtTheFirstItemThatIsNoLayer)
{
  EXPECT_FALSE(manager->RemoveAllOverrides({}));
  EXPECT_FALSE(manager->RemoveColorOverrides({}));
  EXPECT_FALSE(manager->RemoveColorOverride({}, viewports[0]));
  EXPECT_FALSE(manager->RemoveColorOverride(only(0), nullptr));
  EXPECT_FALSE(manager->RemoveViewportOverrides(only(0), nullptr));
  EXPECT_EQ(left(), "CLWTP CLWTP");

  ASSERT_FALSE(manager->RemoveColorOverrides({layers[0], viewports[0], layers[1]}));
  EXPECT_EQ(left("A"), "-LWTP -LWTP");
  EXPECT_EQ(left("B"), "CLWT- CLWT-");
  ASSERT_FALSE(manager->RemoveLineWeightOverride({layers[1], nullptr}, viewports[1]));
  EXPECT_EQ(left("B"), "CLWT- CL-T-");
}

// A drawing without sheet viewports has nothing to remove: true.
TEST_F(LayerManagerOverrides, RemovalOverAllSheetsInADrawingWithoutViewportsIsTrue)
{
  CJxDocument* other = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(other, nullptr);
  vqDocument* plain = nullptr;
  vqLayerManager* otherManager = nullptr;
  vqLayer* zero = nullptr;
  ASSERT_TRUE(app->GetActiveDocument(&plain));
  ASSERT_TRUE(plain->GetLayerManager(&otherManager));
  ASSERT_TRUE(otherManager->GetLayer(QStringLiteral("0"), &zero));
  EXPECT_TRUE(otherManager->RemoveColorOverrides({zero}));
  EXPECT_TRUE(otherManager->RemovePrintStyleOverrides({zero}));
  documents().CloseDocument(other);
}

} // namespace
