// SPDX-License-Identifier: MIT
// Lines in visual order, for terminals that do not apply the bidirectional algorithm (xterm and
// many others): reordered by GNU FriBidi as a terminal that applies it would show them, with
// the Arabic letters in their joined forms, and without the direction marks.
#pragma once

#include <string>
#include <string_view>

namespace pdate {

// One line of well-formed UTF-8 (without its line end), in logical order and left to right as
// a paragraph, in visual order: the left-to-right paragraph's runs of right-to-left text
// reversed and their letters shaped (FriBidi's reordering, mirroring and Arabic joining, the
// same as `fribidi --ltr --nopad --nobreak --clean`), and the explicit direction marks and
// controls taken out, and the joiners and non-joiners once shaping has used them, as is the filler
// that joining lam and alef into one letter leaves (so that the line may be a column shorter). SGR
// colour sequences (ESC [ ... m) pass through where they stand.
std::string visualOrder(std::string_view line);

// A line in logical order, for a terminal that applies the bidirectional algorithm, with the
// direction marks that are to govern it from its start: after its first character when that
// has no strong direction (a blank, a digit, a bracket), before it otherwise or when it begins
// an escape sequence. VTE terminals store a mark with the character before it and drop one that
// begins a line, which has none; after such a character the marks reorder the line as they would
// before it, in FriBidi and in terminals that keep them all (mlterm).
std::string withLeadingMarks(std::string_view marks, std::string_view line);

// Whether a terminal does not apply the bidirectional algorithm, so that --bidi=auto writes
// lines in visual order to it: PDATE_BIDI=visual or logical decides when set; else TERM names
// one of the terminals known to show text in the order received (xterm, the Linux console,
// rxvt, st, alacritty, kitty, foot, screen and tmux, whose panes show what they receive) and
// neither VTE_VERSION nor MLTERM (set by VTE terminals and mlterm, which apply the algorithm)
// is set.
bool terminalShowsVisualOrder();

}  // namespace pdate
