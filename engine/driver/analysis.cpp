#include "analysis.hpp"
#include "profile_warnings.hpp"

#include "../io/capacity_report.hpp"
#include "../methods/api.hpp"
#include "../methods/capacity_assembly.hpp"
#include "../methods/fhwa.hpp"
#include "../methods/friction_table.hpp"
#include "../methods/fugro.hpp"
#include "../methods/icp.hpp"
#include "../methods/method_context.hpp"
#include "../methods/ngi.hpp"
#include "../methods/revised_lambda.hpp"
#include "../methods/usace.hpp"
#include "../methods/unified.hpp"
#include "../methods/user_method.hpp"
#include "../methods/uwa.hpp"
#include "../settlement/settlement_steps.hpp"

namespace quvex {
namespace {

using io::ReportMethod;
using methods::MethodResult;

struct MethodInfo {
    int number;          // method number of the input file
    int code;            // method code of the capacity assembly
    ReportMethod report; // its table
    const char* name;
    methods::MethodRun run; // nullptr: not computed by this engine
    methods::EndBearingRule endBearing;
};

// In the order of the report and the plot data file. The user-specified method
// has a run of its own (Passes::userSpecified).
const MethodInfo kMethods[] = {
    {io::kUserSpecified, methods::kCodeUser, ReportMethod::General, "User-specified", nullptr,
     methods::clayEndBearing},
    {io::kFhwa, methods::kCodeFhwa, ReportMethod::Fhwa, "FHWA", methods::runFhwa,
     methods::fhwaUnitEndBearing},
    {io::kUsace, methods::kCodeUsace, ReportMethod::Usace, "USACE", methods::runUsace,
     methods::usaceUnitEndBearing},
    {io::kLambda, methods::kCodeLambda, ReportMethod::Lambda, "Revised Lambda",
     methods::runRevisedLambda, methods::apiUnitEndBearing},
    {io::kApi, methods::kCodeApi, ReportMethod::Api, "API RP-2A", methods::runApi,
     methods::apiUnitEndBearing},
    {io::kNgi, methods::kCodeNgi, ReportMethod::Ngi, "NGI", methods::runNgi,
     methods::ngiUnitEndBearing},
    {io::kIcp, methods::kCodeIcp, ReportMethod::Icp, "ICP/MTD", methods::runIcp,
     methods::icpUnitEndBearing},
    {io::kFugro, methods::kCodeFugro, ReportMethod::Fugro, "Fugro", methods::runFugro,
     methods::fugroUnitEndBearing},
    {io::kUwa, methods::kCodeUwa, ReportMethod::Uwa, "UWA", methods::runUwa,
     methods::uwaUnitEndBearing},
    {io::kUnified, methods::kCodeUnified, ReportMethod::Unified, "Unified",
     methods::runUnified, methods::unifiedUnitEndBearing},
};

const MethodInfo& infoFor(int number) {
    for (const MethodInfo& m : kMethods)
        if (m.number == number) return m;
    return kMethods[0];
}

const MethodInfo& infoForCode(int code) {
    for (const MethodInfo& m : kMethods)
        if (m.code == code) return m;
    return kMethods[0];
}

bool computable(const MethodInfo& m) {
    return m.number == io::kUserSpecified || m.run;
}

// Method blocks the plot data file will hold.
int plotBlockCount(const io::InputData& d) {
    int count = 0;
    for (const MethodInfo& m : kMethods)
        count += computable(m) && d.methodSelected[m.number];
    return count;
}

class Passes {
public:
    explicit Passes(RunState& run)
        : run_(run),
          d_(run.input), geometry_{run.embeddedLength,
                                   methods::lastDepthPoint(run.embeddedLength, d_.increment)},
          layout_{run.incrementCount, d_.printInterval, d_.increment, d_.tension} {}

    // Room for what the run will write, so the report and the plot data file
    // grow in one step: a table row and a plot row per method and printed
    // increment, nine load-distribution lines per pile segment, and the rest.
    void reserveOutput(int rows) {
        const std::size_t r = static_cast<std::size_t>(rows);
        const std::size_t tables = static_cast<std::size_t>(plotBlockCount(d_)) + 1;
        run_.report.text().reserve(run_.report.text().size() + tables * r * 60 + 32768);
        run_.plot.text().reserve(tables * r * 50 + 9 * r * 42 + 32768);
    }

    void pass(int number) {
        run_.profile = methods::buildProfile(d_, d_.points, run_.segmentCount);
        methods::computeStresses(run_.profile, d_);
        if (number == 1) {
            firstProfile_ = run_.profile;
            warnAboutProfile();
            // The FHWA method reads the plug column of an assembly made before
            // it runs; the other two are assembled only once computed.
            assemble(methods::kCodeFhwa);
            const int rows = io::plotRowsPerBlock(run_.incrementCount, d_.printInterval);
            reserveOutput(rows);
            io::writePlotHeader(run_.plot, plotBlockCount(d_), rows, d_.unitSystemValue,
                                d_.method);
            userSpecified();
            // The onshore methods run whether or not they are reported: they
            // may carry the unit load transfers.
            for (int code : kOnshore) {
                compute(infoForCode(code));
                assembledOnFirstProfile_[static_cast<std::size_t>(code)] =
                    methods::identicalProfiles(run_.profile, firstProfile_);
            }
        } else {
            // Assembled again on the new profile, unless its capacity table
            // would come out the same: the method's load-transfer pairs are
            // unchanged since its assembly, so an assembly on a profile equal
            // bit for bit to the one it was made on gives the same table.
            const bool sameProfile = methods::identicalProfiles(run_.profile, firstProfile_);
            for (int code : kOnshore)
                if (!sameProfile || !assembledOnFirstProfile_[static_cast<std::size_t>(code)])
                    assemble(code);
        }
        // ... and are combined increment by increment, in both passes.
        for (int code : kOnshore)
            methods::formUltimate(code, result(code), run_.profile, geometry_.lastDepthPoint);
        if (number == 1) {
            for (int code : kOnshore)
                report(infoForCode(code));
            return;
        }
        for (int code : kOffshore) {
            const MethodInfo& m = infoForCode(code);
            if (!m.run || (!d_.methodSelected[m.number] && d_.method != m.number)) continue;
            compute(m);
            methods::formUltimate(code, result(code), run_.profile, geometry_.lastDepthPoint);
            report(m);
        }
        settlement::runLoadSettlement(run_);
    }

private:
    static constexpr int kOnshore[] = {methods::kCodeFhwa, methods::kCodeUsace,
                                       methods::kCodeLambda};
    static constexpr int kOffshore[] = {methods::kCodeApi, methods::kCodeNgi, methods::kCodeIcp,
                                        methods::kCodeFugro, methods::kCodeUwa,
                                        methods::kCodeUnified};

    MethodResult& result(int code) { return run_.methods[static_cast<std::size_t>(code)]; }
    io::TextOut& messages(int code) { return messages_[static_cast<std::size_t>(code)]; }

    void assemble(int code) {
        methods::assembleCapacity(code, result(code),
                                  infoForCode(code).endBearing(run_.profile, d_), run_.profile, d_,
                                  geometry_);
    }

    // The method's unit values and friction table, then its capacity assembly.
    void compute(const MethodInfo& m) {
        if (!m.run) return;
        messages(m.code).clear();
        methods::MethodContext context{geometry_.lastDepthPoint, geometry_.embeddedLength,
                                       &messages(m.code)};
        m.run(result(m.code), run_.profile, d_, context);
        result(m.code).computed = true;
        assemble(m.code);
    }

    // In the report after the results heading, and on the console.
    void warnAboutProfile() {
        io::TextOut warnings;
        writeProfileWarnings(warnings, run_.profile, d_, requiredSoilDepth(d_), run_.labels);
        if (warnings.text().empty()) return;
        run_.report.empty();
        run_.report.text() += warnings.text();
        run_.console << "\n" << warnings.text() << std::flush;
    }

    void userSpecified() {
        MethodResult& r = result(methods::kCodeUser);
        const bool any = methods::hasUserValues(run_.profile);
        if (any) {
            methods::runUserSpecified(r, run_.profile, d_, geometry_.lastDepthPoint);
            if (d_.tension) {
                assemble(methods::kCodeUser);
                methods::formUltimate(methods::kCodeUser, r, run_.profile,
                                      geometry_.lastDepthPoint);
            }
        }
        if (!d_.methodSelected[io::kUserSpecified]) return;
        // Without any user value the plot block still stands, with zeros.
        write(infoFor(io::kUserSpecified), any ? &r : nullptr, any);
    }

    void report(const MethodInfo& m) {
        if (!m.run || !d_.methodSelected[m.number]) return;
        run_.report.text() += messages(m.code).text();
        write(m, &result(m.code), true);
    }

    void write(const MethodInfo& m, const MethodResult* r, bool table) {
        io::CapacityColumns c;
        if (r)
            c = {&r->friction.cumulative, &r->tip, &r->ultimate, &r->plug,
                 &r->friction.limitedFriction};
        io::writeCapacityRows(run_.report, run_.plot, m.report, table, c, layout_, run_.labels);
        if (r) summarise(m, *r);
    }

    void summarise(const MethodInfo& m, const MethodResult& r) {
        MethodCapacity capacity{m.number, m.name, {}};
        capacity.rows.reserve(static_cast<std::size_t>(geometry_.lastDepthPoint) + 1);
        for (int k = 0; k <= geometry_.lastDepthPoint; ++k)
            capacity.rows.push_back({k * d_.increment, r.friction.cumulative[k], r.tip[k],
                                     r.ultimate[k],
                                     r.plug[k] == 2 && m.number != io::kUserSpecified});
        run_.result.methods.push_back(std::move(capacity));
    }

    RunState& run_;
    const io::InputData& d_;
    methods::PileGeometry geometry_;
    io::TableLayout layout_;
    std::array<io::TextOut, methods::kMethodCodeCount + 1> messages_;
    // The profile as the first pass built it, and whether each onshore
    // method's first-pass assembly was made on a profile equal to it.
    methods::Profile firstProfile_;
    std::array<bool, methods::kMethodCodeCount + 1> assembledOnFirstProfile_{};
};

} // namespace

void runCapacityPasses(RunState& run) {
    run.result.tension = run.input.tension;
    run.result.lengthUnit = run.input.english() ? "ft" : "m";
    run.result.forceUnit = run.input.english() ? "kips" : "kN";
    Passes passes(run);
    passes.pass(1);
    passes.pass(2);
}

std::string_view methodName(int number) {
    for (const MethodInfo& m : kMethods)
        if (m.number == number) return m.name;
    return {};
}

} // namespace quvex
