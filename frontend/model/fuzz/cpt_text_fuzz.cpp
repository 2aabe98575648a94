// Fuzz target: the CPT data dialog's reader of field CPT text files, each
// way of reading, and the project's CPT companion file reader, on arbitrary
// bytes.  The first bytes choose the reading settings.
#include "CptCompanion.hpp"
#include "FuzzFile.hpp"
#include "SoilRules.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string& path = quvex::fuzz::WriteInput(bytes, size, ".txt");
    const auto byte = [&](std::size_t i) { return i < size ? bytes[i] : std::uint8_t{0}; };
    quvex::TCptRequest request;
    request.Path = path;
    request.HeaderLines = byte(0) % 4;
    request.DataLines = 2 + byte(1) % 64;
    request.Columns = 2 + byte(2) % 4;
    request.Ua = byte(3) % 2 ? 1000.0 : 1.0;
    request.UnitSystem = 1 + byte(4) % 2;
    request.Reading = static_cast<quvex::TCptReading>(byte(5) % 3);
    (void)quvex::ReadCptFile(request);

    quvex::TProject project;
    if (byte(4) % 2) project.SwitchUnits(2);
    (void)quvex::ReadCptCompanion(project, path);
    return 0;
}
