#include "dialogue/json_lines_writer.hpp"

#include <bit>

namespace toggle_solver {

void JsonLinesWriter::pass_on() {
    json_.values(std::span<const std::uint64_t>(batch_).first(batched_));
    batched_ = 0;
    constexpr std::size_t piece_bytes = 64 * 1024;
    if (json_.text().size() >= piece_bytes) {
        output_.append(json_.text());
        json_.drop_text();
    }
}

void JsonLinesWriter::begin_line(std::size_t puzzle) {
    json_.clear();
    json_.begin_object().key("puzzle").value(static_cast<std::uint64_t>(puzzle));
}

void JsonLinesWriter::end_line() {
    json_.end_object();
    output_.append(json_.text());
    output_.append("\n");
    json_.clear();
}

void JsonLinesWriter::bit_answer(std::size_t puzzle, std::span<const Word> switches) {
    std::uint64_t presses = 0;
    for (const Word word : switches) {
        presses += static_cast<std::uint64_t>(std::popcount(word));
    }
    begin_line(puzzle);
    json_.key("solved").value(true).key("presses").value(presses).key("switches").begin_array();
    for (std::size_t w = 0; w < switches.size(); ++w) {
        for (Word word = switches[w]; word != 0; word &= word - 1) {
            add(static_cast<std::uint64_t>(w * word_bits + static_cast<std::size_t>(std::countr_zero(word))) + 1);
        }
    }
    pass_on();
    json_.end_array();
    end_line();
}

void JsonLinesWriter::count_answer(std::size_t puzzle, std::span<const std::uint8_t> presses) {
    std::uint64_t total = 0;
    for (const std::uint8_t count : presses) {
        total += count;
    }
    begin_line(puzzle);
    json_.key("solved").value(true).key("presses").value(total).key("switches").begin_array();
    for (std::size_t s = 0; s < presses.size(); ++s) {
        if (presses[s] != 0) {
            add(static_cast<std::uint64_t>(s) + 1);
        }
    }
    pass_on();
    json_.end_array();
    if (states_ != 2) {  // else every count is 1
        json_.key("counts").begin_array();
        for (const std::uint8_t count : presses) {
            if (count != 0) {
                add(std::uint64_t{count});
            }
        }
        pass_on();
        json_.end_array();
    }
    end_line();
}

void JsonLinesWriter::unmatchable(std::size_t puzzle, std::span<const std::size_t> targets) {
    begin_line(puzzle);
    json_.key("solved").value(false).key("reason").value("values").key("targets").begin_array();
    for (const std::size_t target : targets) {
        add(static_cast<std::uint64_t>(target) + 1);
    }
    pass_on();
    json_.end_array();
    end_line();
}

void JsonLinesWriter::unsolvable(std::size_t puzzle, ProofTargets proof,
                                 std::span<const std::uint8_t> weights) {
    begin_line(puzzle);
    json_.key("solved").value(false).key("reason").value("unsolvable").key("proof").begin_array();
    for (const TargetNumber target : proof) {
        add(std::uint64_t{target} + 1);
    }
    pass_on();
    json_.end_array();
    if (!weights.empty()) {
        json_.key("weights").begin_array();
        for (const TargetNumber target : proof) {
            add(std::uint64_t{weights[target]});
        }
        pass_on();
        json_.end_array();
    }
    end_line();
}

void JsonLinesWriter::sequence_answer(std::size_t puzzle, std::span<const std::uint32_t> presses,
                                      std::span<const std::uint8_t> /*counts*/) {
    begin_line(puzzle);
    json_.key("solved").value(true).key("presses").value(static_cast<std::uint64_t>(presses.size()));
    json_.key("sequence").begin_array();
    for (const std::uint32_t press : presses) {
        add(std::uint64_t{press} + 1);
    }
    pass_on();
    json_.end_array();
    end_line();
}

void JsonLinesWriter::dead_end(std::size_t puzzle, std::uint64_t reachable) {
    begin_line(puzzle);
    json_.key("solved").value(false).key("reason").value("lit-only").key("reachable").value(reachable);
    end_line();
}

void JsonLinesWriter::failed(std::size_t puzzle, const PuzzleFailure& failure) {
    begin_line(puzzle);
    json_.key("error").value(failure.text).key("code").value(code_name(failure.code));
    end_line();
}

}  // namespace toggle_solver
