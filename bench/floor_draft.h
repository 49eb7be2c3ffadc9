// The floor of a computer draft: the simplest loop that does a draft's
// work.  For each pick it chooses the first position the owner still needs,
// takes one of the best three available players of it at random (a
// splitmix generator seeded per draft), marks him taken and adds the pick
// number to his sum.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "datafiles/master_file.h"
#include "vocabulary/positions.h"

namespace grx::bench {

class FloorDraft {
 public:
  // The players of `records` by position, best (last year's total) first.
  FloorDraft(const std::vector<PlayerRecord>& records, int owners, const std::array<int, 8>& requirement)
      : owners_(owners), requirement_(requirement), taken_(records.size() + 1, 0) {
    for (std::size_t i = 0; i < records.size(); ++i)
      byPosition_[static_cast<std::size_t>(records[i].currentPosition)].push_back(static_cast<int>(i + 1));
    for (auto& list : byPosition_)
      std::stable_sort(list.begin(), list.end(), [&records](int a, int b) {
        return records[static_cast<std::size_t>(a - 1)].lastYearTotal >
               records[static_cast<std::size_t>(b - 1)].lastYearTotal;
      });
    for (int p = 1; p <= kPositionCount; ++p) rounds_ += requirement_[static_cast<std::size_t>(p)];
  }

  int picks() const { return owners_ * rounds_; }

  // One switchback draft from `seed`; each pick's number added to its
  // player's sum (sums has one entry per player and one before them).
  void run(std::uint64_t seed, std::vector<std::uint64_t>& sums) {
    std::fill(taken_.begin(), taken_.end(), 0);
    std::array<std::array<int, 8>, 17> need{};
    for (int o = 1; o <= owners_; ++o) need[static_cast<std::size_t>(o)] = requirement_;
    std::uint64_t state = seed;
    int pick = 0;
    for (int round = 0; round < rounds_; ++round) {
      for (int turn = 0; turn < owners_; ++turn) {
        const int owner = round % 2 == 0 ? turn + 1 : owners_ - turn;
        auto& needs = need[static_cast<std::size_t>(owner)];
        int position = 1;
        while (needs[static_cast<std::size_t>(position)] == 0) ++position;
        std::array<int, 3> best{};
        int found = 0;
        for (int player : byPosition_[static_cast<std::size_t>(position)]) {
          if (taken_[static_cast<std::size_t>(player)]) continue;
          best[static_cast<std::size_t>(found++)] = player;
          if (found == 3) break;
        }
        const int chosen = best[static_cast<std::size_t>(Next(state) % static_cast<std::uint64_t>(found))];
        taken_[static_cast<std::size_t>(chosen)] = 1;
        --needs[static_cast<std::size_t>(position)];
        sums[static_cast<std::size_t>(chosen)] += static_cast<std::uint64_t>(++pick);
      }
    }
  }

 private:
  static std::uint64_t Next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  int owners_;
  std::array<int, 8> requirement_;
  int rounds_ = 0;
  std::array<std::vector<int>, 8> byPosition_{};
  std::vector<char> taken_;
};

}  // namespace grx::bench
