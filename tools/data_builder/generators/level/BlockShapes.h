#pragma once

#include <array>
#include <string>

namespace Tools {

struct BlockKind;

// The model of a block kind: a box standing on z = 0 around the z axis, so
// that a block placed at (x, y, z) covers x + min .. x + max and rests on z.
// Its fragments cut the box into a grid of pieces, counts along x, y and z;
// their product is the kind's "fragment_count".
struct BlockShape {
    std::array<float, 3> min{};
    std::array<float, 3> max{};
    std::array<int, 3> pieces{1, 1, 1};

    int PieceCount() const { return pieces[0] * pieces[1] * pieces[2]; }
    float Height() const { return max[2] - min[2]; }
};

// The shape of the kind: a shipped kind's own, found by its name; any other
// kind takes the shape of its type, as the game makes a ball keeper of
// type "ball_keeper" and a brick of every other type: a ball keeper's cage,
// or a brick's box cut as a shipped brick with its fragment_count is cut
// (the simple brick's cut when none is).
const BlockShape& BlockShapeOf(const BlockKind& kind);

} // namespace Tools
