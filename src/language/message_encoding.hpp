#pragma once

namespace toggle_solver {

// How Korean text is written. Numbers, grids and English text are ASCII, the
// same in both.
enum class MessageEncoding {
    cp949,  // Korean Windows code page (also EUC-KR terminals)
    utf8,
};

}  // namespace toggle_solver
