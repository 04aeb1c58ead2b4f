#pragma once
// Per-cent texts of the bar's fields: a number as a stream reads it in the classic locale,
// optionally followed by the word "%" and nothing else.
#include <optional>
#include <string>

// The number typed, before any scaling; empty when the text is no such per-cent text or the
// number is not finite.
std::optional<double> ParsePercent(const std::string& text);
