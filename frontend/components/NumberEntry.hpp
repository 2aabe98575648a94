// What the numeric entry boxes (TDataEdit, TDataCombo) have in common, free of
// any widget: the range and integer rules, the number formats, the label text
// and the exit check with its messages.  A box supplies its text; the entry
// keeps no copy of it.
#pragma once

#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <quvex/value_checks.hpp>

namespace quvex {

// Raised by the exit check; the box turns them into messages.
class EIntError : public std::exception {};

class TNumberEntry {
public:
    enum class TKind { Edit, Combo };
    static constexpr long double kLargest = std::numeric_limits<long double>::max();

    explicit TNumberEntry(TKind kind);
    virtual ~TNumberEntry() = default;

    // ---- the text, held by the widget
    virtual std::string EntryText() const = 0;
    virtual void SetEntryText(const std::string& text) = 0;
    // The label (if any) shows LabelText() and follows the box's enabled state.
    virtual void LabelChanged() {}
    // The text a number is read from (a combo maps a choice to its value).
    virtual std::string NumberText() { return EntryText(); }

    // ---- properties
    bool IntegerOnly() const { return integerOnly_; }
    void SetIntegerOnly(bool on);
    bool Hex() const { return hex_; }
    void SetHex(bool on);
    long double MinVal() const { return min_; }
    void SetMinVal(long double v);
    long double MaxVal() const { return max_; }
    void SetMaxVal(long double v);
    // The row of the value-range table the entry is checked by, as the
    // engine checks the value it becomes. A value outside it is refused with
    // the caption, the range and the value, and the typed text stays.
    void SetValueRange(checks::Field field) { range_ = field; }
    // A rule between this value and others, checked after the range in the
    // same way: it returns why the value is refused ("must be less than the
    // outside diameter 24"), or nothing.
    using TValueRule = std::function<std::optional<std::string>(double)>;
    void SetValueRule(TValueRule rule) { rule_ = std::move(rule); }
    // Reading evaluates the text (raises EAssignError on a bad text), except
    // that the text the box last formatted itself stands for the exact value
    // it was given: a value passed through a box unchanged keeps every digit.
    // Writing clamps to the range (not while loading) and formats.
    long double Number();
    void SetNumber(long double v);
    // Shows a stored value as it is (no clamping), keeping it exact.
    void ShowNumber(long double v);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const std::string& UnitsString() const { return unitsString_; }
    void SetUnitsString(const std::string& units);
    int Units() const { return units_; }
    void SetUnits(int system); // clamped to 1..3; changes the label only
    // Converts the number shown into unit system `system` and takes it on.
    void ConvertUnits(int system);

    // While a stored form is read, setters store values as they come.
    bool Loading() const { return loading_ > 0; }
    void BeginLoading() { ++loading_; }
    void EndLoading() {
        if (loading_ > 0) --loading_;
    }

    std::string Format(long double v) const;
    std::string LabelText() const;

    // An edit box shows the shortest text of at most 10 significant digits
    // that stands for the value ("4.572", "81.39644729", "15"); a combo 8.
    // The exit check.  Returns true when the text passed; otherwise `message`
    // holds what the user must be told (range errors have already pulled the
    // number back into range).  Errors other than entry errors pass on.
    bool Check(std::string& message);
    bool Passed() const { return passed_; }

private:
    long double ShownBound(long double bound) const;
    std::optional<std::string> Refusal(long double v);
    // Shows Format(v) and remembers that this text stands for v.
    void Show(long double v);
    std::string shownText_;
    long double shownValue_ = 0;
    bool shown_ = false;
    TKind kind_;
    bool integerOnly_ = false;
    bool hex_ = false;
    long double min_;
    long double max_;
    std::optional<checks::Field> range_;
    TValueRule rule_;
    std::string caption_;
    std::string unitsString_;
    int units_ = 1;
    int loading_ = 0;
    bool passed_ = false;
};

// Marks an entry box as loading for the lifetime of the guard.
class TLoadingGuard {
public:
    explicit TLoadingGuard(TNumberEntry& entry) : entry_(entry) { entry_.BeginLoading(); }
    ~TLoadingGuard() { entry_.EndLoading(); }
    TLoadingGuard(const TLoadingGuard&) = delete;
    TLoadingGuard& operator=(const TLoadingGuard&) = delete;

private:
    TNumberEntry& entry_;
};

} // namespace quvex
