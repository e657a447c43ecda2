#include "dialogue/solving_loop.hpp"

#include <string>
#include <vector>

#include "dialogue/bound_line.hpp"
#include "dialogue/diagnostics.hpp"
#include "dialogue/output_buffer.hpp"
#include "dialogue/switch_grid.hpp"
#include "dialogue/token_reader.hpp"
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

// Batches of lone 0 and 1 tokens go in at once while they fit these bits.
constexpr std::size_t plain_bits_at_once = 32;

// Proof messages are kept for each set of broken checks up to this many checks.
constexpr std::size_t cached_proof_checks = 10;

// The answers to work with: over GF(2), bit-packed, or over Z/M.
struct AnswerEngine {
    Answers* binary = nullptr;
    ModularAnswers* modular = nullptr;

    [[nodiscard]] std::size_t switch_count() const {
        return binary != nullptr ? binary->system().switch_count() : modular->system().switch_count();
    }
    [[nodiscard]] std::size_t target_count() const {
        return binary != nullptr ? binary->system().target_count() : modular->system().target_count();
    }
    [[nodiscard]] unsigned states() const { return binary != nullptr ? 2 : modular->system().states(); }
};

class SolvingLoop {
public:
    SolvingLoop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                MessageEncoding encoding, AnswerEngine engine, GridShape switch_grid, DialogueFormat format,
                std::vector<bool> holes, TargetValues values)
        : json_(format == DialogueFormat::json_lines),
          from_state_(values == TargetValues::current),
          output_(output),
          reader_(input,
                  [this] {
                      output_.flush();
                      diagnostics_.flush();
                  }),
          diagnostics_(diagnostics),
          lines_(encoding),
          answers_(engine.binary),
          modular_(engine.modular),
          states_(engine.states()),
          target_count_(engine.target_count()),
          bound_line_(bound_line(engine.switch_count(), engine.states())),
          bound_and_clear_(bound_line_ + lines_.clear),
          grid_(switch_grid, std::move(holes)),
          targets_(words_for(target_count_)),
          switches_(words_for(engine.switch_count())),
          values_(modular_ != nullptr ? target_count_ : 0),
          presses_(modular_ != nullptr ? engine.switch_count() : 0) {}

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
        return input_error_reported_ ? exit_input_error : exit_ok;
    }

private:
    enum class Reading { complete, discarded, input_ended };

    // One pass; false once the input has ended.
    bool solve_one_puzzle() {
        if (!json_) {
            output_.append(lines_.prompt);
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
        if (modular_ != nullptr) {
            return solve_modular();
        }
        // The dialogue's hot path: the table's answer drawn straight from its bits.
        if (!json_ && answers_->has_table()) {
            const std::uint64_t answer = answers_->from_table(targets_[0]);
            if (answer != Answers::no_answer) {
                output_.append(bound_and_clear_);
                grid_.append(answer, output_);
                return true;
            }
            answers_->find(targets_, switches_);  // for the broken checks
        } else if (answers_->find(targets_, switches_)) {
            if (json_) {
                write_solved_line();
                return true;
            }
            output_.append(bound_and_clear_);
            grid_.append(switches_, output_);
            return true;
        }
        return write_unsolvable(report_no_solution().targets, {});
    }

    // The bound line and, in place of an answer, the all-ones grid with two
    // states; with more, whose grids show press counts, a line that says so.
    void append_no_answer() {
        output_.append(bound_line_);
        if (states_ == 2) {
            grid_.append_all_on(output_);
        } else {
            output_.append(lines_.no_answer);
        }
    }

    // The pass of a puzzle without an answer, once its proof is reported:
    // no clear line and the all-ones grid (or the no-answer line), or its
    // JSON line.
    bool write_unsolvable(const std::vector<std::size_t>& proof, const std::vector<std::uint8_t>& weights) {
        if (json_) {
            write_json_line([&](JsonWriter& json) {
                json.key("solved").value(false).key("reason").value("unsolvable").key("proof");
                write_numbers(json, proof);
                if (!weights.empty()) {
                    json.key("weights").begin_array();
                    for (const std::size_t t : proof) {
                        json.value(static_cast<std::uint64_t>(weights[t]));
                    }
                    json.end_array();
                }
            });
            return true;
        }
        append_no_answer();
        return true;
    }

    // The same pass over Z/M: press counts, and weighted proofs.
    bool solve_modular() {
        if (modular_->find(values_, presses_)) {
            if (json_) {
                write_solved_counts_line();
                return true;
            }
            output_.append(bound_and_clear_);
            grid_.append_counts(presses_, output_);
            return true;
        }
        const auto weights = modular_->system().proof_of_no_solution(values_);
        if (states_ == 2) {
            // Two states worked this way (a board too large for the bit
            // engine) keep the two-state wording and JSON.
            std::vector<std::size_t> targets;
            for (std::size_t t = 0; t < weights.size(); ++t) {
                if (weights[t] != 0) {
                    targets.push_back(t);
                }
            }
            const Proof proof = proof_with_targets(std::move(targets));
            report_text(proof.message);
            return write_unsolvable(proof.targets, {});
        }
        std::vector<std::size_t> proof_targets;
        std::vector<std::string> terms;
        unsigned sum = 0;
        for (std::size_t t = 0; t < weights.size(); ++t) {
            if (weights[t] == 0) {
                continue;
            }
            proof_targets.push_back(t);
            sum = (sum + weights[t] * values_[t]) % states_;
            const std::string target = std::to_string(t + 1);
            terms.push_back(weights[t] == 1 ? fill_in(texts().plain_target, {target})
                                            : fill_in(texts().weighted_target, {std::to_string(weights[t]), target}));
        }
        std::string joined;
        for (const auto& term : terms) {
            joined.append(joined.empty() ? "" : " + ").append(term);
        }
        // The weighted sum of the values as typed: of the states now, these
        // being the negated values.
        const unsigned typed_sum = from_state_ ? (states_ - sum) % states_ : sum;
        report(texts().no_solution_weighted, {joined, std::to_string(states_), std::to_string(typed_sum)});
        return write_unsolvable(proof_targets, weights);
    }

    void write_solved_counts_line() {
        pressed_.clear();
        std::uint64_t presses = 0;
        for (std::size_t s = 0; s < presses_.size(); ++s) {
            if (presses_[s] != 0) {
                pressed_.push_back(s);
                presses += presses_[s];
            }
        }
        write_json_line([&](JsonWriter& json) {
            json.key("solved").value(true).key("presses").value(presses);
            json.key("switches");
            write_numbers(json, pressed_);
            if (states_ == 2) {
                return;  // every count is 1
            }
            json.key("counts").begin_array();
            for (const std::size_t s : pressed_) {
                json.value(static_cast<std::uint64_t>(presses_[s]));
            }
            json.end_array();
        });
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

    void write_solved_line() {
        pressed_ = set_bits(switches_);
        write_json_line([this](JsonWriter& json) {
            json.key("solved").value(true).key("presses").value(static_cast<std::uint64_t>(pressed_.size()));
            json.key("switches");
            write_numbers(json, pressed_);
        });
    }

    void write_error_line() {
        write_json_line([this](JsonWriter& json) { json.key("error").value(last_input_error_); });
    }

    Reading read_targets(bool& matchable) {
        puzzle_started_ = false;
        std::uint32_t plain_bits = 0;
        if (modular_ == nullptr && target_count_ <= plain_bits_at_once &&
            reader_.take_plain_bits(static_cast<int>(target_count_), plain_bits)) {
            targets_[0] = plain_bits;  // the only word
            start_puzzle();
            return Reading::complete;
        }
        std::fill(targets_.begin(), targets_.end(), Word{0});
        for (std::size_t target = 0; target < target_count_; ++target) {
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
            if (modular_ != nullptr) {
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
        return Reading::complete;
    }

    // A proof that no combination gives the targets, and its message.
    struct Proof {
        std::vector<std::size_t> targets;  // from 0
        std::string message;
    };

    // The proof depends only on the parity checks broken; with few checks,
    // each is put together once.
    const Proof& report_no_solution() {
        const auto broken = answers_->broken_checks();
        const bool cached = answers_->system().parity_check_count() <= cached_proof_checks;
        if (!cached) {
            uncached_proof_ = proof_of(broken);
            report_text(uncached_proof_.message);
            return uncached_proof_;
        }
        if (proofs_.empty()) {
            proofs_.resize(std::size_t{1} << answers_->system().parity_check_count());
        }
        Proof& proof = proofs_[broken[0]];
        if (proof.message.empty()) {
            proof = proof_of(broken);
        }
        report_text(proof.message);
        return proof;
    }

    [[nodiscard]] Proof proof_of(std::span<const Word> broken) const {
        return proof_with_targets(answers_->system().proof_from_broken_checks(broken));
    }

    [[nodiscard]] Proof proof_with_targets(std::vector<std::size_t> targets) const {
        Proof proof{std::move(targets), {}};
        std::vector<std::string> numbers;
        numbers.reserve(proof.targets.size());
        for (const std::size_t target : proof.targets) {
            numbers.push_back(std::to_string(target + 1));
        }
        proof.message = numbers.size() == 1 ? fill_in(texts().no_solution_one_target, {numbers.front()})
                                            : fill_in(texts().no_solution, {listed(numbers, texts())});
        return proof;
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
    OutputBuffer output_;
    TokenReader reader_;
    Diagnostics& diagnostics_;
    MessageLines lines_;
    Answers* answers_;
    ModularAnswers* modular_;
    unsigned states_;
    std::size_t target_count_;
    std::string bound_line_;
    std::string bound_and_clear_;  // what every answer begins with, in one copy
    SwitchGrid grid_;
    std::vector<Word> targets_;
    std::vector<Word> switches_;
    std::vector<std::uint8_t> values_;   // over Z/M: a state per target
    std::vector<std::uint8_t> presses_;  // and a count per switch
    std::vector<Proof> proofs_;  // by broken checks, once put together
    Proof uncached_proof_;
    bool input_error_reported_ = false;
    // For JSON lines.
    bool puzzle_started_ = false;
    std::size_t puzzle_number_ = 0;
    std::vector<std::size_t> bad_targets_;
    std::vector<std::size_t> pressed_;
    std::string last_input_error_;
    JsonWriter json_line_;
};

}  // namespace

int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                     MessageEncoding encoding, Answers& answers, GridShape switch_grid, DialogueFormat format,
                     std::vector<bool> holes, TargetValues values) {
    // With two states a target's current state is the one to match.
    SolvingLoop loop(input, output, diagnostics, encoding, AnswerEngine{&answers, nullptr}, switch_grid, format,
                     std::move(holes), values);
    return loop.run();
}

int run_solving_loop(InputSource& input, OutputSink& output, Diagnostics& diagnostics,
                     MessageEncoding encoding, ModularAnswers& answers, GridShape switch_grid, DialogueFormat format,
                     std::vector<bool> holes, TargetValues values) {
    SolvingLoop loop(input, output, diagnostics, encoding, AnswerEngine{nullptr, &answers}, switch_grid, format,
                     std::move(holes), values);
    return loop.run();
}

int run_solving_loop(InputSource& input, OutputSink& output, OutputSink& errors,
                     MessageEncoding encoding) {
    Puzzle puzzle = built_in_puzzle();
    const LinearSystem system(std::move(puzzle.wiring));
    Answers answers(system, AnswerRule::first_match);
    Diagnostics diagnostics(errors, Language::english, encoding);
    return run_solving_loop(input, output, diagnostics, encoding, answers, puzzle.switches);
}

}  // namespace toggle_solver
