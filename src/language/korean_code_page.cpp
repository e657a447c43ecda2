#include "language/korean_code_page.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace toggle_solver {

namespace {

constexpr char32_t first_syllable = 0xAC00;  // 가
constexpr int syllable_count = 11172;        // up to 힣, U+D7A3

// Bit i set: syllable U+AC00 + i is one of the 2,350 of KS X 1001, which
// CP949 places, in Unicode order, at B0A1 to C8FE (94 to a lead byte). The
// other 8,822 follow, also in Unicode order, in the extension CP949 adds
// around them.
constexpr std::array<std::uint64_t, (syllable_count + 63) / 64> ks_x_1001_syllables = {
    0x1303b0113eff0793, 0x0593000011102801, 0x3b019703b0111e7b,
    0x306b959300a01112, 0x113032011102b051, 0xb879300a011102b0,
    0x0080001030011306, 0x93000011100b0113, 0x0593000000102b03,
    0x3b011323b051746b, 0x7000000000001030, 0x111029001303b011,
    0xb015300000012180, 0x020000303001030e, 0x1300000010230111,
    0x0113030010106b81, 0x0000010030111013, 0x3000000022b85530,
    0x113afb079702b011, 0x00000021011303b0, 0x03b011383b0d1b00,
    0x1300000111330113, 0x00000100111c2b05, 0x2a011300b0111000,
    0x1010000102b01930, 0x1030030111000000, 0x0011146b07130230,
    0x8fb8f9742b051300, 0x00000000103b0113, 0x01134ab0d9700000,
    0x000011030011103b, 0x100001112ab15930, 0x00100b0111010000,
    0x0000102b01130000, 0x02a0111020000101, 0x0102b05930210111,
    0x011307b019300000, 0x00000003b011383b, 0x383b0d1300000000,
    0x000010000103b011, 0x0010102001130000, 0x0000011000000100,
    0x0002181130000000, 0x0111000000100000, 0x0b01930000000023,
    0x302b011100301110, 0x01303b0113c7b011, 0xb011300000000280,
    0x03b011302b011383, 0x1102b011300a0011, 0x0111010000002000,
    0x2b011302a011102b, 0x3000000101000010, 0x11302b0113029011,
    0xb0113000000066b0, 0x07b0113a6b07d302, 0x1300000000200103,
    0x011303b011386b05, 0x2b051b00000010b8, 0x1000000003000110,
    0x79700a011102a011, 0x0000100a0111a2b0, 0x0090111000011100,
    0x9300000000090111, 0x011322b0f9f2bb05, 0x000000002001323b,
    0x303b019306b05930, 0x117000001123a011, 0x00001010001102b0,
    0x0000011003011301, 0x01010010162b0793, 0x0111020011300000,
    0x00000000b0113029, 0x383b05130eb05130, 0x000001000303b011,
    0x0000103901930000, 0x000000003b000302, 0x0000000000230113,
    0x0001000000100000, 0x0000000290113020, 0x1000000000000000,
    0x0000030111020000, 0xb079b02b01130000, 0x02b011303b011323,
    0x1343b0d9f0210111, 0x011103b011303b01, 0x20011322b0517020,
    0x300b011101901110, 0x0016ab019302b011, 0xb011302101130100,
    0x02b0313029010302, 0x1b42b81930000000, 0x0000033011383301,
    0x3305130000000020, 0x0000000000001110, 0x0130230593000001,
    0x3011101000010100, 0x0230113000000100, 0x1100000010100001,
    0x8513020000000000, 0x2b01130010111003, 0x303b011363b87730,
    0x7b30020111a2b091, 0xf0d1702b011357f0, 0x0ab971301b0111e3,
    0x13029001303b0113, 0x071302b011302b01, 0x230113033011302b,
    0x30ab011302b01130, 0x7130090111feb411, 0xb011307b05d347b8,
    0x0000111021015303, 0x1102b011306b0513, 0x0513000000103301,
    0x30000102a01038eb, 0x3020001302b01110, 0x001010000102b071,
    0x1011100b01130000, 0x000000002b011300, 0x1303b095366b0593,
    0x0000020001103b01, 0x20000103b0113000, 0x3000000001000010,
    0x00101001030ab011, 0x0000000301110100, 0x0300001023011302,
    0x0100000010000000, 0x0000029000100000, 0x7b01538630113000,
    0x0021015103b01130, 0x11303b0113000000, 0x00011010001102b0,
    0x020011102b011302, 0x0102b01110000000, 0x000102b011300100,
    0x2b01110000011010, 0x002b011302101110, 0x11302b0393000000,
    0x0000303b011302b0, 0x03b0193000000002, 0x0103b011102b0113,
    0x011302b011300000, 0x0001010200001021, 0x102b011300000010,
    0x1130200001020011, 0x30113001011102b0, 0x02b0113000000002,
    0x0103b011303b0313, 0x0513000000002000, 0x10001102b011303b,
    0x142b011300000110, 0x0110000001000001, 0xb011300000010280,
    0x0000001010000102, 0x9302101110230113, 0x0113003011100b05,
    0x3b011323b051702b, 0x3000000000000030, 0x11102b011303b011,
    0xb011300a01010330, 0x0000000020000102, 0x9300a01110000011,
    0x0000020000102b05, 0x2901110090111000, 0x3000000000b01110,
    0x11302b211302b011, 0x00000020000103b0, 0x02b011302b051300,
    0x13002011103b0113, 0x0013028011322b21, 0x0a011102a0113028,
    0x3021011102921130, 0x11302b0113020011, 0x3011122b03d30290,
    0x000000002b011302
};

// How many syllables of KS X 1001 come before each 64-bit word.
constexpr std::array<std::uint16_t, ks_x_1001_syllables.size()> ks_before_word = [] {
    std::array<std::uint16_t, ks_x_1001_syllables.size()> before{};
    int count = 0;
    for (std::size_t word = 0; word < before.size(); ++word) {
        before[word] = static_cast<std::uint16_t>(count);
        count += std::popcount(ks_x_1001_syllables[word]);
    }
    return before;
}();

void append_syllable(std::string& out, int index) {
    const auto word = static_cast<std::size_t>(index / 64);
    const auto bit = static_cast<unsigned>(index % 64);
    const std::uint64_t below = ks_x_1001_syllables[word] & ((std::uint64_t{1} << bit) - 1);
    const int ks_rank = ks_before_word[word] + std::popcount(below);
    int lead = 0;
    int trail = 0;
    if ((ks_x_1001_syllables[word] >> bit) & 1U) {
        lead = 0xB0 + ks_rank / 94;
        trail = 0xA1 + ks_rank % 94;
    } else {
        // The extension: lead bytes 81 to A0 take 178 trail bytes each
        // (41-5A, 61-7A, 81-FE), lead bytes A1 to C6 take 84 (41-5A, 61-7A, 81-A0).
        int rank = index - ks_rank;
        constexpr int wide_leads = 0xA1 - 0x81;
        int per_lead = 178;
        lead = 0x81;
        if (rank >= wide_leads * 178) {
            rank -= wide_leads * 178;
            per_lead = 84;
            lead = 0xA1;
        }
        lead += rank / per_lead;
        const int offset = rank % per_lead;
        trail = offset < 26 ? 0x41 + offset : offset < 52 ? 0x61 + offset - 26 : 0x81 + offset - 52;
    }
    out.push_back(static_cast<char>(lead));
    out.push_back(static_cast<char>(trail));
}

}  // namespace

std::string utf8_to_cp949(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 4 ? lead & 0x07U : length == 3 ? lead & 0x0FU : lead & 0x1FU;
        bool well_formed = length > 1 && at + length <= utf8.size();
        for (std::size_t i = 1; well_formed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[at + i]);
            well_formed = (next & 0xC0U) == 0x80U;
            code = (code << 6) | (next & 0x3FU);
        }
        if (well_formed && code >= first_syllable && code < first_syllable + syllable_count) {
            append_syllable(out, static_cast<int>(code - first_syllable));
        } else {
            out.push_back('?');
        }
        at += well_formed ? length : 1;
    }
    return out;
}

std::string text_in(MessageEncoding encoding, std::string_view utf8) {
    return encoding == MessageEncoding::cp949 ? utf8_to_cp949(utf8) : std::string(utf8);
}

}  // namespace toggle_solver
