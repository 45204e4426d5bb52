// What the system reads of pellin.exe's resources: the version block as Explorer's properties
// show it, the icon in both sizes, the dialogs, the system-menu string, all Japanese; and the
// DPI awareness its manifest declares.

#include "platform/base/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr WORD kJapanese = 0x0411;

// pellin.exe lies at the top of the build tree, two folders above this test.
std::wstring ProgramPath()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    for (int up = 0; up < 3; ++up)
        path.resize(path.find_last_of(L"\\/"));
    return path + L"\\pellin.exe";
}

class PellinExe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hModule = LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_hModule, nullptr) << base::WideToUtf8(ProgramPath().c_str());
    }
    void TearDown() override
    {
        if (m_hModule)
            FreeLibrary(m_hModule);
    }

    HMODULE m_hModule = nullptr;
};

// The version strings as Explorer reads them: the first translation's string block.
TEST_F(PellinExe, VersionBlockIsWhatExplorerShows)
{
    const std::wstring path = ProgramPath();
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileOS, DWORD{VOS__WINDOWS32});
    EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &len));
    ASSERT_GE(len, 4u);
    EXPECT_EQ(translation[0], kJapanese);
    EXPECT_EQ(translation[1], 1200);

    const struct
    {
        const wchar_t* name;
        const char* value;
    } strings[] = {
        {L"FileDescription", "Pellin MFC ｱﾌﾟﾘｹｰｼｮﾝ"},
        {L"FileVersion", "1, 0, 0, 1"},
        {L"InternalName", "Pellin"},
        {L"OriginalFilename", "Pellin.EXE"},
        {L"ProductName", "Pellin ｱﾌﾟﾘｹｰｼｮﾝ"},
        {L"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& s : strings)
    {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\041104B0\\") + s.name;
        wchar_t* value = nullptr;
        ASSERT_TRUE(
            VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &len))
            << base::WideToUtf8(s.name);
        EXPECT_EQ(base::WideToUtf8(value), s.value) << base::WideToUtf8(s.name);
    }
}

// Icon group 128 holds a 32 and a 16 pixel image, which the system picks for each size.
TEST_F(PellinExe, IconGroupHasBothSizes)
{
    HRSRC group =
        FindResourceExW(m_hModule, MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(128), kJapanese);
    ASSERT_NE(group, nullptr);
    auto* dir = static_cast<BYTE*>(LockResource(LoadResource(m_hModule, group)));
    ASSERT_NE(dir, nullptr);
    std::vector<int> ids;
    for (int size : {32, 16})
    {
        const int id = LookupIconIdFromDirectoryEx(dir, TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << size;
        HRSRC image =
            FindResourceExW(m_hModule, MAKEINTRESOURCEW(3), MAKEINTRESOURCEW(id), kJapanese);
        ASSERT_NE(image, nullptr) << size;
        auto* header = static_cast<BITMAPINFOHEADER*>(LockResource(LoadResource(m_hModule, image)));
        EXPECT_EQ(header->biWidth, size);
        EXPECT_EQ(header->biHeight, 2 * size); // the colour image over the mask
        EXPECT_EQ(header->biBitCount, 4);
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]);
}

TEST_F(PellinExe, DialogsAndTheMenuStringAreJapanese)
{
    for (int id : {100, 102})
        EXPECT_NE(FindResourceExW(m_hModule, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), kJapanese),
                  nullptr)
            << id;
    const wchar_t* text = nullptr;
    const int n = LoadStringW(m_hModule, 101, reinterpret_cast<LPWSTR>(&text), 0);
    EXPECT_EQ(base::WideToUtf8(text, n), "Pellin のﾊﾞｰｼﾞｮﾝ情報(&A)...");
}
} // namespace

// The system reads the manifest's DPI settings through an activation context made from it: the
// program is aware of each monitor's DPI, in the form of Windows 10's version 2 and, where that
// is unknown, the older ones.
TEST(PellinExeManifest, DeclaresPerMonitorDpiAwarenessWithTheOlderFormsAsFallbacks)
{
    const std::wstring path = ProgramPath();
    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1); // CREATEPROCESS_MANIFEST_RESOURCE_ID
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "no manifest the system can read in pellin.exe";
    auto setting = [context](const wchar_t* nameSpace, const wchar_t* name) {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, nameSpace, name, value, 128, &written))
            return std::string("(none)");
        return base::WideToUtf8(value);
    };
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              "PerMonitorV2, PerMonitor");
    EXPECT_EQ(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
              "true/pm");
    ReleaseActCtx(context);
}
