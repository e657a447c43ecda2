#pragma once

namespace toggle_solver {

// The language of everything the program says besides the dialogue itself
// (diagnostics, usage text). The two dialogue messages are Korean in every
// language.
enum class Language {
    english,
    korean,
};

}  // namespace toggle_solver
