#include "NumberEntry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "MiscMath.hpp"
#include "units.hpp"

namespace quvex {
namespace {

constexpr int kShownDigits = 10;
constexpr long double kIntMin = -2147483648.0L;
constexpr long double kIntMax = 2147483647.0L;

std::string HexText(long double v) {
    long double r = std::round(v);
    // Values beyond 64 bits have no hexadecimal text; show the limit.
    r = std::clamp(r, -9223372036854775807.0L, 9223372036854775807.0L);
    auto n = static_cast<long long>(r);
    char buf[40];
    if (n < 0)
        std::snprintf(buf, sizeof buf, "-$%04llX", static_cast<unsigned long long>(-n));
    else
        std::snprintf(buf, sizeof buf, "$%04llX", static_cast<unsigned long long>(n));
    return buf;
}

} // namespace

TNumberEntry::TNumberEntry(TKind kind)
    : kind_(kind), min_(kind == TKind::Edit ? -kLargest : 0.0L),
      max_(kind == TKind::Edit ? kLargest : 0.0L) {}

std::string TNumberEntry::Format(long double v) const {
    if (kind_ == TKind::Edit) return hex_ ? HexText(v) : FormatGeneral(v, kShownDigits);
    if (integerOnly_) return FormatGeneral(std::trunc(v), 18);
    return FormatGeneral(v, 8);
}

void TNumberEntry::SetIntegerOnly(bool on) {
    integerOnly_ = on;
    if (on && !Loading()) {
        SetMaxVal(max_);
        SetMinVal(min_);
    }
}

void TNumberEntry::SetHex(bool on) {
    hex_ = on;
}

void TNumberEntry::SetMaxVal(long double v) {
    if (Loading()) {
        max_ = v;
        return;
    }
    if (v < min_) v = min_;
    if (integerOnly_) v = std::clamp(v, kIntMin, kIntMax);
    max_ = v;
    try {
        if (Number() > max_) SetNumber(max_);
    } catch (const EAssignError&) {
        // a text that does not evaluate is left for the exit check
    }
}

void TNumberEntry::SetMinVal(long double v) {
    if (Loading()) {
        min_ = v;
        return;
    }
    if (v > max_) v = max_;
    if (integerOnly_) v = std::clamp(v, kIntMin, kIntMax);
    min_ = v;
    try {
        if (Number() < min_) SetNumber(min_);
    } catch (const EAssignError&) {
    }
}

long double TNumberEntry::Number() {
    const std::string text = NumberText();
    if (shown_ && text == shownText_) return shownValue_;
    return Evaluate(text);
}

void TNumberEntry::Show(long double v) {
    std::string text = Format(v);
    SetEntryText(text);
    shownText_ = std::move(text);
    shownValue_ = v;
    shown_ = kind_ == TKind::Edit && !hex_;
}

void TNumberEntry::SetNumber(long double v) {
    if (!Loading()) v = std::clamp(v, min_, max_);
    Show(v);
}

void TNumberEntry::ShowNumber(long double v) {
    Show(v);
}

void TNumberEntry::SetCaption(const std::string& caption) {
    caption_ = caption;
    LabelChanged();
}

void TNumberEntry::SetUnitsString(const std::string& units) {
    unitsString_ = units;
    LabelChanged();
}

void TNumberEntry::SetUnits(int system) {
    units_ = std::clamp(system, 1, 3);
    LabelChanged();
}

void TNumberEntry::ConvertUnits(int system) {
    system = std::clamp(system, 1, 3);
    if (system != units_) {
        try {
            long double v = Number() * ConversionFactor(units_, system, unitsString_);
            // The range belongs to the quantity, not the unit: the converted
            // value is shown as it is.
            Show(v);
        } catch (const EAssignError&) {
            // an unfinished entry stays as typed
        }
    }
    SetUnits(system);
}

std::string TNumberEntry::LabelText() const {
    if (unitsString_.empty()) return caption_;
    std::string units = kind_ == TKind::Edit ? EntryUnitsText(unitsString_, units_)
                                             : ComboUnitsText(unitsString_, units_);
    return caption_ + " (" + UnitNotation(units) + ")";
}

// A bound as the box shows it once clamped to it: its text need not read
// back exactly (the largest double has no exact 18-digit text), and a box
// clamped to its bound must then pass.
long double TNumberEntry::ShownBound(long double bound) const {
    try {
        return Evaluate(Format(bound));
    } catch (const EAssignError&) {
        return bound;
    }
}

namespace {

// A caption as a message names it: without its access-key marks.
std::string PlainCaption(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    const auto first = plain.find_first_not_of(' ');
    if (first == std::string::npos) return "Entry";
    return plain.substr(first, plain.find_last_not_of(' ') + 1 - first);
}

} // namespace

// Why `v` is refused, naming the field, its range and the value; none when
// it passes.  A refused entry keeps its text for correction.
std::optional<std::string> TNumberEntry::Refusal(long double v) {
    const std::string field = PlainCaption(caption_);
    const std::string found = ", found " + NumberText() + ".";
    const bool finite = std::isfinite(static_cast<double>(v));
    // A number beyond a double's range: the table's range where the field
    // has one, told with the number as typed.
    const double held = finite ? static_cast<double>(v)
                               : (v > 0 ? std::numeric_limits<double>::max()
                                        : std::numeric_limits<double>::lowest());
    std::optional<std::string> why;
    if (range_) why = checks::refusal(*range_, held, units_ == 1);
    if (!why && rule_ && finite) why = rule_(held);
    if (why) return field + " " + *why + (finite ? ", found " + checks::shownNumber(held) + "." : found);
    if (!finite) return field + " must be a number no larger than 1E308 in size" + found;
    if (v < min_ && v != ShownBound(min_)) return field + " must be at least " + Format(min_) + found;
    if (!(v <= max_) && v != ShownBound(max_)) return field + " must be at most " + Format(max_) + found;
    return std::nullopt;
}

bool TNumberEntry::Check(std::string& message) {
    passed_ = false;
    try {
        long double v = Number();
        if (integerOnly_ && std::trunc(v) != v) throw EIntError();
        if (const std::optional<std::string> why = Refusal(v)) {
            message = *why;
            return false;
        }
        if (kind_ == TKind::Edit) Show(v);
        passed_ = true;
        return true;
    } catch (const EAssignError& e) {
        message = integerOnly_ ? "Entry must be a valid integer." : e.what();
    } catch (const EIntError&) {
        message = "Entry must be an integer.";
    }
    return false;
}

} // namespace quvex
