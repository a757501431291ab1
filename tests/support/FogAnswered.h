#pragma once
// A battle layer whose fog of war the test sets, side by side.

#include <cstdint>

namespace test_support {

template <class Layer>
class FogAnswered : public Layer {
public:
    bool fog[2] = {false, false};
    bool IsHiddenByFog(std::int32_t side) const override {
        return (side == 0 || side == 1) && fog[side];
    }
};

} // namespace test_support
