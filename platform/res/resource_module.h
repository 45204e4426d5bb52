#pragma once
// A compiled resource image (.res): a sequence of entries, each a header naming the resource's
// type, name and language, followed by its data. The program's resources are one such module,
// made current at start-up; CString::LoadString and LoadBitmap then find their resources in it.

#include "platform/base/types.h"

#ifdef _WIN32
namespace res
{
// On Windows the resources are linked into the executable, where the system finds them.
inline bool UseEmbeddedResources()
{
    return true;
}
} // namespace res
#else

#include "platform/res/dialog_template.h"
#include "platform/res/dib.h"
#include "platform/res/icon_decoder.h"
#include "platform/res/string_table.h"
#include "platform/res/version_info.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace res
{
// Resource types by ordinal.
enum ResourceType : WORD
{
    kRtCursor = 1,
    kRtBitmap = 2,
    kRtIcon = 3,
    kRtMenu = 4,
    kRtDialog = 5,
    kRtString = 6,
    kRtAccelerator = 9,
    kRtRcData = 10,
    kRtGroupCursor = 12,
    kRtGroupIcon = 14,
    kRtVersion = 16,
};

constexpr WORD kLangNeutral = 0x0000;
constexpr WORD kLangJapanese = 0x0411;

struct ResourceEntry
{
    NameOrId type;
    NameOrId name;
    WORD language = 0;
    WORD memoryFlags = 0;
    DWORD dataVersion = 0;
    DWORD version = 0;
    DWORD characteristics = 0;
    std::vector<std::uint8_t> data;
};

// A name as ordinal, for lookups: NameOrId{true, id, {}}.
NameOrId Ordinal(WORD id);

class ResourceModule
{
public:
    // The module of a .res image, whose bytes are copied; nullopt when any entry is truncated or
    // malformed, with the reason in *error when given.
    static std::optional<ResourceModule> Parse(std::span<const std::uint8_t> image,
                                               std::string* error = nullptr);

    const std::vector<ResourceEntry>& Entries() const { return m_entries; }

    // The entry of that type and name in `language`; failing that one of the same primary
    // language, then a neutral one, then any. Names compare case-insensitively as Windows does
    // for ASCII letters.
    const ResourceEntry* Find(const NameOrId& type, const NameOrId& name,
                              WORD language = kLangJapanese) const;
    const ResourceEntry* Find(WORD type, WORD id, WORD language = kLangJapanese) const
    {
        return Find(Ordinal(type), Ordinal(id), language);
    }

    // Decoded resources; nullopt when absent or malformed.
    std::optional<DialogTemplate> LoadDialog(WORD id, WORD language = kLangJapanese) const;
    std::optional<std::string> LoadString(UINT id, WORD language = kLangJapanese) const;
    std::optional<std::vector<GroupIconEntry>> LoadGroupIcon(WORD id,
                                                             WORD language = kLangJapanese) const;
    // The images of icon group `id` in the group's order; nullopt if any image is bad.
    std::optional<std::vector<IconImage>> LoadIcon(WORD id, WORD language = kLangJapanese) const;
    std::optional<VersionInfo> LoadVersionInfo(WORD id = 1, WORD language = kLangJapanese) const;
    std::optional<DibImage> LoadBitmap(WORD id, WORD language = kLangJapanese) const;

private:
    std::vector<ResourceEntry> m_entries;
};

// The module the program's resources come from. Making one current also installs CString's
// string loader and registers the module's bitmaps with the drawing layer (where they stay);
// null removes the module and the string loader.
void SetCurrentModule(std::shared_ptr<const ResourceModule> module);
std::shared_ptr<const ResourceModule> CurrentModule();

// The program's own compiled resources, linked in by the build.
std::span<const std::uint8_t> EmbeddedResourceImage();

// Makes the embedded resources the current module, as the program does at start-up; false
// (and no change) when they do not parse.
inline bool UseEmbeddedResources()
{
    auto module = ResourceModule::Parse(EmbeddedResourceImage());
    if (!module)
        return false;
    SetCurrentModule(std::make_shared<const ResourceModule>(std::move(*module)));
    return true;
}
} // namespace res

#endif
