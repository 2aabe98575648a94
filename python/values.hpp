// The checks and conversions of values set from Python: numbers refused with
// the field's name and the reason, choices by name or code.
#pragma once

#include "project_model.hpp"

#include <quvex/value_checks.hpp>

#include <pybind11/pybind11.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

namespace quvex::python {

namespace py = pybind11;


[[noreturn]] inline void refuse(const std::string& field, const std::string& why) {
    throw BadValue(field + ": " + why);
}

inline std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

inline std::string number(double v) {
    std::string s = py::str(py::float_(v));
    return s;
}

// ---- value rules --------------------------------------------------------------

// How a value is checked: by its row of the value-range table that the engine
// and the desktop program use too, or by a rule of the module's own for the
// values the table does not hold.
// A rule of the module's own may still name the table's row for the value's
// unit.
struct Rule {
    enum Kind { Any, NonNegative, Positive, Fraction, Range };
    constexpr Rule(Kind k) : kind(k) {}
    constexpr Rule(checks::Field f) : kind(Range), field(f), unitKnown(true) {}
    constexpr Rule(Kind k, checks::Field unitOf) : kind(k), field(unitOf), unitKnown(true) {}
    Kind kind;
    checks::Field field{};
    bool unitKnown = false;
};

// The unit of a value under `rule` in the file's units ("ft", "psf", "in2";
// empty for a number without unit), from the value-range table.
inline std::string unitOf(const Rule& rule, bool english) {
    if (!rule.unitKnown) return {};
    const checks::ValueRange& r = checks::rangeOf(rule.field);
    return std::string(english ? r.unitEnglish : r.unitSi);
}

// A docstring with the value's unit in both systems added.
inline std::string withUnits(const std::string& doc, const Rule& rule) {
    if (!rule.unitKnown) return doc;
    const std::string en = unitOf(rule, true), si = unitOf(rule, false);
    if (en.empty()) return doc + " (no unit)";
    return doc + "; " + (en == si ? en : en + " (English) or " + si + " (SI)");
}

inline double checked(double v, Rule rule, const std::string& field, bool english = true) {
    if (!std::isfinite(v)) refuse(field, "must be a finite number, got " + number(v));
    switch (rule.kind) {
    case Rule::NonNegative:
        if (v < 0) refuse(field, "must not be negative, got " + number(v));
        break;
    case Rule::Positive:
        if (v <= 0) refuse(field, "must be greater than 0, got " + number(v));
        break;
    case Rule::Fraction:
        if (v <= 0 || v > 1)
            refuse(field, "must be greater than 0 and at most 1, got " + number(v));
        break;
    case Rule::Range:
        if (const auto why = checks::refusal(rule.field, v, english))
            refuse(field, *why + ", got " + number(v));
        break;
    case Rule::Any:
        break;
    }
    return v;
}

inline bool english(const Project& p) {
    return p.data.UnitSystem == 1;
}

// A Python number (not a bool, not text) as a double.
inline double toDouble(const py::handle& h, const std::string& field) {
    if (py::isinstance<py::bool_>(h) ||
        !(py::isinstance<py::float_>(h) || py::isinstance<py::int_>(h) ||
          py::hasattr(h, "__float__")))
        refuse(field, "must be a number, got " + std::string(py::str(py::repr(h))));
    return h.cast<double>();
}

inline int toInt(const py::handle& h, int low, int high, const std::string& field) {
    const double v = toDouble(h, field);
    if (v != std::floor(v) || v < low || v > high)
        refuse(field, "must be a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", got " + number(v));
    return static_cast<int>(v);
}

// A choice among names, given by name (any case) or by its code.
struct Choice {
    const char* name;
    int code;
};

inline int chosen(const py::handle& h, std::initializer_list<Choice> choices,
                  const std::string& field) {
    std::string names;
    for (const Choice& c : choices) {
        if (py::isinstance<py::str>(h) && lower(h.cast<std::string>()) == lower(c.name))
            return c.code;
        if (!py::isinstance<py::str>(h) && !py::isinstance<py::bool_>(h) &&
            py::isinstance<py::int_>(h) && h.cast<int>() == c.code)
            return c.code;
        names += std::string(names.empty() ? "" : ", ") + "\"" + c.name + "\"";
    }
    refuse(field, "must be one of " + names + ", got " + std::string(py::str(py::repr(h))));
}

inline const char* nameOf(int code, std::initializer_list<Choice> choices) {
    for (const Choice& c : choices)
        if (c.code == code) return c.name;
    return "";
}

} // namespace quvex::python
