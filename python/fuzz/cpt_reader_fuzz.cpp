// libFuzzer target: the CPT companion file reader takes any bytes without
// crashing, refusing with BadValue or returning finite points within the limit.
#include "cpt_file.hpp"
#include "errors.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int units : {1, 2}) {
        try {
            const auto points = quvex::python::readCptText(text, "fuzz.cpt", units);
            if (points.size() > static_cast<std::size_t>(quvex::python::kMaxCptPoints))
                std::abort();
            for (const auto& p : points)
                if (!std::isfinite(p.depth) || !std::isfinite(p.qc)) std::abort();
        } catch (const quvex::python::BadValue&) {
        }
    }
    return 0;
}
