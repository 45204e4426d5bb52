# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -P EmbedBytes.cmake
# Writes a C++ source whose res::EmbeddedResourceImage() returns the bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
    set(body "0")
    set(size 0)
else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " body "${body}")
    math(EXPR size "${digits} / 2")
endif()
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include \"platform/res/resource_module.h\"

namespace
{
alignas(4) constexpr std::uint8_t kImage[] = {
    ${body}
};
} // namespace

std::span<const std::uint8_t> res::EmbeddedResourceImage()
{
    return std::span<const std::uint8_t>(kImage, ${size});
}
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
