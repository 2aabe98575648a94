/*
 * Holds the table of method short names and decides whether a project must write the
 * unified-method record.
 */
#include "quvex/project/program_data.hpp"

namespace quvex {
namespace {

const std::array<std::string, kMethodCount + 1> kShortNames{
    "", "FHWA", "USACE", "Lambda", "API", "User Spec.", "NGI", "MTD", "FUGRO", "UWA", "Unified"};

} // namespace

bool TProgramData::UnifiedRecordNeeded() const {
    // The record is needed when the unified method is selected or governs, or when any of its
    // settings differs from the defaults: plug ratio 1, not given, friction angle 29, averaging 1,
    // one sensitivity factor of 1.
    return MethodSelected[kUnifiedMethod] || Method == kUnifiedMethod ||
           UnifiedPlugRatioGiven != 0 || UnifiedPlugRatio != 1.0 ||
           UnifiedFrictionAngle != 29.0 || UnifiedBaseAveraging != 1 ||
           UnifiedSensitivity != std::vector<double>{1.0};
}

const std::string& MethodShortName(int method) {
    static const std::string none;
    // Any method outside 1..kMethodCount, including 0, gets the empty name.
    return method >= 1 && method <= kMethodCount ? kShortNames[static_cast<std::size_t>(method)]
                                                 : none;
}

} // namespace quvex
