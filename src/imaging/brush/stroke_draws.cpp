#include "imaging/brush/stroke_draws.h"

#include <cstdlib>
#include <immintrin.h>

namespace mq {

bool StrokeDraws::qualifies(int x, int y) const {
    return std::abs(*src_.at(0, x, y) - *dst_.at(0, x, y)) >= pickTolerance_;
}

bool StrokeDraws::findPoint(RandomGenerator& random, int& x, int& y, std::vector<StrokePoint>* drawn) const {
    for (int draw = 0; draw < kPointSearchDraws; ++draw) {
        x = random.next(src_.width());
        y = random.next(src_.height());
        if (drawn) drawn->push_back({x, y});
        if (qualifies(x, y)) return true;
    }
    return false;
}

bool StrokeDraws::anyQualifies() const {
    for (int y = 0; y < src_.height(); ++y)
        for (int x = 0; x < src_.width(); ++x)
            if (qualifies(x, y)) return true;
    return false;
}

void StrokeDraws::fetch(int x, int y) const {
    _mm_prefetch(reinterpret_cast<const char*>(src_.at(0, x, y)), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(dst_.at(0, x, y)), _MM_HINT_T0);
}

}  // namespace mq
