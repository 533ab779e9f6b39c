#pragma once
// A drawing made by ezdxf, opened as the active document of the started
// application: its entities found by the handles the script printed as
// "name:handle" pairs (or "name:handle:value", a value the script computed),
// saved and read back by ezdxf.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <vqAlignedDimension.h>
#include <vqAngularDimension.h>
#include <vqArcLengthDimension.h>
#include <vqDiameterDimension.h>
#include <vqDocument.h>
#include <vqGeneralDimension.h>
#include <vqJoggedDimension.h>
#include <vqOrdinateDimension.h>
#include <vqRadialDimension.h>
#include <vqRotatedDimension.h>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

class VqApiDrawing : public ::testing::Test
{
protected:
  static CJxDocumentManagerImpl& documents()
  {
    return *VqApiStartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
  }
  // Runs the script with the drawing's path and opens what it wrote.
  void open(const char* script)
  {
    ASSERT_TRUE(VqApiStartedApplication::started);
    app = VqApiStartedApplication::Application();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("drawing.dxf"));
    for (const QString& pair : python(QString::fromUtf8(script), {path}).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
      handles[pair.section(QLatin1Char(':'), 0, 0)] = pair.section(QLatin1Char(':'), 1, 1);
      values[pair.section(QLatin1Char(':'), 0, 0)] = pair.section(QLatin1Char(':'), 2);
    }
    ASSERT_FALSE(handles.empty());
    host = documents().OpenDocument(CJxString(path), nullptr, 0, OdString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
  }
  void TearDown() override
  {
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  // The API object of the entity the script named.
  template <class T>
  T* object(QString const& name, vqObjectType_e expected)
  {
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    EXPECT_TRUE(document->GetObjectByHandle(handles[name], &type, &found)) << qPrintable(name);
    EXPECT_EQ(type, expected) << qPrintable(name);
    return static_cast<T*>(found);
  }
  // The general view of the dimension the script named, asked of the
  // interface of its own kind (each kind answers it as a member of its own).
  vqGeneralDimension* generalDimension(QString const& name, vqObjectType_e expected)
  {
    vqObject* found = object<vqObject>(name, expected);
    vqGeneralDimension* general = nullptr;
    auto ask = [&](auto* kind) {
      EXPECT_TRUE(kind->GetGeneralDimension(&general)) << qPrintable(name);
    };
    switch (found ? found->getVqType() : vqObjectUndefinedType) {
    case vqRotatedDimensionType: ask(static_cast<vqRotatedDimension*>(found)); break;
    case vqAlignedDimensionType: ask(static_cast<vqAlignedDimension*>(found)); break;
    case vqAngularDimensionType: ask(static_cast<vqAngularDimension*>(found)); break;
    case vqArcLengthDimensionType: ask(static_cast<vqArcLengthDimension*>(found)); break;
    case vqDiameterDimensionType: ask(static_cast<vqDiameterDimension*>(found)); break;
    case vqRadialDimensionType: ask(static_cast<vqRadialDimension*>(found)); break;
    case vqJoggedDimensionType: ask(static_cast<vqJoggedDimension*>(found)); break;
    case vqOrdinateDimensionType: ask(static_cast<vqOrdinateDimension*>(found)); break;
    default: ADD_FAILURE() << qPrintable(name) << " is no dimension"; break;
    }
    return general;
  }
  // Saves the drawing as DXF, audits it with ezdxf (no error) and answers
  // what the code prints about it (the drawing read as d).
  QString savedSays(QString const& code)
  {
    const QString out = dir.filePath(QStringLiteral("saved.dxf"));
    vqDocumentSaveError_e error = vqDocumentSaveError_e(-1);
    EXPECT_TRUE(document->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, true, &error));
    return python(QStringLiteral("import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\n"
                                 "a = d.audit()\nassert not a.has_errors, [str(e.message) for e in a.errors]\n") +
                      code,
                  {out});
  }
  static QString python(QString const& code, QStringList const& args)
  {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }

  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  QTemporaryDir dir;
  QString path;
  std::map<QString, QString> handles;
  std::map<QString, QString> values;
};
