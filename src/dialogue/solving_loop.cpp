#include "dialogue/solving_loop.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "dialogue/bound_line.hpp"
#include "dialogue/bound_line_beside.hpp"
#include "dialogue/diagnostics.hpp"
#include "dialogue/digit_row_reader.hpp"
#include "streams/output_buffer.hpp"
#include "dialogue/switch_grid.hpp"
#include "dialogue/token_reader.hpp"
#include "image/netpbm_writer.hpp"
#include "language/json_writer.hpp"
#include "puzzle/puzzle_source.hpp"

namespace toggle_solver {

namespace {

// The prompt and the clear and no-answer messages are whole lines.
struct MessageLines {
    explicit MessageLines(MessageEncoding encoding)
        : prompt(std::string(messages_in(encoding).prompt) + '\n'),
          clear(std::string(messages_in(encoding).clear) + '\n'),
          no_answer(std::string(messages_in(encoding).no_answer) + '\n') {}
    std::string prompt;
    std::string clear;
    std::string no_answer;
};

std::string shown_number(const Token& token, const MessageCatalog& texts) {
    if (token.length > token.start().size()) {
        return fill_in(texts.long_value, {token.start(), std::to_string(token.length)});
    }
    return std::string(token.start());
}

// The bound line and the clear line are kept together in one copy up to this
// size; the bound of a giant board is millions of digits and kept once.
constexpr std::size_t kept_bound_and_clear_bytes = std::size_t{1} << 16;

// Batches of lone 0 and 1 tokens go in at once while they fit these bits.
constexpr std::size_t plain_bits_at_once = 32;

// Proof messages are kept by their proofs' keys below this.
constexpr std::uint64_t kept_proof_messages = 1024;

// A proof on more targets than the largest board of 256 x 256 could have is
// named by its size and its first targets on stderr; JSON and the proof
// image carry it whole.
constexpr std::size_t listed_proof_targets_at_most = std::size_t{1} << 16;
constexpr std::size_t first_proof_targets = 10;

// Reading and writing report how far they are after this many values.
constexpr std::size_t progress_step = std::size_t{1} << 20;

class SolvingLoop {
public:
    SolvingLoop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                MessageEncoding encoding, Engine& engine, GridShape switch_grid, DialogueSettings settings)
        : json_(settings.format == DialogueFormat::json_lines),
          from_state_(settings.values == TargetValues::current),
          settings_(std::move(settings)),
          output_(output),
          reader_(input,
                  [this] {
                      output_.flush();
                      diagnostics_.flush();
                  }),
          diagnostics_(diagnostics),
          lines_(encoding),
          engine_(engine),
          states_(engine.states()),
          two_states_(states_ == 2),
          has_table_(two_states_ && engine.has_answer_table()),
          target_count_(engine.target_count()),
          switch_grid_(switch_grid),
          grid_(switch_grid, settings_.holes, settings_.compact ? GridStyle::compact : GridStyle::spaced),
          targets_(words_for(target_count_)),
          switches_(words_for(engine.switch_count())),
          values_(two_states_ ? 0 : target_count_),
          presses_(two_states_ ? 0 : engine.switch_count()),
          one_puzzle_(settings_.targets_image != nullptr || settings_.answer_image || settings_.proof_image) {
        if (settings_.compact) {
            rows_.emplace(input, [this] {
                output_.flush();
                diagnostics_.flush();
            });
        }
        // JSON lines have no bound line, and a giant board's takes a while:
        // counted beside the first puzzle where its memory fits.
        if (!json_) {
            if (BoundLineBeside::worth_it(engine.switch_count(), engine.states(), engine.cost().memory,
                                          cost_budget.memory)) {
                bound_line_beside_.emplace(engine.switch_count(), engine.states());
            } else {
                keep_bound_line(counted_bound_line(engine));
            }
        }
    }

    int run() {
        try {
            while (solve_one_puzzle()) {
            }
            output_.flush();
            diagnostics_.flush();
        } catch (const StreamError& error) {
            diagnostics_.report(error);
            return exit_stream_error;
        }
        if (image_failed_) {
            return exit_stream_error;
        }
        return input_error_reported_ ? exit_input_error : exit_ok;
    }

private:
    enum class Reading { complete, discarded, input_ended };

    void keep_bound_line(std::string line) {
        bound_line_ = std::move(line);
        if (bound_line_.size() <= kept_bound_and_clear_bytes) {
            bound_and_clear_ = bound_line_ + lines_.clear;
        }
    }

    // The bound line, once its count beside the first puzzle has ended.
    const std::string& written_bound_line() {
        if (bound_line_beside_) {
            keep_bound_line(bound_line_beside_->take(counting_progress()));
            bound_line_beside_.reset();
            counting_done();
        }
        return bound_line_;
    }

    // The bound line, told as it is counted: a giant board's takes seconds.
    std::string counted_bound_line(const Engine& engine) const {
        std::string line = bound_line(engine.switch_count(), engine.states(), counting_progress());
        counting_done();
        return line;
    }

    // What hears the count's progress: nothing when no progress is shown.
    [[nodiscard]] PowerProgress counting_progress() const {
        if (!settings_.progress) {
            return {};
        }
        return [this](std::uint64_t done, std::uint64_t total) {
            settings_.progress(DialogueSettings::Stage::counting, done, total);
        };
    }
    void counting_done() const {
        if (settings_.progress) {
            settings_.progress(DialogueSettings::Stage::done, 1, 1);
        }
    }

    // One pass; false once the input has ended.
    bool solve_one_puzzle() {
        if (!json_) {
            output_.append(lines_.prompt);
        }
        if (one_puzzle_ && puzzle_number_ > 0) {
            return false;  // as if the input ended after the one puzzle
        }
        bool matchable = true;
        bad_targets_.clear();
        switch (read_targets(matchable)) {
            case Reading::input_ended:
                if (json_ && puzzle_started_) {
                    write_error_line();
                }
                return false;
            case Reading::discarded:
                if (json_) {
                    write_error_line();
                }
                return true;
            case Reading::complete:
                break;
        }
        if (!matchable) {
            if (json_) {
                write_json_line([this](JsonWriter& json) {
                    json.key("solved").value(false).key("reason").value("values").key("targets");
                    write_numbers(json, bad_targets_);
                });
                return true;
            }
            append_no_answer();
            return true;
        }
        if (!two_states_) {
            return solve_modular();
        }
        // The dialogue's hot path: the table's answer drawn straight from its bits.
        if (!json_ && has_table_) {
            const std::uint64_t answer = engine_.table_answer(targets_[0]);
            if (answer != no_table_answer) {
                output_.append(bound_and_clear_);
                grid_.append(answer, output_);
                if (settings_.answer_image) {
                    switches_[0] = answer;  // the only word
                    write_answer_image();
                }
                return true;
            }
        }
        const BitOutcome outcome = engine_.solve_bits(targets_);
        if (const auto* answer = std::get_if<BitAnswer>(&outcome)) {
            std::copy(answer->switches.begin(), answer->switches.end(), switches_.begin());
            if (json_) {
                write_solved_line();
            } else {
                append_bound_and_clear();
                grid_.append(switches_, output_);
            }
            write_answer_image();
            return true;
        }
        const Proof& proof = std::get<Proof>(outcome);
        report_text(proof_message(proof));
        return write_unsolvable(proof.targets, {});
    }

    // The bound line and, in place of an answer, the all-ones grid with two
    // states; with more, whose grids show press counts, a line that says so.
    void append_no_answer() {
        output_.append(written_bound_line());
        if (states_ == 2) {
            grid_.append_all_on(output_);
        } else {
            output_.append(lines_.no_answer);
        }
    }

    // The pass of a puzzle without an answer, once its proof is reported:
    // no clear line and the all-ones grid (or the no-answer line), or its
    // JSON line.
    bool write_unsolvable(std::span<const TargetNumber> proof, std::span<const std::uint8_t> weights) {
        write_proof_image(proof, weights);
        if (json_) {
            json_line_.clear();
            json_line_.begin_object().key("puzzle").value(static_cast<std::uint64_t>(puzzle_number_));
            json_line_.key("solved").value(false).key("reason").value("unsolvable").key("proof").begin_array();
            output_.append(json_line_.text());
            const auto each_target = [&proof](auto write) {
                for (const std::size_t t : proof) {
                    write(t);
                }
            };
            append_numbers(each_target, [](std::size_t t) { return static_cast<std::uint64_t>(t) + 1; });
            if (!weights.empty()) {
                output_.append("], \"weights\": [");
                append_numbers(each_target, [&weights](std::size_t t) { return std::uint64_t{weights[t]}; });
            }
            output_.append("]}\n");
            return true;
        }
        append_no_answer();
        return true;
    }

    void append_bound_and_clear() {
        if (bound_and_clear_.empty()) {
            output_.append(written_bound_line());
            output_.append(lines_.clear);
        } else {
            output_.append(bound_and_clear_);
        }
    }

    // The same pass over Z/M: press counts, and weighted proofs.
    bool solve_modular() {
        const Outcome outcome = engine_.solve(values_);
        if (const auto* answer = std::get_if<Answer>(&outcome)) {
            std::copy(answer->presses.begin(), answer->presses.end(), presses_.begin());
            if (json_) {
                write_solved_counts_line();
            } else {
                append_bound_and_clear();
                grid_.append_counts(presses_, output_);
            }
            write_answer_image();
            return true;
        }
        const Proof& proof = std::get<Proof>(outcome);
        // Only the terms that can be shown are written out: a giant board's
        // proof may name millions of targets, which are only counted.
        std::vector<std::string> terms;
        std::size_t term_count = 0;
        unsigned sum = 0;
        for (const std::size_t t : proof.targets) {
            const unsigned weight = proof.weights.empty() ? 1U : proof.weights[t];
            sum = (sum + weight * values_[t]) % states_;
            ++term_count;
            if (terms.size() >= first_proof_targets && target_count_ > listed_proof_targets_at_most) {
                continue;
            }
            const std::string target = std::to_string(t + 1);
            terms.push_back(weight == 1 ? fill_in(texts().plain_target, {target})
                                        : fill_in(texts().weighted_target, {std::to_string(weight), target}));
        }
        std::string joined;
        const bool listed_whole = term_count <= listed_proof_targets_at_most;
        for (std::size_t i = 0; i < terms.size() && (listed_whole || i < first_proof_targets); ++i) {
            joined.append(joined.empty() ? "" : " + ").append(terms[i]);
        }
        // The weighted sum of the values as typed: of the states now, these
        // being the negated values.
        const unsigned typed_sum = from_state_ ? (states_ - sum) % states_ : sum;
        if (listed_whole) {
            report(texts().no_solution_weighted, {joined, std::to_string(states_), std::to_string(typed_sum)});
        } else {
            report(texts().no_solution_weighted_long,
                   {std::to_string(term_count), joined, std::to_string(states_), std::to_string(typed_sum)});
        }
        if (proof.weights.empty()) {
            ones_.assign(target_count_, 1);
            return write_unsolvable(proof.targets, ones_);
        }
        return write_unsolvable(proof.targets, proof.weights);
    }

    // The arrays of a solved line are streamed into the output a number at
    // a time: a giant answer never lives whole as a list or a line.
    void write_solved_counts_line() {
        std::uint64_t presses = 0;
        for (const std::uint8_t count : presses_) {
            presses += count;
        }
        const bool with_counts = states_ != 2;  // else every count is 1
        json_line_.clear();
        json_line_.begin_object().key("puzzle").value(static_cast<std::uint64_t>(puzzle_number_));
        json_line_.key("solved").value(true).key("presses").value(presses).key("switches").begin_array();
        output_.append(json_line_.text());
        const auto each_pressed = [this](auto write) {
            for (std::size_t s = 0; s < presses_.size(); ++s) {
                if (presses_[s] != 0) {
                    write(s);
                }
            }
        };
        append_numbers(each_pressed, [](std::size_t s) { return static_cast<std::uint64_t>(s) + 1; });
        if (with_counts) {
            output_.append("], \"counts\": [");
            append_numbers(each_pressed, [this](std::size_t s) { return std::uint64_t{presses_[s]}; });
        }
        output_.append("]}\n");
    }

    void write_solved_line() {
        std::uint64_t presses = 0;
        for (const Word word : switches_) {
            presses += static_cast<std::uint64_t>(std::popcount(word));
        }
        json_line_.clear();
        json_line_.begin_object().key("puzzle").value(static_cast<std::uint64_t>(puzzle_number_));
        json_line_.key("solved").value(true).key("presses").value(presses).key("switches").begin_array();
        output_.append(json_line_.text());
        const auto each_pressed = [this](auto write) {
            for (std::size_t w = 0; w < switches_.size(); ++w) {
                for (Word word = switches_[w]; word != 0; word &= word - 1) {
                    write(w * word_bits + static_cast<std::size_t>(std::countr_zero(word)));
                }
            }
        };
        append_numbers(each_pressed, [](std::size_t s) { return static_cast<std::uint64_t>(s) + 1; });
        output_.append("]}\n");
    }

    // ", "-separated numbers, straight into the output's buffer: a giant
    // answer's tens of millions of them go through claims of many each.
    template <typename EachItem, typename NumberOf>
    void append_numbers(EachItem each_item, NumberOf number_of) {
        constexpr std::ptrdiff_t claimed = 64 * 1024;
        constexpr std::ptrdiff_t longest = 22;  // ", " and 20 digits
        bool first = true;
        char* start = output_.claim(claimed);
        char* at = start;
        each_item([&](std::size_t item) {
            if (start + claimed - at < longest) {
                output_.commit(static_cast<std::size_t>(at - start));
                start = output_.claim(claimed);
                at = start;
            }
            if (!first) {
                *at++ = ',';
                *at++ = ' ';
            }
            first = false;
            at = std::to_chars(at, start + claimed, number_of(item)).ptr;
        });
        output_.commit(static_cast<std::size_t>(at - start));
    }

    template <typename Fields>
    void write_json_line(Fields fields) {
        json_line_.clear();
        json_line_.begin_object().key("puzzle").value(static_cast<std::uint64_t>(puzzle_number_));
        fields(json_line_);
        json_line_.end_object();
        output_.append(json_line_.text());
        output_.append("\n");
    }

    // Numbers counted from 1.
    static void write_numbers(JsonWriter& json, const std::vector<std::size_t>& from_zero) {
        json.begin_array();
        for (const std::size_t n : from_zero) {
            json.value(static_cast<std::uint64_t>(n + 1));
        }
        json.end_array();
    }

    void write_error_line() {
        write_json_line([this](JsonWriter& json) { json.key("error").value(last_input_error_); });
    }

    Reading read_targets(bool& matchable) {
        if (settings_.targets_image != nullptr) {
            return read_image_targets(matchable);
        }
        if (rows_) {
            return read_compact_targets(matchable);
        }
        puzzle_started_ = false;
        std::uint32_t plain_bits = 0;
        if (two_states_ && target_count_ <= plain_bits_at_once &&
            reader_.take_plain_bits(static_cast<int>(target_count_), plain_bits)) {
            targets_[0] = plain_bits;  // the only word
            start_puzzle();
            return Reading::complete;
        }
        std::fill(targets_.begin(), targets_.end(), Word{0});
        const bool shows_progress = target_count_ >= progress_step && settings_.progress;
        for (std::size_t target = 0; target < target_count_; ++target) {
            // Past the first token, whole words of lone 0s and 1s go in at once.
            if (two_states_ && target % plain_bits_at_once == 0 && target > 0 &&
                target + plain_bits_at_once <= target_count_) {
                if (shows_progress && target % progress_step == 0) {
                    settings_.progress(DialogueSettings::Stage::reading, target, target_count_);
                }
                if (reader_.take_plain_bits(static_cast<int>(plain_bits_at_once), plain_bits)) {
                    targets_[target / word_bits] |= Word{plain_bits} << (target % word_bits);
                    target += plain_bits_at_once - 1;
                    continue;
                }
            }
            const Token& token = reader_.next();
            if (target == 0 && token.kind != Token::Kind::end_of_input) {
                start_puzzle();
            }
            switch (token.kind) {
                case Token::Kind::end_of_input:
                    if (target > 0) {
                        report_input_error(texts().input_ended_inside_puzzle,
                                           {std::to_string(target), std::to_string(target_count_)});
                    }
                    return Reading::input_ended;
                case Token::Kind::not_a_number:
                    report_input_error(texts().not_a_whole_number,
                                       {std::to_string(target + 1), quoted_token(token, texts())});
                    reader_.skip_rest_of_line();
                    return Reading::discarded;
                case Token::Kind::whole_number:
                    break;
            }
            if (shows_progress && !two_states_ && target % progress_step == 0) {
                settings_.progress(DialogueSettings::Stage::reading, target, target_count_);
            }
            if (!two_states_) {
                const int state = token.state_named();
                if (state < static_cast<int>(states_)) {
                    // A target now at v is cleared by the presses that would take 0 to M - v.
                    values_[target] = static_cast<std::uint8_t>(from_state_ ? (states_ - state) % states_ : state);
                } else {
                    matchable = false;
                    bad_targets_.push_back(target);
                    report(texts().value_beyond_states, {std::to_string(target + 1), shown_number(token, texts()),
                                                         std::to_string(states_ - 1)});
                }
            } else if (token.value == Token::Value::one) {
                set_bit(targets_, target);
            } else if (token.value == Token::Value::other) {
                matchable = false;
                bad_targets_.push_back(target);
                report(texts().value_not_matchable,
                       {std::to_string(target + 1), shown_number(token, texts())});
            }
        }
        if (shows_progress) {
            settings_.progress(DialogueSettings::Stage::done, target_count_, target_count_);
        }
        return Reading::complete;
    }

    // A value of the compact form or an image, 0 to 255.
    void take_value(std::size_t target, unsigned value, bool& matchable) {
        if (!two_states_ && value < states_) {
            values_[target] = static_cast<std::uint8_t>(from_state_ ? (states_ - value) % states_ : value);
            return;
        }
        if (two_states_ && value <= 1) {
            if (value == 1) {
                set_bit(targets_, target);
            }
            return;
        }
        matchable = false;
        bad_targets_.push_back(target);
        if (!two_states_) {
            report(texts().value_beyond_states,
                   {std::to_string(target + 1), std::to_string(value), std::to_string(states_ - 1)});
        } else {
            report(texts().value_not_matchable, {std::to_string(target + 1), std::to_string(value)});
        }
    }

    [[nodiscard]] bool is_target_hole(std::size_t cell) const {
        return !settings_.target_holes.empty() && settings_.target_holes[cell];
    }

    // A line of digits per row of the target grid, "." at each hole.
    Reading read_compact_targets(bool& matchable) {
        puzzle_started_ = false;
        std::fill(targets_.begin(), targets_.end(), Word{0});
        const GridShape grid = settings_.target_grid;
        const bool shows_progress = grid.cells() >= progress_step && settings_.progress;
        std::size_t target = 0;
        for (std::size_t row = 0; row < grid.rows; ++row) {
            const DigitRowReader::Row line = rows_->next_row(cells_, grid.columns);
            if (line.ended) {
                if (row > 0) {
                    report_input_error(texts().input_ended_inside_puzzle,
                                       {std::to_string(target), std::to_string(target_count_)});
                }
                return Reading::input_ended;
            }
            if (row == 0) {
                start_puzzle();
            }
            if (shows_progress && row % 64 == 0) {
                settings_.progress(DialogueSettings::Stage::reading, row * grid.columns, grid.cells());
            }
            if (line.cells != grid.columns) {
                report_input_error(texts().compact_row_length, {std::to_string(row + 1), std::to_string(line.cells),
                                                                std::to_string(grid.columns)});
                return Reading::discarded;
            }
            for (std::size_t column = 0; column < grid.columns; ++column) {
                const char c = cells_[column];
                const bool hole = is_target_hole(row * grid.columns + column);
                if (hole != (c == '.')) {
                    report_input_error(texts().compact_hole, {std::to_string(row + 1), std::to_string(column + 1)});
                    return Reading::discarded;
                }
                if (hole) {
                    continue;
                }
                if (c < '0' || c > '9') {
                    report_input_error(texts().not_a_whole_number,
                                       {std::to_string(target + 1), quoted_bytes(std::string_view(&c, 1))});
                    return Reading::discarded;
                }
                take_value(target++, static_cast<unsigned>(c - '0'), matchable);
            }
        }
        if (shows_progress) {
            settings_.progress(DialogueSettings::Stage::done, grid.cells(), grid.cells());
        }
        return Reading::complete;
    }

    // The one puzzle of an image, a pixel per cell of the target grid.
    Reading read_image_targets(bool& matchable) {
        if (puzzle_number_ > 0) {
            return Reading::input_ended;
        }
        start_puzzle();
        std::fill(targets_.begin(), targets_.end(), Word{0});
        const GridShape grid = settings_.target_grid;
        const bool shows_progress = grid.cells() >= progress_step && settings_.progress;
        pixels_.resize(grid.columns);
        std::size_t target = 0;
        for (std::size_t row = 0; row < grid.rows; ++row) {
            if (shows_progress && row % 64 == 0) {
                settings_.progress(DialogueSettings::Stage::reading, row * grid.columns, grid.cells());
            }
            std::optional<NetpbmFault> fault;
            try {
                fault = settings_.targets_image->read_row(pixels_);
            } catch (const StreamError& error) {
                report_image_fault(
                    fill_in(texts().image_cannot_read, {settings_.targets_image_name, error.reason()}));
                return Reading::input_ended;
            }
            if (fault) {
                report_netpbm_fault(*fault, grid.cells());
                return Reading::input_ended;
            }
            for (std::size_t column = 0; column < grid.columns; ++column) {
                if (!is_target_hole(row * grid.columns + column)) {
                    take_value(target++, pixels_[column], matchable);
                }
            }
        }
        if (shows_progress) {
            settings_.progress(DialogueSettings::Stage::done, grid.cells(), grid.cells());
        }
        return Reading::complete;
    }

    void report_netpbm_fault(const NetpbmFault& fault, std::uint64_t pixels) {
        const std::string& name = settings_.targets_image_name;
        const std::string pixel = std::to_string(fault.pixel + 1);
        switch (fault.kind) {
            case NetpbmFault::Kind::ended_early:
                report_image_fault(
                    fill_in(texts().image_ended_early, {name, std::to_string(fault.pixel), std::to_string(pixels)}));
                break;
            case NetpbmFault::Kind::beyond_maxval:
                report_image_fault(fill_in(texts().image_pixel_beyond,
                                           {name, pixel, std::to_string(fault.value), std::to_string(states_ - 1)}));
                break;
            default:
                report_image_fault(fill_in(texts().image_bad_pixel, {name, pixel}));
                break;
        }
    }

    void report_image_fault(std::string_view filled) {
        image_failed_ = true;
        report_text(filled);
    }

    // The answer on the switch grid, holes 0: a PBM for two states, a PGM otherwise.
    void write_answer_image() {
        if (!settings_.answer_image) {
            return;
        }
        std::size_t number = 0;
        write_image(*settings_.answer_image, switch_grid_, settings_.holes, [&]() -> std::uint8_t {
            const std::size_t s = number++;
            return !two_states_ ? presses_[s] : static_cast<std::uint8_t>(bit_of(switches_, s));
        });
    }

    // The proof's weighting on the target grid: 1 for each target of a
    // two-state proof, the weight for more states.
    void write_proof_image(std::span<const TargetNumber> proof, std::span<const std::uint8_t> weights) {
        if (!settings_.proof_image) {
            return;
        }
        std::vector<std::uint8_t> in_proof;
        if (weights.empty()) {
            in_proof.assign(target_count_, 0);
            for (const std::size_t t : proof) {
                in_proof[t] = 1;
            }
        }
        const std::span<const std::uint8_t> shown = weights.empty() ? std::span<const std::uint8_t>(in_proof) : weights;
        std::size_t number = 0;
        write_image(*settings_.proof_image, settings_.target_grid, settings_.target_holes,
                    [&]() -> std::uint8_t { return shown[number++]; });
    }

    template <typename NextValue>
    void write_image(const std::string& path, GridShape grid, const std::vector<bool>& holes, NextValue next_value) {
        const bool shows_progress = grid.cells() >= progress_step && settings_.progress;
        try {
            const std::unique_ptr<OutputSink> file = settings_.create_image(path);
            NetpbmWriter image(*file, grid.columns, grid.rows, states_ - 1);
            pixels_.resize(grid.columns);
            for (std::size_t row = 0; row < grid.rows; ++row) {
                if (shows_progress && row % 64 == 0) {
                    settings_.progress(DialogueSettings::Stage::writing, row * grid.columns, grid.cells());
                }
                for (std::size_t column = 0; column < grid.columns; ++column) {
                    const std::size_t cell = row * grid.columns + column;
                    pixels_[column] = !holes.empty() && holes[cell] ? 0 : next_value();
                }
                image.write_row(pixels_);
            }
            image.finish();
        } catch (const StreamError& error) {
            image_failed_ = true;
            if (!diagnostics_.holding()) {
                output_.flush();
            }
            settings_.report_image_error(error, path);
        }
        if (shows_progress) {
            settings_.progress(DialogueSettings::Stage::done, grid.cells(), grid.cells());
        }
    }

    // The message of a two-state proof; proofs with a key say the same
    // again, so theirs is put together once.
    const std::string& proof_message(const Proof& proof) {
        if (proof.key < kept_proof_messages) {
            if (messages_.empty()) {
                messages_.resize(kept_proof_messages);
            }
            std::string& kept = messages_[static_cast<std::size_t>(proof.key)];
            if (kept.empty()) {
                kept = message_of(proof.targets);
            }
            return kept;
        }
        uncached_message_ = message_of(proof.targets);
        return uncached_message_;
    }

    [[nodiscard]] std::string message_of(std::span<const TargetNumber> targets) const {
        std::vector<std::string> numbers;
        if (targets.size() > listed_proof_targets_at_most) {
            for (std::size_t i = 0; i < first_proof_targets; ++i) {
                numbers.push_back(std::to_string(targets[i] + 1));
            }
            std::string first;
            for (const auto& number : numbers) {
                first.append(first.empty() ? "" : texts().list_separator).append(number);
            }
            return fill_in(texts().no_solution_long, {std::to_string(targets.size()), first});
        }
        numbers.reserve(targets.size());
        for (const std::size_t target : targets) {
            numbers.push_back(std::to_string(target + 1));
        }
        return numbers.size() == 1 ? fill_in(texts().no_solution_one_target, {numbers.front()})
                                   : fill_in(texts().no_solution, {listed(numbers, texts())});
    }

    void start_puzzle() {
        puzzle_started_ = true;
        ++puzzle_number_;
    }

    [[nodiscard]] const MessageCatalog& texts() const { return diagnostics_.texts(); }

    void report_input_error(std::string_view text, std::initializer_list<std::string_view> details) {
        input_error_reported_ = true;
        last_input_error_ = fill_in(text, details);
        report_text(last_input_error_);
    }

    // The dialogue so far goes out first, so a terminal shows both in order.
    void report(std::string_view text, std::initializer_list<std::string_view> details) {
        report_text(fill_in(text, details));
    }

    void report_text(std::string_view filled) {
        if (!diagnostics_.holding()) {
            output_.flush();
        }
        diagnostics_.report_text(filled);
    }

    bool json_;
    bool from_state_;
    DialogueSettings settings_;
    OutputBuffer output_;
    TokenReader reader_;
    Diagnostics& diagnostics_;
    MessageLines lines_;
    Engine& engine_;
    unsigned states_;
    bool two_states_;
    bool has_table_;
    std::size_t target_count_;
    std::string bound_line_;
    std::string bound_and_clear_;  // what every answer begins with, in one copy; empty when giant
    std::optional<BoundLineBeside> bound_line_beside_;  // until the line is first written
    GridShape switch_grid_;
    SwitchGrid grid_;
    std::vector<Word> targets_;
    std::vector<Word> switches_;
    std::vector<std::uint8_t> values_;   // over Z/M: a state per target
    std::vector<std::uint8_t> presses_;  // and a count per switch
    std::vector<std::uint8_t> ones_;    // the weights of a proof that gives none
    std::vector<std::string> messages_;  // by a proof's key, once put together
    std::string uncached_message_;
    bool input_error_reported_ = false;
    // For JSON lines.
    bool puzzle_started_ = false;
    std::size_t puzzle_number_ = 0;
    std::vector<std::size_t> bad_targets_;
    std::string last_input_error_;
    JsonWriter json_line_;
    // The compact form and images.
    bool one_puzzle_;
    std::optional<DigitRowReader> rows_;
    std::vector<char> cells_;
    std::vector<std::uint8_t> pixels_;
    bool image_failed_ = false;
};

}  // namespace

int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics, MessageEncoding encoding,
                     Engine& engine, DialogueSettings settings) {
    SolvingLoop loop(input, output, diagnostics, encoding, engine, engine.puzzle().switches, std::move(settings));
    return loop.run();
}

int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                     MessageEncoding encoding, Engine& engine, DialogueFormat format, TargetValues values) {
    // With two states a target's current state is the one to match.
    const Puzzle& puzzle = engine.puzzle();
    DialogueSettings settings;
    settings.format = format;
    settings.values = values;
    settings.holes = puzzle.board ? puzzle.board->holes : std::vector<bool>{};
    return run_solving_loop(input, output, diagnostics, encoding, engine, std::move(settings));
}

int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& errors,
                     MessageEncoding encoding) {
    auto made = make_engine(built_in_puzzle(), AnswerRule::first_match);
    Diagnostics diagnostics(errors, Language::english, encoding);
    return run_solving_loop(input, output, diagnostics, encoding, *std::get<std::unique_ptr<Engine>>(made));
}

}  // namespace toggle_solver
