/*
 * Checks the comparator networks behind window ranking and the vector ranker that runs them. Each
 * comparator moves the smaller value to its lo wire. SortingNetwork(n) sorts n wires ascending,
 * and OddEvenMerge joins two sorted wire lists and returns the merged order. MakeWindowNetwork
 * picks one rank from an n by n window whose columns arrive sorted. The network tests rely on the
 * zero-one principle and run 64 zero-one inputs at once, one per bit of each wire. WindowRanker is
 * checked byte by byte against nth_element on random rows at every usable vector width.
 */
#include "imaging/ops/rank_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "imaging/ops/window_rank.h"

namespace mq::rank {
namespace {

// Runs a network on 64 inputs of zeros and ones at once, one input per bit:
// the smaller of two bits is their AND, the larger their OR.
void RunOnBits(const std::vector<Comparator>& net, std::vector<std::uint64_t>& wires) {
    for (const Comparator c : net) {
        const std::uint64_t a = wires[c.lo], b = wires[c.hi];
        wires[c.lo] = a & b;
        wires[c.hi] = a | b;
    }
}

// A network that gets every input of zeros and ones right gets every input
// right, so these tests cover all inputs.
TEST(SortingNetwork, SortsEveryInputOfZerosAndOnes) {
    // Every one of the 2^n zero-one inputs up to n = 11, at most 2048, is tried. A sorted result
    // has its ones on the top wires; for example, n = 3 and input 0b101 end as 0, 1, 1.
    for (int n = 1; n <= 11; ++n) {
        const auto net = SortingNetwork(n);
        for (std::uint32_t input = 0; input < (1u << n); ++input) {
            std::vector<std::uint64_t> wires(n);
            for (int i = 0; i < n; ++i) wires[i] = (input >> i) & 1;
            RunOnBits(net, wires);
            const int ones = __builtin_popcount(input);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(wires[i], i >= n - ones ? 1u : 0u) << n << " " << input;
        }
    }
}

TEST(OddEvenMerge, MergesEverySortedPairOfZerosAndOnes) {
    for (int m = 0; m <= 24; ++m)
        for (int n = 0; n <= 24; ++n) {
            // a holds wires 0 to m-1 and b the following n wires; empty sides are included.
            std::vector<int> a, b;
            for (int i = 0; i < m; ++i) a.push_back(i);
            for (int i = 0; i < n; ++i) b.push_back(m + i);
            std::vector<Comparator> net;
            const std::vector<int> order = OddEvenMerge(a, b, net);
            ASSERT_EQ(int(order.size()), m + n);
            // Each side is sorted with its ones on its highest wires, and every count of ones on
            // each side is tried.
            for (int onesA = 0; onesA <= m; ++onesA)
                for (int onesB = 0; onesB <= n; ++onesB) {
                    std::vector<std::uint64_t> wires(m + n);
                    for (int i = 0; i < m; ++i) wires[i] = i >= m - onesA;
                    for (int i = 0; i < n; ++i) wires[m + i] = i >= n - onesB;
                    RunOnBits(net, wires);
                    const int ones = onesA + onesB;
                    // Read in the returned order, the wires must give all the zeros first, then
                    // all the ones.
                    for (int k = 0; k < m + n; ++k)
                        ASSERT_EQ(wires[order[k]], k >= m + n - ones ? 1u : 0u) << m << " " << n;
                }
        }
}

// Every window of zeros and ones with sorted columns is given by the number
// of ones in each column; 64 of them run at a time.
TEST(WindowNetwork, PicksEveryRankOfEveryWindowOfZerosAndOnes) {
    for (int n = 2; n <= 5; ++n) {
        int inputs = 1;
        // Each column is described by its count of ones, 0 to n, so there are (n+1)^n windows: 64
        // for n = 3 and 7776 for n = 5.
        for (int c = 0; c < n; ++c) inputs *= n + 1;
        for (int rank = 0; rank < n * n; ++rank) {
            const WindowNetwork net = MakeWindowNetwork(n, rank);
            for (int first = 0; first < inputs; first += 64) {
                std::vector<std::uint64_t> wires(n * n, 0);
                std::vector<int> zeros(64, 0);
                for (int bit = 0; bit < 64 && first + bit < inputs; ++bit) {
                    int code = first + bit;
                    for (int c = 0; c < n; ++c, code /= n + 1) {
                        const int ones = code % (n + 1);
                        // Wire c*n + j is place j of column c; setting only the top places keeps
                        // each column sorted.
                        for (int j = n - ones; j < n; ++j)
                            wires[c * n + j] |= std::uint64_t{1} << bit;
                        // The rank-th smallest value, counting from 0, is 1 exactly when rank
                        // reaches the count of zeros. With 4 zeros, ranks 0 to 3 read 0 and rank 4
                        // reads 1.
                        zeros[bit] += n - ones;
                    }
                }
                RunOnBits(net.merges, wires);
                for (int bit = 0; bit < 64 && first + bit < inputs; ++bit)
                    ASSERT_EQ((wires[net.output] >> bit) & 1, rank >= zeros[bit] ? 1u : 0u)
                        << "n " << n << " rank " << rank;
            }
        }
    }
}

struct RankerCase {
    int n, rank;
};

// For odd sizes the median rank (n*n-1)/2 is listed with the rank below it; for example, 3 by 3
// has ranks 4 and 3.
const RankerCase kRankerCases[] = {{2, 0},  {3, 3},  {3, 4},   {4, 6},   {5, 11},
                                   {5, 12}, {6, 16}, {7, 23},  {7, 24},  {8, 30},
                                   {9, 39}, {9, 40}, {10, 48}, {11, 59}, {11, 60}};

class Ranker : public testing::TestWithParam<RankerCase> {};

TEST_P(Ranker, PicksTheRankOfEveryWindowItDoes) {
    const auto [n, rank] = GetParam();
    ASSERT_TRUE(WindowRanker::Supports(n, rank));
    std::mt19937 gen(unsigned(n * 100 + rank));
    for (VectorWidth width : UsableVectorWidths()) {
        for (int count : {15, 16, 17, 31, 32, 47, 63, 64, 65, 100, 130}) {
            // Window i reads column c at byte i + 3c, so each row needs 3(n-1) bytes beyond the
            // count.
            const int bytes = count + 3 * (n - 1);
            std::vector<std::vector<std::uint8_t>> rows(n, std::vector<std::uint8_t>(bytes));
            // Few distinct values make ties, many make spread.
            std::uniform_int_distribution<int> value(0, count % 2 ? 3 : 255);
            for (auto& row : rows)
                for (auto& v : row) v = std::uint8_t(value(gen));
            std::vector<const std::uint8_t*> pointers;
            for (const auto& row : rows) pointers.push_back(row.data());
            WindowRanker ranker(n, rank, count, width);
            std::vector<std::uint8_t> out(count, 0);
            const int done = ranker.run(pointers.data(), out.data(), count);
            // Counts under 16 are refused with 0 done; from 16 on, every output is made, odd
            // counts included.
            EXPECT_EQ(done, count < 16 ? 0 : count);
            for (int i = 0; i < done; ++i) {
                std::vector<std::uint8_t> window;
                for (int c = 0; c < n; ++c)
                    for (int j = 0; j < n; ++j) window.push_back(rows[j][i + 3 * c]);
                std::nth_element(window.begin(), window.begin() + rank, window.end());
                ASSERT_EQ(out[i], window[rank])
                    << "width " << int(width) << " count " << count << " window " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Ranker, testing::ValuesIn(kRankerCases), [](const auto& info) {
    return std::to_string(info.param.n) + "x" + std::to_string(info.param.n) + "_rank" +
           std::to_string(info.param.rank);
});

TEST(Ranker, KnowsOnlyTheWindowsItWasBuiltFor) {
    EXPECT_FALSE(WindowRanker::Supports(5, 3));
    EXPECT_FALSE(WindowRanker::Supports(13, 84));
    // Building a ranker for a window it lacks, here 4 by 4 at rank 8, throws instead of answering.
    EXPECT_THROW(WindowRanker(4, 8, 10), std::invalid_argument);
}

}  // namespace
}  // namespace mq::rank
