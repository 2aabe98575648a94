#include "PageSet.hpp"

#include <algorithm>

namespace quvex {

std::uint32_t PageSetupSystemFlag(TPageSetupFlag f) {
    switch (f) {
    case TPageSetupFlag::poDefaultMinMargins: return 0x0;
    case TPageSetupFlag::poDisableMargins: return 0x10;
    case TPageSetupFlag::poMargins: return 0x2;
    case TPageSetupFlag::poMinMargins: return 0x1;
    case TPageSetupFlag::poDisableOrientation: return 0x100;
    case TPageSetupFlag::poDisablePaper: return 0x200;
    case TPageSetupFlag::poDisablePrinter: return 0x20;
    case TPageSetupFlag::poHundredthsOfMillimeters: return 0x8;
    case TPageSetupFlag::poThousandthsOfInches: return 0x4;
    }
    return 0;
}

TPageSetupOptions::TPageSetupOptions() {
    SetOptions({TPageSetupFlag::poDefaultMinMargins, TPageSetupFlag::poHundredthsOfMillimeters});
}

void TPageSetupOptions::SetOptions(const TPageSetupFlags& options) {
    using F = TPageSetupFlag;
    TPageSetupFlags next = options;
    const auto newly = [&](F f) { return options.Has(f) && !options_.Has(f); };
    // Each pair is exclusive; the option newly set wins, the first of the
    // pair when both are new.
    const std::pair<F, F> pairs[] = {{F::poDefaultMinMargins, F::poMinMargins},
                                     {F::poHundredthsOfMillimeters, F::poThousandthsOfInches}};
    for (const auto& [a, b] : pairs) {
        if (newly(a)) next.Exclude(b);
        else if (newly(b)) next.Exclude(a);
    }
    options_ = next;
    systemFlags_ = 0;
    for (int i = 0; i <= static_cast<int>(F::poThousandthsOfInches); ++i)
        if (options_.Has(static_cast<F>(i))) systemFlags_ |= PageSetupSystemFlag(static_cast<F>(i));
}

double TPageSetupOptions::ThousandthsPerUnit() const {
    return options_.Has(TPageSetupFlag::poThousandthsOfInches) ? 1.0 : 1000.0 / 2540.0;
}

void TPageSetupOptions::SetMargin(int i, int v) {
    margin_[i] = std::max(v, min_[i]);
}

void TPageSetupOptions::SetMin(int i, int v) {
    min_[i] = std::min(v, margin_[i]);
}

void TPageSetupOptions::Accept(int paperWidth, int paperLength, int left, int top, int right,
                               int bottom) {
    paperWidth_ = paperWidth;
    paperLength_ = paperLength;
    SetMarginLeft(left);
    SetMarginTop(top);
    SetMarginRight(right);
    SetMarginBottom(bottom);
}

} // namespace quvex
