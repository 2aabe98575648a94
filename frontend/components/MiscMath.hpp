// Arithmetic expressions typed into numeric entries: "12*3.5", "sqrt(2)/2",
// "pi*0.5^2", "$1F".  The evaluator rewrites text: every intermediate result
// is written back as text (18 significant digits) and read again.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include <quvex/project/text_out.hpp>

namespace quvex {

// An entry that cannot be evaluated.  The message is
// "Entry could not be evaluated:\r" followed by the reason.
class EAssignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An arithmetic fault while evaluating (division by zero, a logarithm or root
// of a negative number, overflow).  Raised instead of producing NaN or Inf.
class EMathError : public EAssignError {
public:
    using EAssignError::EAssignError;
};

// Entries longer than kMaxEntryLength characters, or nesting parentheses,
// functions or factorials deeper than kMaxNesting, are refused as an
// "invalid expression" before any work is done on them.
inline constexpr std::size_t kMaxEntryLength = 1000;
inline constexpr int kMaxNesting = 100;

long double Evaluate(const std::string& text);
long double EvaluateOperand(const std::string& text);
bool IsFunctionName(const std::string& text);


} // namespace quvex
