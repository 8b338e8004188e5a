#pragma once
// The stored integer-list form: decimal integers joined by "," with no spaces, the empty text
// for the empty list. Reading never fails: a piece that is not a 32-bit decimal integer comes
// back empty, so the caller can drop exactly the record it belongs to and say so.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game2048 {

std::vector<std::optional<int>> ParseIntList(std::string_view text);
std::string JoinIntList(const std::vector<int>& values);

}  // namespace game2048
