// Page setup of printed plots: the dialog options with their exclusive pairs,
// the margins and their minimums, the paper size of the last accepted dialog.
// The rules live here; the dialog itself is shown by the plot widgets.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace quvex {

enum class TPageSetupFlag : int {
    poDefaultMinMargins,
    poDisableMargins,
    poMargins,
    poMinMargins,
    poDisableOrientation,
    poDisablePaper,
    poDisablePrinter,
    poHundredthsOfMillimeters,
    poThousandthsOfInches,
};

// A set of TPageSetupFlag, one bit per flag in declaration order.
class TPageSetupFlags {
public:
    TPageSetupFlags() = default;
    TPageSetupFlags(std::initializer_list<TPageSetupFlag> flags) {
        for (TPageSetupFlag f : flags) Include(f);
    }
    bool Has(TPageSetupFlag f) const { return (bits_ & Bit(f)) != 0; }
    void Include(TPageSetupFlag f) { bits_ |= Bit(f); }
    void Exclude(TPageSetupFlag f) { bits_ &= ~Bit(f); }
    bool operator==(const TPageSetupFlags&) const = default;

private:
    static std::uint32_t Bit(TPageSetupFlag f) { return 1u << static_cast<int>(f); }
    std::uint32_t bits_ = 0;
};

// The operating-system page-setup flag of one option.
std::uint32_t PageSetupSystemFlag(TPageSetupFlag f);

class TPageSetupOptions {
public:
    TPageSetupOptions();

    const TPageSetupFlags& Options() const { return options_; }
    // Newly set options push out their partner (default/explicit minimum
    // margins, inches/millimetres); the system flags are recomputed.
    void SetOptions(const TPageSetupFlags& options);
    std::uint32_t SystemFlags() const { return systemFlags_; }

    int MarginLeft() const { return margin_[0]; }
    int MarginTop() const { return margin_[1]; }
    int MarginRight() const { return margin_[2]; }
    int MarginBottom() const { return margin_[3]; }
    // A margin is never stored below its minimum.
    void SetMarginLeft(int v) { SetMargin(0, v); }
    void SetMarginTop(int v) { SetMargin(1, v); }
    void SetMarginRight(int v) { SetMargin(2, v); }
    void SetMarginBottom(int v) { SetMargin(3, v); }

    int MinMarginLeft() const { return min_[0]; }
    int MinMarginTop() const { return min_[1]; }
    int MinMarginRight() const { return min_[2]; }
    int MinMarginBottom() const { return min_[3]; }
    // A minimum is never stored above its margin.
    void SetMinMarginLeft(int v) { SetMin(0, v); }
    void SetMinMarginTop(int v) { SetMin(1, v); }
    void SetMinMarginRight(int v) { SetMin(2, v); }
    void SetMinMarginBottom(int v) { SetMin(3, v); }

    int PaperWidth() const { return paperWidth_; }
    int PaperLength() const { return paperLength_; }

    // Thousandths of an inch per margin unit: 1 with poThousandthsOfInches,
    // else the margins are hundredths of a millimetre.
    double ThousandthsPerUnit() const;

protected:
    // What an accepted dialog returns: the paper size and the margins (through the setters).
    void Accept(int paperWidth, int paperLength, int left, int top, int right, int bottom);

private:
    void SetMargin(int i, int v);
    void SetMin(int i, int v);

    TPageSetupFlags options_;
    std::uint32_t systemFlags_ = 0;
    int margin_[4] = {0, 0, 0, 0};
    int min_[4] = {0, 0, 0, 0};
    int paperWidth_ = 0, paperLength_ = 0;
};

} // namespace quvex
