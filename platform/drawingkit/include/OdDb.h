#pragma once
// Enumerations of the drawing database.
#include "OdTypes.h"

namespace OdDb {

enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Drawing format versions, numbered as the kit stores them.
enum DwgVersion {
  kDHL_MC0_0 = 1, kDHL_AC1_2 = 2, vAC09 = 11, vAC10 = 13, vAC12 = 16, vAC13 = 19, vAC14 = 21,
  vAC15 = 23, vAC18 = 25, vAC21 = 27, vAC24 = 29, vAC27 = 31, vAC32 = 33,
  kDHL_CURRENT = vAC27, kDHL_Unknown = 32766
};
enum MaintReleaseVer { kMRelease0 = 0, kMRelease1 = 1, kMRelease6 = 6, kMRelease4 = 4 };

enum SaveType { kDwg = 0, kDxf = 1, kDxb = 2 };

enum MeasurementValue { kEnglish = 0, kMetric = 1 };

enum FilerSeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

// Variables and files may give any number as a weight or a proxy image
// mode (the readers decide what they mean): both hold every int.
enum LineWeight : int {
  kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
  kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
  kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
  kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
  kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3
};

enum ProxyImage : int { kProxyNotShow = 0, kProxyShow = 1, kProxyBoundingBox = 2 };

enum RenderMode {
  k2DOptimized = 0, kWireframe = 1, kHiddenLine = 2, kFlatShaded = 3, kGouraudShaded = 4,
  kFlatShadedWithWireframe = 5, kGouraudShadedWithWireframe = 6
};

enum OrthographicView { kNonOrthoView = 0, kTopView = 1, kBottomView = 2, kFrontView = 3, kBackView = 4, kLeftView = 5, kRightView = 6 };

enum UnitsValue {
  kUnitsUndefined = 0, kUnitsInches = 1, kUnitsFeet = 2, kUnitsMiles = 3, kUnitsMillimeters = 4,
  kUnitsCentimeters = 5, kUnitsMeters = 6, kUnitsKilometers = 7, kUnitsMicroinches = 8, kUnitsMils = 9,
  kUnitsYards = 10, kUnitsAngstroms = 11, kUnitsNanometers = 12, kUnitsMicrons = 13, kUnitsDecimeters = 14,
  kUnitsDekameters = 15, kUnitsHectometers = 16, kUnitsGigameters = 17, kUnitsAstronomical = 18,
  kUnitsLightYears = 19, kUnitsParsecs = 20, kUnitsMax = kUnitsParsecs
};

enum Visibility { kVisible = 0, kInvisible = 1 };

enum PlotStyleNameType { kPlotStyleNameByLayer = 0, kPlotStyleNameByBlock = 1, kPlotStyleNameIsDictDefault = 2, kPlotStyleNameById = 3 };

enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };

// What loading a line type from a file does with one the drawing has.
enum DuplicateLinetypeLoading { kDltNotApplicable = 0, kDltIgnore = 1, kDltReplace = 2 };

enum DuplicateRecordCloning {
  kDrcNotApplicable = 0, kDrcIgnore = 1, kDrcReplace = 2, kDrcXrefMangleName = 3, kDrcMangleName = 4, kDrcUnmangleName = 5
};

// The symbol tables of a drawing.
enum SymbolTableKind {
  kBlockTable = 0, kLayerTable = 1, kLinetypeTable = 2, kTextStyleTable = 3, kDimStyleTable = 4,
  kViewTable = 5, kViewportTable = 6, kUCSTable = 7, kRegAppTable = 8, kNumSymbolTables = 9
};

} // namespace OdDb
