/*
 * Holds the main window's project: six tables built from the column definitions above, the result
 * plots, and the scalar part, which New and Open replace together. Each table's change mark is
 * forwarded to OnChangeMark, and Modified() combines the project's own flag with every table's
 * changed flag. Open reads the files into a separate fresh TProject and touches this one only
 * after that has succeeded. It then resets this project with New and swaps the fresh project's
 * data and tables in through Adopt. SwitchUnits converts the scalar fields, the cone points and
 * the tables in one step.
 */
#include "DataUnit.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include <quvex/project/project_file.hpp>

#include "DataFile.hpp"
#include "units.hpp"

namespace quvex {
namespace {

// Column definitions of the main window's tables, in the stored form.
const char* const kSandCol = R"(8
2 ('Effective' 'Unit Weight') True False False 'FLOATCOLUMN2' 'F/L2^3' 0.0
2 ('Friction' 'Angle (deg.)') True False False 'FLOATCOLUMN2' '' 0.0
1 ('Blow Counts ' '(optional)') True False 0 0 100
2 ('Ko') True False False 'FLOATCOLUMN2' '' 0.0
2 ('Bearing Capacity' 'Factor Nq (API)') True False False 'FLOATCOLUMN2' '' 0.0
2 ('Qc from CPT' '(optional)') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Unit Skin Friction' 'User Specified') False False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Unit End Bearing' 'User Specified') False False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
)";

const char* const kClayCol = R"(8
2 ('Effective' 'Unit Weight') True False False 'FLOATCOLUMN2' 'F/L2^3' 0.0
2 ('Undrained' 'Shear Strength') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Remolded' 'Shear Strength') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Plastic Index PI' '(optional), %') True False False 'FLOATCOLUMN2' '' 0.0
2 ('Yield Stress Ratio' 'YSR (optional)') True False False 'FLOATCOLUMN2' '' 0.0
2 ('Qc from CPT' '(optional)') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Unit Skin Friction' 'User Specified') False False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Unit End Bearing' 'User Specified') False False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
)";

// Column 5 of this table is the one SetColumnRanges gives no range, along with the blow-count
// column 2.
const char* const kSiltCol = R"(8
2 ('Effective' 'Unit Weight') True False False 'FLOATCOLUMN2' 'F/L2^3' 0.0
2 ('Friction' 'Angle (deg.)') True False False 'FLOATCOLUMN2' '' 0.0
1 ('Blow Counts ' '(optional)') True False 0 0 100
2 ('Ko') True False False 'FLOATCOLUMN2' '' 0.0
2 ('Undrained' 'Shear Strength') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Dummy') True False False 'FLOATCOLUMN2' '' 0.0
2 ('Unit Skin Friction' 'User Specified') False False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Unit End Bearing' 'User Specified') False False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
)";

// The template identifiers are replaced by those of this project's templates.
const char* const kLayersCol = R"(7
0 ('Soil Type') True False ('sand' 'clay' 'silt')
2 ('Depth at Bottom ' 'of each Layer') True False False 'FLOATCOLUMN2' 'L2' 0.0
3 ('Layer Data') True False 'FLEXCOLUMN2' (1 2 19)
2 ('Max. Side Friction' '') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Max. End Bearing' '') True False False 'FLOATCOLUMN2' 'F/L2^2' 0.0
2 ('Reduction/Resistance' 'Factor on Side Friction') True False False 'FLOATCOLUMN2' '' 1.0
2 ('Reduction/Resistance' 'Factor on End Bearing') True False False 'FLOATCOLUMN2' '' 1.0
)";

const char* const kTzDepthCol = R"(1
2 ('Depth below' 'the Ground Surface') True False False 'FLOATCOLUMN2' 'L2' 0.0
)";

const char* const kSectionCol = R"(2
2 ('Distance from' 'the Pile Head') True False False 'FLOATCOLUMN2' 'L2' 0.0
2 ('Cross Section' 'Area') True False False 'FLOATCOLUMN2' 'L^2' 0.0
)";

// Sets the rows from minRows up to maxRows; the soil templates pass 2 and 2, so they always keep
// exactly their top and bottom rows.
std::unique_ptr<TGridTable> MakeTable(const char* col, const char* name, const std::string& caption,
                                      int minRows, int maxRows) {
    auto t = std::make_unique<TGridTable>();
    t->SetColText(col, name);
    t->Caption = caption;
    t->SetMinRows(minRows);
    t->MaxRows = maxRows;
    return t;
}


} // namespace

// Ok is false, and the file, line and item come from the error itself rather than from the path
// that was asked for.
TReadResult ReadFailure(const Error& e) {
    TReadResult result;
    result.Ok = false;
    result.Message = e.boxText();
    result.FileName = e.file;
    result.Line = e.line;
    result.Item = e.item;
    return result;
}

// FileName is the path even when reading succeeds. Line and Item stay 0 unless an EInOutError is
// caught. An exception that is not a std::exception is not caught here and propagates.
TReadResult GuardedRead(const std::string& path, const std::function<void()>& read) {
    TReadResult result;
    result.FileName = path;
    try {
        read();
    } catch (const EInOutError& e) {
        result.Ok = false;
        result.Message = e.what();
        result.Line = e.Line();
        result.Item = e.Item();
    } catch (const std::exception& e) {
        result.Ok = false;
        result.Message = e.what();
    }
    return result;
}


// The order matters: the tables must exist before they are hooked and before New, which walks
// Tables() and replaces the TProgramData made here.
TProject::TProject() : data_(std::make_unique<TProgramData>()) {
    BuildTables();
    HookTables();
    InitPlots();
    New();
}

TProject::~TProject() {
    CloseWindows();
    // D's rows hold copies of the templates; they go first.
    d_.reset();
}

namespace {

// The valid range of each column of numbers, as the engine checks the value it
// becomes (column index, row of the value-range table).
void SetRanges(TGridTable& table, std::initializer_list<std::pair<int, checks::Field>> ranges) {
    // The reference dynamic_cast throws std::bad_cast if the given column is not a float column,
    // so only numeric columns may be listed.
    for (const auto& [column, field] : ranges)
        dynamic_cast<TFloatColumn&>(table.Column(column)).Range = field;
}

void SetColumnRanges(TGridTable& sand, TGridTable& clay, TGridTable& silt, TGridTable& layers,
                     TGridTable& section) {
    using F = checks::Field;
    // Sand column 2 (blow counts) is an integer column and gets no float range.
    SetRanges(sand, {{0, F::UnitWeight}, {1, F::FrictionAngle}, {3, F::LateralEarthPressure},
                     {4, F::BearingFactor}, {5, F::ConeResistance}, {6, F::UserSideFriction},
                     {7, F::UserEndBearing}});
    // The plasticity index stays free: below 0 it means "no data".
    SetRanges(clay, {{0, F::UnitWeight}, {1, F::UndrainedStrength}, {2, F::RemoldedStrength},
                     {4, F::YieldStressRatio}, {5, F::ConeResistance}, {6, F::UserSideFriction},
                     {7, F::UserEndBearing}});
    SetRanges(silt, {{0, F::UnitWeight}, {1, F::FrictionAngle}, {3, F::LateralEarthPressure},
                     {4, F::UndrainedStrength}, {6, F::UserSideFriction}, {7, F::UserEndBearing}});
    // Columns 0 (soil type) and 2 (layer data table) of D are not float columns and are left out.
    SetRanges(layers, {{1, F::SoilDepth}, {3, F::MaxSideFriction}, {4, F::MaxEndBearing},
                       {5, F::SideFactor}, {6, F::EndFactor}});
    SetRanges(section, {{0, F::SectionDistance}, {1, F::SectionArea}});
    // Layer depths and section distances increase down their tables.
    dynamic_cast<TFloatColumn&>(layers.Column(1)).Increasing = true;
    dynamic_cast<TFloatColumn&>(section.Column(0)).Increasing = true;
}

// The warning after opening a file that holds what the project cannot keep.
std::string NotKeptText(const std::string& path, const std::vector<Error>& notKept) {
    std::string text = "The data file \"" + path + "\" holds values the project cannot keep. " +
                       "It is opened as follows, and a Save writes it so:";
    for (const Error& e : notKept)
        text += "\nline " + std::to_string(e.line) + ", item " + std::to_string(e.item) + ": " +
                e.message;
    return text;
}

} // namespace

void TProject::BuildTables() {
    sand_ = MakeTable(kSandCol, "tblDataSand", "Sand", 2, 2);
    clay_ = MakeTable(kClayCol, "tblDataClay", "Clay", 2, 2);
    silt_ = MakeTable(kSiltCol, "tblDataSilt", "Silt", 2, 2);
    for (TGridTable* t : {sand_.get(), clay_.get(), silt_.get()})
        t->TopLeft = "Location, 1=Top, 2=Bottom";
    // D keeps 1 to kMaxLayers rows. Its column 2 lists the three soil tables by identifier in the
    // order sand, clay, silt, the same order as the choices of column 0.
    d_ = MakeTable(kLayersCol, "D", "Soil Properties", 1, kMaxLayers);
    auto& layerData = dynamic_cast<TTableColumn&>(d_->Column(2));
    layerData.Templates() = {TGridTableRef::ByIdentifier(sand_->Identifier()),
                             TGridTableRef::ByIdentifier(clay_->Identifier()),
                             TGridTableRef::ByIdentifier(silt_->Identifier())};
    tzDepth_ = MakeTable(kTzDepthCol, "TblTZDepth", "Depths for Internally-generated t-z curves", 1,
                         kMaxTzDepths);
    // The section table needs at least 2 rows.
    section_ = MakeTable(kSectionCol, "Sectionaldata", "Cross Section Area", 2, kMaxSectionRows);
    SetColumnRanges(*sand_, *clay_, *silt_, *d_, *section_);
}

void TProject::HookTables() {
    // Each lambda captures this, so the hooks must be set again whenever tables move between
    // projects (see Adopt). A mark reaches OnChangeMark only while that handler is set.
    for (TGridTable* t : Tables())
        t->OnMarkedChanged = [this](TGridTable&) {
            if (OnChangeMark) OnChangeMark(*this);
        };
}

void TProject::InitPlots() {
    // Captions and units come from the graph table; the remaining appearance settings are the same
    // for every result plot.
    for (const TGraphInfo& g : ResultGraphs()) {
        TGraphPlot& p = ResultPlot(g.Graph);
        p.Caption = g.Caption;
        p.XCaption = g.XCaption;
        p.XUnits = g.XUnits;
        p.YCaption = g.YCaption;
        p.YUnits = g.YUnits;
        p.XOnTop = g.XOnTop;
        p.ShowLayers = g.SoilColumn;
        p.ShowLegend = true;
        p.Markers = 1;
        p.SizeFont = 10;
        p.LegendFont = 11;
        p.WidthLine = 1;
        p.CurveName = "Curve #";
    }
    MotionInput.Caption = "CPT Profile";
    MotionInput.SetCurveCount(1);
}

std::array<TGridTable*, 6> TProject::Tables() const {
    return {d_.get(), sand_.get(), clay_.get(), silt_.get(), tzDepth_.get(), section_.get()};
}

// ResultPlot indexes this array by the TGraph value, so the order must stay that of the graph
// table.
std::array<TGraphPlot*, grCount> TProject::ResultPlots() {
    // In the order of the graph table.
    return {&pltUSkin,   &pltSkin,  &pltTip,      &pltTotal,   &pltLoad,
            &pltCombine, &pltAxial, &pltTZcurves, &PltExtraTZ, &PltQw};
}

TGraphPlot& TProject::ResultPlot(TGraph graph) {
    return *ResultPlots()[static_cast<std::size_t>(graph)];
}

// ---- layers -------------------------------------------------------------------

int TProject::SoilType(int layer) const {
    return d_->Cell(0, layer).AsInteger();
}

void TProject::SetSoilType(int layer, int type) {
    // Out-of-range types are clamped, e.g. 0 becomes 1 (sand) and 7 becomes 3 (silt).
    d_->Cell(0, layer).SetInteger(std::clamp(type, 1, 3));
}

long double TProject::LayerBottom(int layer) const {
    return d_->Cell(1, layer).AsFloat();
}

TGridTable& TProject::LayerData(int layer) const {
    TGridTable* t = d_->Cell(2, layer).AsTable();
    // The message counts layers from 1, so index 0 is reported as "Layer 1".
    if (t == nullptr) throw EGridError("Layer " + std::to_string(layer + 1) + " has no data table");
    return *t;
}

// ---- document commands -------------------------------------------------------------

void TProject::CloseWindows() {
    for (TGridTable* t : Tables())
        if (t != nullptr) t->CloseWindow();
}

void TProject::EnsureMinimumRows() {
    // Only grows tables; a table with more rows than its minimum is left as it is.
    for (TGridTable* t : Tables())
        if (t->RowCount() < t->MinRows()) t->SetRowCount(t->MinRows());
}

void TProject::New() {
    // OnBeforeReplace runs before anything changes, so the user interface can close its windows
    // while the old project still exists.
    if (OnBeforeReplace) OnBeforeReplace(*this);
    CloseWindows();
    data_ = std::make_unique<TProgramData>();
    // A new project is an English steel pipe: it starts with steel's modulus
    // in psi, as choosing that material in the material dialog gives it.
    data_->ElasticModulus = kNewSteelModulus;
    // Emptied first, so taking English units converts nothing.
    for (TGridTable* t : Tables())
        t->SetRowCount(0);
    for (TGridTable* t : Tables())
        t->SetUnits(1);
    // Runs after the units are set, so the default rows are created in English units.
    EnsureMinimumRows();
    MotionInput.SetCurveCount(1);
    MotionInput.SetPointCount(0);
    for (TGraphPlot* p : ResultPlots())
        p->SetUnits(1);
    MotionInput.SetUnits(1);
    // Uses the new data's Method, so columns 6 and 7 are hidden unless that Method is 5.
    UpdateTableColumns();
    // Clearing the flag also clears every table's change flag and fires OnChangeMark.
    SetModified(false);
    if (OnReplaced) OnReplaced(*this);
}

TReadResult TProject::Open(const std::string& path, bool currentFormat) {
    Expected<project::OpenedProject> opened = project::openProject(
        path, currentFormat ? project::DataFormat::Current : project::DataFormat::Older);
    // A failed read returns here, before this project has been touched.
    if (!opened) return ReadFailure(opened.error());
    TReadResult result;
    result.FileName = path;
    if (!opened->notKept.empty()) result.Notice = NotKeptText(path, opened->notKept);
    // The CPT notice follows any not-kept notice, separated by a blank line.
    if (opened->cptProblem)
        result.Notice += std::string(result.Notice.empty() ? "" : "\n\n") + "The CPT file \"" +
                         opened->cptProblem->file + "\" cannot be read; the " +
                         "project is opened without cone data, and the file is kept as it is " +
                         "until cone data are imported or entered.\n" +
                         opened->cptProblem->boxText();
    // The file is loaded into a separate project. If LoadProjectValue throws, this project is
    // still unchanged.
    TProject fresh;
    LoadProjectValue(fresh, opened->project);

    // OnReplaced is held aside so that New does not report the empty intermediate project; it
    // fires only once, at the end. OnBeforeReplace still fires inside New.
    std::function<void(TProject&)> replaced = std::move(OnReplaced);
    OnReplaced = nullptr;
    New();
    OnReplaced = std::move(replaced);
    // After the swap, `fresh` holds the emptied tables and is destroyed on return.
    Adopt(fresh);
    UpdateTableColumns();
    SetModified(false);
    if (OnReplaced) OnReplaced(*this);
    return result;
}

// The tables and data are swapped, not copied, so each project ends up owning the other's. Both
// are re-hooked because the lambdas still point at the previous owner. The cone points and their
// units are copied into curve 0.
void TProject::Adopt(TProject& fresh) {
    CloseWindows();
    fresh.CloseWindows();
    std::swap(data_, fresh.data_);
    std::swap(sand_, fresh.sand_);
    std::swap(clay_, fresh.clay_);
    std::swap(silt_, fresh.silt_);
    std::swap(d_, fresh.d_);
    std::swap(tzDepth_, fresh.tzDepth_);
    std::swap(section_, fresh.section_);
    HookTables();
    fresh.HookTables();
    MotionInput.SetCurveCount(1);
    MotionInput.Curve(0).Points() = fresh.MotionInput.Curve(0).Points();
    MotionInput.SetUnits(fresh.MotionInput.Units());
}

// WriteProjectFiles raises EInOutError on failure, in which case the modified flag is not cleared.
void TProject::Save() {
    WriteProjectFiles(*this);
    SetModified(false);
}

void TProject::UpdateTableColumns() {
    // Columns 6 and 7 are the user-specified unit value columns. The index check skips tables with
    // fewer columns. Both the soil templates and every layer's own data table are updated.
    const bool user = data_->Method == 5;
    auto show = [user](TGridTable& t) {
        for (int c : {6, 7})
            if (c < t.ColumnCount()) t.Column(c).Visible = user;
        t.FireTableChanged();
    };
    for (TGridTable* t : {sand_.get(), clay_.get(), silt_.get()})
        show(*t);
    for (int r = 0; r < d_->RowCount(); ++r)
        if (TGridTable* sub = d_->Cell(2, r).AsTable()) show(*sub);
    d_->FireTableChanged();
}

// ---- units ------------------------------------------------------------------------------

void TProject::SwitchUnits(int target) {
    // Any target outside 1..2 is clamped, so 0 becomes 1 and 5 becomes 2.
    target = std::clamp(target, 1, 2);
    TProgramData& p = *data_;
    const int from = p.UnitSystem;
    project::switchScalarUnits(p, target);
    // The cone data: depths in ft or m, cone resistance in ksf or kPa.
    if (from != target && MotionInput.CurveCount() > 0) {
        const long double depth = ConversionFactor(from, target, "L2");
        const long double stress = ConversionFactor(from, target, "F1/L2^2");
        for (TFloatPoint& pt : MotionInput.Curve(0).Points()) {
            pt.X *= stress;
            pt.Y *= depth;
        }
    }
    for (TGridTable* t : Tables())
        t->SetUnits(target);
    if (OnUnitsChanged) OnUnitsChanged(*this);
}

// ---- modified flag ----------------------------------------------------------------------

bool TProject::Modified() const {
    // The project counts as modified when its own flag is set or any of the six tables reports a
    // change.
    if (modified_) return true;
    for (TGridTable* t : Tables())
        if (t->IsChanged()) return true;
    return false;
}

// Setting the flag to true leaves the tables' change flags alone; clearing it clears them all.
// OnModifiedChanged fires only when the project's own flag actually flips. OnChangeMark fires on
// every call.
void TProject::SetModified(bool flag) {
    const bool was = modified_;
    modified_ = flag;
    if (!flag)
        for (TGridTable* t : Tables())
            t->SetChanged(false);
    if (was != flag && OnModifiedChanged) OnModifiedChanged(*this, flag);
    if (OnChangeMark) OnChangeMark(*this);
}

} // namespace quvex
