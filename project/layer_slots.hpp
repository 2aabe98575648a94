// Which place of a layer's values fills each slot of a soil point's records in
// the data file, for its reader and its writer (-1: the placeholder 0.0).
// Record A slots 3-6 (Ko, unit weight, friction angle, Nq), record B slots 3-9
// (Su, Sr or N, YSR, PI, qc, f, q).
#pragma once

namespace quvex::project::detail {

struct SlotMap {
    int a[4];
    int b[7];
};
inline constexpr int kUserSkin = 6, kUserEnd = 7;
inline constexpr SlotMap kSlots[4] = {
    {},
    {{3, 0, 1, 4}, {-1, 2, -1, -1, 5, kUserSkin, kUserEnd}}, // sand
    {{-1, 0, -1, -1}, {1, 2, 4, 3, 5, kUserSkin, kUserEnd}}, // clay
    {{3, 0, 1, -1}, {4, 2, -1, -1, -1, kUserSkin, kUserEnd}}, // silt
};

} // namespace quvex::project::detail
