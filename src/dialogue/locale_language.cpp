#include "dialogue/locale_language.hpp"

namespace toggle_solver {

Language language_for_locale(std::string_view lc_all, std::string_view lc_messages,
                             std::string_view lang) {
    std::string_view locale = lang;
    if (!lc_all.empty()) {
        locale = lc_all;
    } else if (!lc_messages.empty()) {
        locale = lc_messages;
    }
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "ko" ? Language::korean : Language::english;
}

}  // namespace toggle_solver
