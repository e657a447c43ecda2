#include "language/locale_language.hpp"

#include "language/locale_variables.hpp"

namespace toggle_solver {

Language language_for_locale(std::string_view lc_all, std::string_view lc_messages,
                             std::string_view lang) {
    const std::string_view locale = effective_locale(lc_all, lc_messages, lang);
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "ko" ? Language::korean : Language::english;
}

}  // namespace toggle_solver
