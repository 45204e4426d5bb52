#pragma once
// UTF-8, the texts of our sources, decoded to code points for drawing text.

#include <string>
#include <string_view>

namespace base
{

// UTF-8 to code points; a malformed byte, an overlong form, a surrogate or a value past U+10FFFF
// becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

} // namespace base
