// Fuzz target: reading a plot data file of arbitrary bytes into the result
// graphs, in a project of either unit system.
#include "DataUnit.hpp"
#include "FuzzFile.hpp"
#include "ResultLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string& path = quvex::fuzz::WriteInput(bytes, size, ".qx6p");
    quvex::TProject project;
    if (size > 0 && (bytes[size - 1] & 1)) project.SwitchUnits(2);
    (void)quvex::LoadResults(project, path);
    return 0;
}
