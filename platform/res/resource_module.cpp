/*
 * Parses a .res image into a list of entries and serves typed lookups from it. Each Load method
 * picks an entry with Find, which settles the language, and passes its bytes to the matching
 * decoder; a missing entry and undecodable data both give nullopt. One module can be made current
 * for the whole process: its bitmaps go to the drawing layer and a callback answers string
 * requests from it. The pointer to that module is shared state behind a mutex and is handed out as
 * a shared_ptr copy.
 */
#include "platform/res/resource_module.h"

#include "platform/base/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/res/byte_reader.h"
#include "platform/res/dialog_decoder.h"

#include <mutex>

namespace res
{
namespace
{
// DataSize, HeaderSize, the two shortest names (ordinals) and the fixed tail.
constexpr std::size_t kMinHeaderSize = 32;

// Folds ASCII letters only, independent of the locale; the bytes of multi-byte UTF-8 characters
// pass through unchanged.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// An ordinal never matches a string, even one that spells the same number.
bool SameName(const NameOrId& a, const NameOrId& b)
{
    if (a.isId != b.isId)
        return false;
    if (a.isId)
        return a.id == b.id;
    if (a.name.size() != b.name.size())
        return false;
    for (std::size_t i = 0; i < a.name.size(); ++i)
        if (AsciiLower(a.name[i]) != AsciiLower(b.name[i]))
            return false;
    return true;
}

WORD PrimaryLanguage(WORD language)
{
    // The low ten bits hold the primary language, the rest the sublanguage: 0x0409 and 0x0809 both
    // give 0x009.
    return language & 0x3FF;
}

bool Fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

// Reads the entry starting at `start`; on success `next` is where the following one starts.
bool ReadEntry(std::span<const std::uint8_t> image, std::size_t start, ResourceEntry& entry,
               std::size_t& next, std::string* error)
{
    ByteReader sizes(image.subspan(start));
    DWORD dataSize = sizes.U32();
    DWORD headerSize = sizes.U32();
    if (!sizes.ok())
        return Fail(error, "truncated entry header");
    // The sizes are checked by subtraction, one after the other, because adding two values from
    // the file could overflow.
    const std::size_t left = image.size() - start;
    if (headerSize < kMinHeaderSize || headerSize > left)
        return Fail(error, "entry header size out of range");
    if (dataSize > left - headerSize)
        return Fail(error, "entry data size out of range");

    // This reader sees the header alone, so a name without a terminator fails here instead of
    // running on into the entry's data.
    ByteReader header(image.subspan(start, headerSize));
    // Steps over the two sizes already read. Starting at the entry's beginning keeps Align(4)
    // below counting from there.
    header.Skip(8);
    entry.type = header.NameOrOrdinal();
    entry.name = header.NameOrOrdinal();
    header.Align(4);
    entry.dataVersion = header.U32();
    entry.memoryFlags = header.U16();
    entry.language = header.U16();
    entry.version = header.U32();
    entry.characteristics = header.U32();
    if (!header.ok())
        return Fail(error, "entry header does not hold its fields");

    auto data = image.subspan(start + headerSize, dataSize);
    // Copied, so the module can outlive the image it was parsed from.
    entry.data.assign(data.begin(), data.end());
    // Entries start on 32-bit boundaries; the last one may end without its padding.
    std::size_t end = start + headerSize + dataSize;
    // Rounds up to a multiple of 4: an end of 45 gives 48. The min keeps an unpadded last entry
    // from pointing past the image, where the next subspan would be invalid.
    next = std::min(image.size(), (end + 3) & ~std::size_t{3});
    return true;
}

std::mutex g_currentLock;
std::shared_ptr<const ResourceModule> g_current; // guarded by g_currentLock

bool LoadStringFromCurrent(UINT nID, std::string& out)
{
    // Holding this shared_ptr keeps the module alive during the lookup even if another one is made
    // current meanwhile.
    auto module = CurrentModule();
    if (!module)
        return false;
    auto text = module->LoadString(nID);
    if (!text)
        return false;
    out = std::move(*text);
    return true;
}
} // namespace

NameOrId Ordinal(WORD id)
{
    NameOrId n;
    n.isId = true;
    n.id = id;
    return n;
}

// One bad entry rejects the whole image. An empty image is valid and gives a module without
// entries.
std::optional<ResourceModule> ResourceModule::Parse(std::span<const std::uint8_t> image,
                                                    std::string* error)
{
    ResourceModule module;
    std::size_t pos = 0;
    // The loop ends because a header takes at least 32 bytes, so each pass moves pos forward.
    while (pos < image.size())
    {
        ResourceEntry entry;
        std::size_t next = 0;
        if (!ReadEntry(image, pos, entry, next, error))
            return std::nullopt;
        // The image opens with an empty entry of type 0 that marks it as a 32-bit .res file.
        if (!(entry.type.isId && entry.type.id == 0))
            module.m_entries.push_back(std::move(entry));
        pos = next;
    }
    return module;
}

// An exact language match wins at once. Otherwise the choice is the first entry with the same
// primary language, then the first neutral one, then the first of any language; null means that no
// entry has this type and name. The pointer refers into m_entries and is valid only while the
// module lives.
const ResourceEntry* ResourceModule::Find(const NameOrId& type, const NameOrId& name,
                                          WORD language) const
{
    const ResourceEntry* samePrimary = nullptr;
    const ResourceEntry* neutral = nullptr;
    const ResourceEntry* any = nullptr;
    for (const auto& e : m_entries)
    {
        if (!SameName(e.type, type) || !SameName(e.name, name))
            continue;
        if (e.language == language)
            return &e;
        if (!samePrimary && PrimaryLanguage(e.language) == PrimaryLanguage(language))
            samePrimary = &e;
        if (!neutral && e.language == kLangNeutral)
            neutral = &e;
        if (!any)
            any = &e;
    }
    return samePrimary ? samePrimary : neutral ? neutral : any;
}

std::optional<DialogTemplate> ResourceModule::LoadDialog(WORD id, WORD language) const
{
    const ResourceEntry* e = Find(kRtDialog, id, language);
    return e ? DecodeDialogTemplate(e->data) : std::nullopt;
}

std::optional<std::string> ResourceModule::LoadString(UINT id, WORD language) const
{
    // String ids are 16 bits wide; a larger one is refused before the block id is worked out.
    if (id > 0xFFFF)
        return std::nullopt;
    const ResourceEntry* e = Find(kRtString, StringBlockId(id), language);
    if (!e)
        return std::nullopt;
    auto block = DecodeStringBlock(e->data);
    // Strings are stored in blocks of 16, so id 37 is slot 5 of its block. An empty slot counts as
    // a missing string.
    if (!block || (*block)[id % 16].empty())
        return std::nullopt;
    return (*block)[id % 16];
}

std::optional<std::vector<GroupIconEntry>> ResourceModule::LoadGroupIcon(WORD id,
                                                                         WORD language) const
{
    const ResourceEntry* e = Find(kRtGroupIcon, id, language);
    return e ? DecodeGroupIcon(e->data) : std::nullopt;
}

// All or nothing: one image that is missing or fails to decode discards the icon. On success the
// images keep the order of the group's directory.
std::optional<std::vector<IconImage>> ResourceModule::LoadIcon(WORD id, WORD language) const
{
    auto group = LoadGroupIcon(id, language);
    if (!group)
        return std::nullopt;
    std::vector<IconImage> images;
    for (const auto& entry : *group)
    {
        // The language is resolved anew for each image, so it may come from a different language
        // than the group did.
        const ResourceEntry* e = Find(kRtIcon, entry.iconId, language);
        if (!e)
            return std::nullopt;
        auto image = DecodeIconImage(e->data);
        if (!image)
            return std::nullopt;
        images.push_back(std::move(*image));
    }
    return images;
}

std::optional<VersionInfo> ResourceModule::LoadVersionInfo(WORD id, WORD language) const
{
    const ResourceEntry* e = Find(kRtVersion, id, language);
    return e ? DecodeVersionInfo(e->data) : std::nullopt;
}

std::optional<DibImage> ResourceModule::LoadBitmap(WORD id, WORD language) const
{
    const ResourceEntry* e = Find(kRtBitmap, id, language);
    // Bitmap resources carry no AND mask, so the header's height is the image's own.
    return e ? DecodeDib(e->data, false) : std::nullopt;
}

namespace
{
// Hands the module's bitmaps, those named by ordinal as LoadBitmap finds them, to the drawing
// layer; a bitmap that does not decode is left out.
void RegisterBitmaps(const ResourceModule& module)
{
    for (const auto& e : module.Entries())
    {
        if (!e.type.isId || e.type.id != kRtBitmap || !e.name.isId)
            continue;
        // Looks the image up by id instead of decoding this entry, so that the language choice is
        // LoadBitmap's. An id present in several languages is therefore registered repeatedly with
        // the same image.
        auto image = module.LoadBitmap(e.name.id);
        if (image)
            gdi::RegisterBitmapResource(e.name.id, image->width, image->height,
                                        std::move(image->xrgb));
    }
}
} // namespace

void SetCurrentModule(std::shared_ptr<const ResourceModule> module)
{
    // Noted now because the move below leaves module null.
    bool installed = module != nullptr;
    // Done before the lock is taken, so decoding the bitmaps does not hold up callers of
    // CurrentModule.
    if (module)
        RegisterBitmaps(*module);
    {
        std::lock_guard<std::mutex> lock(g_currentLock);
        g_current = std::move(module);
    }
    // Comes after the module is stored, so a newly installed callback finds it in place.
    SetStringResourceLoader(installed ? &LoadStringFromCurrent : nullptr);
}

std::shared_ptr<const ResourceModule> CurrentModule()
{
    std::lock_guard<std::mutex> lock(g_currentLock);
    // The copy is made under the lock, and the caller's reference keeps the module alive after a
    // later replacement.
    return g_current;
}
} // namespace res
