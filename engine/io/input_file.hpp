// Reading the analysis input file (.qx6d) and its CPT companion file (.cpt).
#pragma once

#include "input_data.hpp"
#include "record_reader.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace quvex::io {

// The most the files hold: counts beyond these are refused before any memory
// is spent on them, and so are files larger than 64 MB.
inline constexpr std::size_t kMaxSoilPoints = 80;
inline constexpr std::size_t kMaxExtraTzDepths = 100;
inline constexpr std::size_t kMaxAreaRows = 100;
// Field soundings read every 1 to 2 cm: 100,000 points cover 1 km at 1 cm.
inline constexpr std::size_t kMaxCptPoints = 100000;
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{64} << 20;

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
