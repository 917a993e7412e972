// Division of many non-negative numbers by one small divisor, as one
// multiplication and one shift: the per-pixel loops divide by a weight fixed
// for the whole run, and a hardware division costs several times more.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace mq {

class ExactDivider {
public:
    // Exact for every dividend n with n * divisor < 2^32.
    explicit ExactDivider(std::uint32_t divisor)
        : multiplier_(((std::uint64_t{1} << 32) + divisor - 1) / CheckedDivisor(divisor)) {}

    // n div divisor, for 0 <= n and n * divisor < 2^32.
    std::uint32_t operator()(std::uint32_t n) const {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * multiplier_) >> 32);
    }

private:
    static std::uint32_t CheckedDivisor(std::uint32_t divisor) {
        if (divisor == 0) throw std::invalid_argument("division by zero");
        return divisor;
    }
    // ceil(2^32 / divisor): the excess multiplier * divisor - 2^32 is below
    // the divisor, so the error it adds to n / divisor stays below 1 / divisor.
    std::uint64_t multiplier_;
};

}  // namespace mq
