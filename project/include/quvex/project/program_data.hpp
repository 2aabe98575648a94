// The scalar part of a project as the user entered it, in the project's
// units, with the names of its files; the method table's short names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <quvex/format_limits.hpp>

namespace quvex {

inline constexpr const char* kUntitledName = "NewQUVEX.qx6d";
// Methods 1..10; the first nine have their flags in record 8 of the data
// file, the unified CPT-based method (10) in the optional last record.
inline constexpr int kMethodCount = 10;
inline constexpr int kRecordMethodCount = 9;
inline constexpr int kUnifiedMethod = 10;
// The result cache holds every row of a method in a plot data file.
inline constexpr int kMaxResultPoints = format::kMaxPlotRows;
inline constexpr int kMaxLayers = format::kMaxLayers;
inline constexpr int kMaxTzDepths = format::kMaxExtraTzDepths;
inline constexpr int kMaxSectionRows = format::kMaxAreaRows;
// A project's title is one line of at most 80 characters: the limit of the
// project file, kept by every program that sets one (the Title dialog, the
// Python module).  The report prints its first 70.
inline constexpr int kTitleLength = format::kTitleLength;

// Short names of the methods by method number 1..10 (index 0 unused).
const std::string& MethodShortName(int method);

enum TSoilType : int { stSand = 1, stClay = 2, stSilt = 3 };

// The modulus of elasticity of a new project's steel pipe, psi.
inline constexpr double kNewSteelModulus = 29000000;

// The scalar part of a project.  Every dimensional value is in the units of
// UnitSystem (1 English: ft, in, lb/in^2; 2 S.I.: m, mm, kN/m^2).
struct TProgramData {
    int UnitSystem = 1;
    std::string DataFileName = kUntitledName;
    std::string GwiFileName;
    std::string CptFileName;
    // The CPT file beside the project that could not be read when it was
    // opened: it is never written over until the project holds cone data again
    // (imported, browsed or typed); a run reads it and is refused by it.
    std::string UnreadCptFile;
    std::string Title = "New Pile";
    std::string DesignerName;
    std::string JobNumber;
    int PrintInterval = 1;
    double Increment = 1.0;
    double Perimeter = 0;
    double TipArea = 0;
    bool CircularSection = true;
    bool ClosedEnd = false;
    double OuterDiameter = 0;
    double InnerDiameter = 0;
    double ElasticModulus = 0;
    double TotalLength = 0;
    double StickupLength = 0;
    double EndSectionLength = 0;
    double EndSectionInnerDiameter = 0;
    double ZeroFrictionLength = 0;
    int MaterialType = 1;
    double TaperAngle = 0;
    int AreaOption = 0;
    double ConstantArea = 0;
    int Method = 4;
    // Index 1..10 (index 0 unused); only API (4) on a new project.
    std::array<bool, kMethodCount + 1> MethodSelected{false, false, false, false, true, false,
                                                      false, false, false, false, false};
    int ReducedResistance = 0;
    int LoadDirection = 0; // 0 compression, 1 tension
    double TensionReductionFactor = 1.0;
    int ClayDrained = 0;
    int PlugCondition = 0;
    int CriticalDepthOption = 0;
    double CriticalDepth = 0;
    int ExtraTzCurves = 0;
    double ProfileBottomDepth = 0;

    // Options of the unified CPT-based method, kept in the optional last
    // record of the data file: the plug length ratio given (else estimated
    // from the inner diameter), the interface friction angle δf in degrees,
    // the averaging of qp around the tip (1: ±1.5 D, 2: ±1.5 D√Are) and the
    // clay sensitivity factor Fst, one value for every clay layer or one per
    // layer from the top.
    int UnifiedPlugRatioGiven = 0;
    double UnifiedPlugRatio = 1.0;
    double UnifiedFrictionAngle = 29.0;
    int UnifiedBaseAveraging = 1;
    std::vector<double> UnifiedSensitivity{1.0};
    // Whether the data file needs the record: the method is chosen, or an
    // option differs from its default.
    bool UnifiedRecordNeeded() const;

    // Result cache of the governing method, filled from the plot data file.
    int ResultCount = 0;
    std::array<double, kMaxResultPoints> ResultDepth{};
    std::array<double, kMaxResultPoints> ResultUnitSkin{};
    std::array<double, kMaxResultPoints> ResultTip{};

    // CPT points held in the project's MotionInput curve, and the reading
    // settings of the CPT data dialog (not stored in the data file).
    int CptPointCount = 0;
    std::string CptSourceFile;
    int CptDataLines = 0;
    int CptHeaderLines = 0;
    int CptColumns = 0;
    // The AGS4 or GEF-CPT file and the sounding in it the cone data were
    // imported from; empty when they came otherwise.
    std::string CptSoundingFile;
    std::string CptSoundingName;
    // Pore pressures u2 behind the cone, one per CPT point in the units of
    // the cone resistance, with the cone's net area ratio a, when the CPT
    // companion file carries them; written back while they match the points.
    std::vector<double> CptPorePressure;
    double ConeAreaRatio = 0.8;

    bool Tension() const { return LoadDirection == 1; }
    bool Untitled() const { return DataFileName == kUntitledName; }
};

} // namespace quvex
