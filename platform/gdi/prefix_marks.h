#pragma once
// The '&' marks of control and menu texts: "&x" marks x (the item's mnemonic, drawn
// underlined), "&&" stands for one '&', and a '&' that ends the text marks nothing and is
// dropped. DrawText reads them in code points, the popup menu in UTF-8 bytes ('&' is never part
// of a longer UTF-8 sequence).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gdi
{
// The text without its marks; marked[i] tells whether character i of the result was marked.
template <class Char>
std::basic_string<Char> StripPrefixMarks(std::basic_string_view<Char> text,
                                         std::vector<bool>& marked)
{
    std::basic_string<Char> out;
    marked.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        bool mark = false;
        if (text[i] == Char('&'))
        {
            if (++i == text.size())
                break;
            mark = text[i] != Char('&');
        }
        out.push_back(text[i]);
        marked.push_back(mark);
    }
    return out;
}
} // namespace gdi
