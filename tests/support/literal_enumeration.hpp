#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The search as first specified, written out literally and slowly: try the
// candidates 1, 2, 3, ... in order, decode each into 25 switches, sum every
// target's wired switches and compare the parities in target order. Tests use
// it as the oracle that the fast search must agree with.
namespace oracle {

using TargetValues = std::array<int, 17>;  // elements 1..16 used
using Switches = std::array<int, 26>;      // elements 1..25 used
using Wiring = std::array<std::array<int, 26>, 17>;  // [target][switch], 1-based

// The built-in wiring as first published: per target, its switches.
extern const std::vector<std::vector<int>> switches_per_target;

// Builds y[p][q] from those lists.
Wiring wiring_from_rows();

// Sums of switches acting on each target, element 1..16.
std::array<int, 17> target_sums(const Wiring& y, const Switches& x);

Switches decode(std::uint32_t candidate);

// Whether candidate's parities equal z in target order, with plain equality.
bool candidate_matches(const Wiring& y, std::uint32_t candidate, const TargetValues& z);

// For every 16-bit parity pattern, the first candidate in [1, limit) that
// produces it, or 0 where none does below limit.
std::vector<std::uint32_t> first_candidates_by_enumeration(const Wiring& y, std::uint32_t limit);

}  // namespace oracle
