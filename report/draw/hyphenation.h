// Word hyphenation of the memo layout's word break: a syllable rule over a fixed set of
// vowel and consonant byte values. Text in other code pages is judged by the same bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace report {

// The positions p (hyphenation allowed after the p-th letter, ascending) of an
// upper-case word.
std::vector<std::size_t> hyphenPoints(std::string_view upperWord);

// The word of t starting at index from runs up to the first space, '.', ',', '-' or
// ';' at or after index k (or to the end); k - from of its letters fit on the line.
// Returns how many of its letters go before the hyphen, 0 when it cannot be hyphenated
// there.
std::size_t hyphenateWord(std::string_view t, std::size_t from, std::size_t k);

}  // namespace report
