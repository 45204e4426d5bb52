/*
 * Decodes a version block, a tree of length-prefixed nodes, into plain structures.
 * DecodeVersionInfo reads the root and then its children; ReadNode parses a single level and hands
 * back the children as undecoded spans, so callers descend by calling it again on those. The spans
 * point into the caller's bytes, which must outlive the nodes, while the strings in the result are
 * copies. A malformed node met on the way discards the whole result.
 */
#include "platform/res/version_info.h"

#include "platform/res/byte_reader.h"

namespace res
{
namespace
{
constexpr DWORD kFixedSignature = 0xFEEF04BD;
constexpr std::size_t kFixedSize = 52;
constexpr WORD kTextType = 1;

// One node of the block: wLength, wValueLength, wType, its key, its value, its children; each
// part starts on a 32-bit boundary of the resource data.
struct Node
{
    std::string key;
    WORD type = 0;
    std::span<const std::uint8_t> value;
    std::vector<std::span<const std::uint8_t>> children; // each spans the data from its own start
};

// `data` starts at the node; the node's length bounds everything read.
std::optional<Node> ReadNode(std::span<const std::uint8_t> data)
{
    ByteReader head(data);
    WORD length = head.U16();
    // The three WORD fields alone take 6 bytes, so no node can be shorter.
    if (!head.ok() || length < 6 || length > data.size())
        return std::nullopt;
    ByteReader in(data.first(length));
    // Steps over the length, already read through head.
    in.U16();
    WORD valueLength = in.U16();
    Node node;
    node.type = in.U16();
    node.key = in.Sz();
    in.Align(4);
    // Text values are counted in UTF-16 units, others in bytes: a valueLength of 5 means 10 bytes
    // for type 1 and 5 otherwise.
    std::size_t valueBytes = node.type == kTextType ? valueLength * std::size_t{2} : valueLength;
    node.value = in.Bytes(valueBytes);
    if (!in.ok())
        return std::nullopt;
    // Children follow on the next boundary; a node that ends without that padding has none.
    while (in.remaining() > 0)
    {
        in.Align(4);
        if (!in.ok() || in.remaining() == 0)
            break;
        std::size_t start = in.pos();
        ByteReader peek(data.subspan(start, in.remaining()));
        WORD childLength = peek.U16();
        // The minimum of 6 also keeps the loop moving; a child of length 0 would be met again on
        // every pass.
        if (!peek.ok() || childLength < 6 || childLength > in.remaining())
            return std::nullopt;
        node.children.push_back(data.subspan(start, childLength));
        in.Skip(childLength);
    }
    return node;
}

// The text ends at the first null, or with the value if there is none; an odd last byte is
// ignored.
std::string TextValue(std::span<const std::uint8_t> value)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2)
    {
        char16_t c = static_cast<char16_t>(value[i] | (value[i + 1] << 8));
        if (c == 0)
            break;
        text += c;
    }
    return Utf16ToUtf8(text);
}

// The children are tables, and each table's children are key and value pairs. Order and duplicates
// are kept, so FindString's first match is the first in the block.
bool ReadStringFileInfo(const Node& info, VersionInfo& out)
{
    for (auto tableData : info.children)
    {
        auto table = ReadNode(tableData);
        if (!table)
            return false;
        VersionStringTable strings;
        strings.key = table->key;
        for (auto entryData : table->children)
        {
            auto entry = ReadNode(entryData);
            if (!entry)
                return false;
            strings.strings.emplace_back(entry->key, TextValue(entry->value));
        }
        out.stringTables.push_back(std::move(strings));
    }
    return true;
}

bool ReadVarFileInfo(const Node& info, VersionInfo& out)
{
    for (auto varData : info.children)
    {
        auto var = ReadNode(varData);
        if (!var)
            return false;
        if (var->key != "Translation")
            continue;
        ByteReader in(var->value);
        // A 10-byte value gives two translations; the 2 bytes left over are ignored.
        while (in.remaining() >= 4)
            out.translations.push_back(in.U32());
    }
    return true;
}
} // namespace

// Keys are compared case-sensitively. The result points into stringTables, so it lasts only while
// this object and its tables stay unchanged.
const std::string* VersionInfo::FindString(const std::string& name) const
{
    for (const auto& table : stringTables)
        for (const auto& [key, value] : table.strings)
            if (key == name)
                return &value;
    return nullptr;
}

std::optional<VersionInfo> DecodeVersionInfo(std::span<const std::uint8_t> data)
{
    auto root = ReadNode(data);
    if (!root || root->key != "VS_VERSION_INFO")
        return std::nullopt;
    VersionInfo info;
    // A root without a value is accepted and leaves fixed unset.
    if (!root->value.empty())
    {
        ByteReader in(root->value);
        FixedFileInfo f;
        f.signature = in.U32();
        f.strucVersion = in.U32();
        f.fileVersionMS = in.U32();
        f.fileVersionLS = in.U32();
        f.productVersionMS = in.U32();
        f.productVersionLS = in.U32();
        f.fileFlagsMask = in.U32();
        f.fileFlags = in.U32();
        f.fileOS = in.U32();
        f.fileType = in.U32();
        f.fileSubtype = in.U32();
        f.fileDateMS = in.U32();
        f.fileDateLS = in.U32();
        // The thirteen DWORDs read above make exactly 52 bytes; a longer value is refused like a
        // shorter one.
        if (!in.ok() || root->value.size() != kFixedSize || f.signature != kFixedSignature)
            return std::nullopt;
        info.fixed = f;
    }
    for (auto childData : root->children)
    {
        auto child = ReadNode(childData);
        if (!child)
            return std::nullopt;
        // Stays true for children with other keys, which are skipped.
        bool ok = true;
        if (child->key == "StringFileInfo")
            ok = ReadStringFileInfo(*child, info);
        else if (child->key == "VarFileInfo")
            ok = ReadVarFileInfo(*child, info);
        if (!ok)
            return std::nullopt;
    }
    return info;
}
} // namespace res
