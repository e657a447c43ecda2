#pragma once

#include <initializer_list>
#include <string>
#include <span>
#include <string_view>

#include "language/language.hpp"

namespace toggle_solver {

// Everything the program says besides the dialogue, in one language, as
// UTF-8. "{1}" and "{2}" mark where the details go, so each language can
// put them where its word order wants them.
// A text found by its key, for what is described in a table elsewhere (a
// board's kind, by its description's text key).
struct KeyedText {
    std::string_view key;
    std::string_view text;
};

struct MessageCatalog {
    std::string_view not_a_whole_number;        // {1} target, {2} the quoted token
    std::string_view value_not_matchable;       // {1} target, {2} the value
    std::string_view value_beyond_states;       // {1} target, {2} the value, {3} the largest state
    std::string_view long_value;                // {1} first digits, {2} digit count
    std::string_view cut_token;                 // {1} the token's length in bytes
    std::string_view input_ended_inside_puzzle; // {1} values read, {2} values a puzzle has
    std::string_view no_solution;               // {1} the targets of the proof, listed
    std::string_view no_solution_one_target;    // {1} the one target of the proof
    // {1} the weighted targets, joined by " + ", {2} the states, {3} the sum
    std::string_view no_solution_weighted;
    std::string_view weighted_target;           // {1} weight (2 or more), {2} target
    std::string_view plain_target;              // {1} target
    std::string_view list_separator;            // between listed numbers
    std::string_view list_last_separator;       // before the last listed number
    std::string_view cannot_read_input;         // {1} the system's reason
    std::string_view cannot_write_output;       // {1} the system's reason
    std::string_view cannot_write_diagnostics;  // {1} the system's reason
    std::string_view unknown_option;            // {1} the quoted argument
    std::string_view unexpected_argument;       // {1} the quoted argument
    std::string_view missing_option_argument;   // {1} the option
    std::string_view repeated_option;           // {1} the option
    std::string_view conflicting_options;       // {1} an option, {2} the option it cannot go with
    std::string_view fewest_refused;            // {1} the dimension, {2} the limit
    std::string_view fewest_refused_states;     // {1} the limit of quiet combinations
    std::string_view fewest_refused_walk_entries;  // {1} patterns x kinds of switch, {2} the limit
    std::string_view fewest_refused_walk_steps;    // {1} the walk's steps, {2} the limit
    std::string_view analysis_progress;         // {1} percent done
    std::string_view out_of_memory;
    // Why a puzzle was refused; the place ("file:line: ") goes before.
    std::string_view puzzle_cannot_open;        // {1} the system's reason
    std::string_view puzzle_is_directory;
    std::string_view puzzle_cannot_read;        // {1} the system's reason
    std::string_view puzzle_no_header;
    std::string_view puzzle_expected_switches;  // {1} what was there
    std::string_view puzzle_expected_targets;   // {1} what was there
    std::string_view puzzle_unknown_keyword;    // {1} the quoted keyword
    std::string_view puzzle_repeated_header;    // {1} the keyword
    std::string_view puzzle_bad_size;           // {1} the keyword, {2} the quoted size
    std::string_view puzzle_bad_board_size;     // {1} "board", {2} the quoted size
    std::string_view puzzle_row_too_short;      // {1} target, {2} digits, {3} digits needed
    std::string_view puzzle_row_too_long;       // {1} target, {2} digits needed
    std::string_view puzzle_bad_row_character;  // {1} target, {2} the quoted text
    std::string_view puzzle_missing_rows;       // {1} rows read, {2} rows needed
    std::string_view puzzle_extra_row;          // {1} rows needed
    std::string_view puzzle_bad_board_name;     // {1} the quoted name, {2} the rules, joined by "or"
    std::string_view puzzle_bad_states;         // {1} the line
    std::string_view puzzle_misplaced_states;
    std::string_view puzzle_bad_entry;          // {1} target, {2} the quoted entry, {3} the largest entry
    std::string_view puzzle_too_large_for_states;  // {1} states, {2} the most switches and targets
    std::string_view puzzle_board_too_large_for_states;  // {1} states, {2} the longest side
    std::string_view puzzle_bad_rule;           // {1} the quoted name, {2} the rules, joined by "and"
    std::string_view puzzle_rule_and_stencil;
    std::string_view puzzle_bad_stencil_row;    // {1} the quoted row
    std::string_view puzzle_stencil_sides;      // {1} rows, {2} columns
    std::string_view puzzle_bad_shape_row;      // {1} row, {2} the quoted row, {3} columns
    std::string_view puzzle_missing_shape_rows; // {1} rows read, {2} rows needed
    std::string_view puzzle_no_cells;
    std::string_view puzzle_missing_rule_name;  // {1} the rules, joined by "or"
    std::string_view puzzle_states_before_headers;
    std::string_view puzzle_text_after_rows;    // {1} the quoted line
    std::string_view puzzle_unknown_board_keyword;  // {1} the quoted line
    std::string_view puzzle_keyword_in_capitals;    // {1} the quoted word, {2} the keyword it spells
    std::string_view puzzle_extra_shape_row;    // {1} rows needed
    std::string_view puzzle_line_too_long;      // {1} the quoted line, {2} the most bytes
    std::string_view puzzle_first_line_too_long;  // {1} the quoted line, {2} the most bytes
    std::string_view puzzle_utf16_without_mark;
    // {1} estimated seconds of work, {2} estimated MiB; {3} and {4} the limits
    std::string_view puzzle_too_costly;
    std::string_view puzzle_stencil_too_large;  // {1} cells a row, {2} the most rows, {3} the most cells
    std::string_view puzzle_repeated_board_line;  // {1} the keyword
    std::string_view puzzle_not_text;           // {1} the first bytes, in hexadecimal
    std::string_view puzzle_bad_count;  // {1} the keyword, {2} the quoted count, {3} the largest
    std::string_view puzzle_bad_graph_line;  // {1} the quoted line
    std::string_view puzzle_bad_edge;  // {1} the quoted edge
    std::string_view puzzle_no_such_node;  // {1} node, {2} nodes
    std::string_view puzzle_edge_loop;  // {1} node
    std::string_view puzzle_repeated_edge;  // {1} and {2} the nodes
    std::string_view puzzle_bad_self;  // {1} the quoted line
    std::string_view puzzle_bad_place;  // {1} the quoted line
    std::string_view puzzle_repeated_place;  // {1} node
    std::string_view puzzle_bad_list_line;  // {1} the quoted line
    std::string_view puzzle_bad_list_entry;  // {1} switch, {2} the quoted entry
    std::string_view puzzle_no_such_switch;  // {1} switch, {2} switches
    std::string_view puzzle_repeated_switch;  // {1} switch
    std::string_view puzzle_no_such_target;  // {1} switch, {2} target, {3} targets
    std::string_view puzzle_repeated_target;  // {1} switch, {2} target
    std::string_view puzzle_bad_amount;  // {1} switch, {2} target, {3} the amount, {4} the largest
    std::string_view puzzle_states_after_edges;
    std::string_view puzzle_bad_grid_board_name;  // {1} the quoted name, {2} its forms
    std::string_view puzzle_board_too_many_cells;  // {1} cells, {2} the most cells, {3} states
    std::string_view puzzle_grid_board_too_large;  // {1} the drawn board's RxC, {2} the longest side, {3} states
    std::string_view end_of_file;               // in place of what was there
    // --help is these texts around the options, which come from the
    // command line's table: the usage up to the options' heading, with the
    // built-in puzzle's {1} targets, {2} switches and {3} their numbering;
    // {1} the options whose argument may be joined to them; and the rest.
    std::string_view usage;
    std::string_view usage_joined_arguments;
    std::string_view usage_after_options;
    std::string_view slash_question_too;        // filled into --help's line on Windows
    // How the rules of boards are listed: between two, and before the last
    // (where the list says "or" and where it says "and").
    std::string_view rule_list_separator;
    std::string_view rule_list_last_or;
    std::string_view rule_list_last_and;
    // In --puzzle's help: the default rule ({1} its name), and before the
    // last rule, which starts the next line.
    std::string_view usage_default_rule;
    std::string_view usage_rule_list_last;
    // In --puzzle's help, what each board on another grid is, by its text key.
    std::span<const KeyedText> grid_board_kinds;
    std::string_view usage_targets_title;       // over the numbering
    std::string_view usage_switches_title;
    // The compact form and images.
    std::string_view compact_needs_few_states;  // {1} the puzzle's states
    std::string_view compact_not_a_digit;      // {1} target, {2} the quoted character
    std::string_view compact_row_length;        // {1} row, {2} its cells, {3} the grid's width
    std::string_view compact_hole;              // {1} row, {2} column
    std::string_view image_cannot_open;         // {1} the file, {2} the system's reason
    std::string_view image_cannot_read;         // {1} the file, {2} the system's reason
    std::string_view image_cannot_write;        // {1} the file, {2} the system's reason
    std::string_view image_cannot_remove;       // {1} the file, {2} the system's reason
    std::string_view image_not_netpbm;          // {1} the file
    std::string_view image_bad_header;          // {1} the file
    std::string_view image_wide_maxval;         // {1} the file
    std::string_view image_wrong_size;          // {1} the file, {2} width, {3} height, {4} columns, {5} rows
    std::string_view image_wrong_maxval;        // {1} the file, {2} its maxval, {3} states, {4} the maxval needed
    std::string_view image_bad_pixel;           // {1} the file, {2} pixel
    std::string_view image_pixel_beyond;        // {1} the file, {2} pixel, {3} its value, {4} maxval
    std::string_view image_ended_early;         // {1} the file, {2} pixels read, {3} pixels needed
    std::string_view image_large_maxval;        // {1} the file, {2} its maxval, {3} the largest taken
    std::string_view image_bad_pixel_written;   // {1} the file, {2} pixel, {3} the quoted pixel
    // A proof too long to list: {1} its targets, {2} the first few, listed
    std::string_view no_solution_long;
    // {1} its targets, {2} the first weighted targets, {3} the states, {4} the sum
    std::string_view no_solution_weighted_long;
    std::string_view reading_progress;          // {1} percent done
    std::string_view writing_progress;          // {1} percent done
    std::string_view solving_progress;          // {1} percent done
    std::string_view elimination_progress;      // {1} percent done, before a report
    std::string_view counting_progress;         // {1} percent done, of the bound line
    // The lit-only game.
    std::string_view lit_only_not_own_targets;
    std::string_view lit_only_too_many_patterns;  // {1} states, {2} targets, {3} the most patterns
    std::string_view lit_only_dead_end;         // {1} the patterns that can be reached
    std::string_view table_progress;            // {1} percent done, of a --table
    std::string_view table_bad_family;          // {1} the quoted family
    std::string_view table_bad_range;           // {1} the quoted range
    std::string_view table_too_costly;          // {1} the family, {2} the range
    // The facts of a plus board past the sides any engine builds.
    std::string_view facts_progress;            // {1} percent done
    // {1} the board, {2} the longest side, {3} the shorter with 2 states, {4} with more
    std::string_view facts_too_large;
    // A bound line too costly to count: {1} the board, {2} its digits,
    // {3} its work in seconds, {4} its memory with the engine's in MiB,
    // {5} and {6} the budget's
    std::string_view bound_line_too_costly;
};

[[nodiscard]] const MessageCatalog& message_catalog(Language language);

// text with "{1}", "{2}", ... replaced by the details, in order. A Korean
// particle right after a detail that is a number takes the form that the
// number's reading calls for ("Z/12는", "20이에요", "1이어야"), whichever form
// the text has.
[[nodiscard]] std::string fill_in(std::string_view text,
                                  std::initializer_list<std::string_view> details);

}  // namespace toggle_solver
