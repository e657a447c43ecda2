#include "language/locale_encoding.hpp"

#include <string>

#include "language/locale_variables.hpp"

namespace toggle_solver {

namespace {

// "ko_KR.EUC-KR@mod" -> "euckr": lower case, without '-' and '_'.
std::string normalized_codeset(std::string_view locale) {
    const auto dot = locale.find('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    std::string_view codeset = locale.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));

    std::string normalized;
    for (const char c : codeset) {
        if (c == '-' || c == '_') {
            continue;
        }
        normalized.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return normalized;
}

}  // namespace

MessageEncoding encoding_for_locale(std::string_view lc_all, std::string_view lc_ctype,
                                    std::string_view lang) {
    const std::string codeset = normalized_codeset(effective_locale(lc_all, lc_ctype, lang));
    if (codeset == "euckr" || codeset == "cp949" || codeset == "uhc") {
        return MessageEncoding::cp949;
    }
    return MessageEncoding::utf8;
}

}  // namespace toggle_solver
