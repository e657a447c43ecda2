#pragma once

#include <cstddef>
#include <cstdint>

namespace toggle_solver::row_addition {

// How wide the vector steps may be. The widest is chosen where the
// processor runs it (x86's AVX2, asked at run time); all give the same bytes.
enum class Lanes { widest, sixteen_bytes };

// out[i] = (out[i] + k * in[i]) mod m for i below count, for m from 3 to
// 255 and entries and k below m: the common step of an elimination over Z/M.
void add_multiple(std::uint8_t* out, const std::uint8_t* in, std::size_t count, unsigned k, unsigned m,
                  Lanes lanes = Lanes::widest);

}  // namespace toggle_solver::row_addition
