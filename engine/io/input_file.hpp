// Reading the analysis input file (.qx6d) and its CPT companion file (.cpt).
#pragma once

#include "input_data.hpp"
#include "quvex/format_limits.hpp"
#include "quvex/record_reader.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace quvex::io {

// The most the files hold: counts beyond these are refused before any memory
// is spent on them, and so are files larger than 64 MB.
inline constexpr std::size_t kMaxSoilPoints = format::kMaxSoilPoints;
inline constexpr std::size_t kMaxExtraTzDepths = format::kMaxExtraTzDepths;
inline constexpr std::size_t kMaxAreaRows = format::kMaxAreaRows;
inline constexpr std::size_t kMaxCptPoints = format::kMaxCptPoints;
inline constexpr std::size_t kMaxInputFileBytes = format::kMaxFileBytes;

// Reads the data file text into `data`, applying the conversions made while
// reading. Throws InputError on a short, malformed or refused file.
void readDataFile(std::string_view text, const std::string& fileName, InputData& data);

// Reads the CPT companion file text into `data.cpt`. Throws InputError.
void readCptFile(std::string_view text, const std::string& fileName, InputData& data);

// Whole file into a string; throws InputError when it cannot be read or is
// larger than kMaxInputFileBytes (checked before and while reading, so a
// device or pipe without end is refused too).
std::string readWholeFile(const std::string& path, std::string_view role);

} // namespace quvex::io
