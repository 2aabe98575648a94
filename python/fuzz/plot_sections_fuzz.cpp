// libFuzzer target: the reader of a run's plot data text takes any bytes
// without crashing, refusing with std::runtime_error or returning its curves.
#include "plot_sections.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        quvex::python::readPlotSections(text);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
