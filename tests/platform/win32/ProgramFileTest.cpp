// What a Windows user sees of merniks.exe before running it: its version resource, its manifest,
// and every resource in Russian (1049) only.

#include "platform/win32/ProgramWindows.h"
#include "platform/win32/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merniks {
namespace {

using namespace testing;

// Maps the built programs as data and checks the resources embedded in them, so neither program is
// ever run. The fixture opens one file before each test and frees it afterwards. The tests either
// list a resource's languages or search its raw bytes, which are fetched by type and name. The
// parameterized fixture reuses all of this and changes only which file is opened.
constexpr WORD Russian = MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA);

// The cut keeps the trailing separator; with no separator, npos + 1 wraps to 0 and the bare name
// is returned.
std::wstring ProgramPath(std::wstring_view name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path);
    return program.substr(0, program.find_last_of(L"\\/") + 1) + std::wstring(name);
}

class ProgramFile : public ::testing::Test {
protected:
    void SetUp() override { Open(L"merniks.exe"); }
    // A failed assertion leaves only this function, but being fatal inside SetUp it also makes
    // GoogleTest skip the test body.
    void Open(std::wstring_view name) {
        Module = LoadLibraryExW(ProgramPath(name).c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(Module, nullptr) << win32::ToUtf8(name) << " next to the test program";
    }
    void TearDown() override {
        // TearDown runs even after a failed Open, when there is nothing to free.
        if (Module != nullptr)
            FreeLibrary(Module);
    }

    // A missing resource gives an empty string, which the callers' size check or searches then
    // report.
    std::string Bytes(const wchar_t* type, const wchar_t* name) const {
        HRSRC found = FindResourceExW(Module, type, name, Russian);
        if (found == nullptr)
            return {};
        // The resource memory belongs to the module, so it is copied out; the explicit size keeps
        // embedded zero bytes.
        const auto* data = static_cast<const char*>(LockResource(LoadResource(Module, found)));
        return std::string(data, SizeofResource(Module, found));
    }

    HMODULE Module = nullptr;
};

TEST_F(ProgramFile, EveryResourceIsRussianOnly) {
    struct Resource {
        const wchar_t* Type;
        const wchar_t* Name;
    };
    const std::vector<Resource> resources{
        {RT_DIALOG, L"MAINWINDOW"},        {RT_DIALOG, MAKEINTRESOURCEW(1)},
        {RT_MENU, MAKEINTRESOURCEW(200)},  {RT_GROUP_ICON, L"ICON_1"},
        {RT_VERSION, MAKEINTRESOURCEW(1)}, {RT_MANIFEST, MAKEINTRESOURCEW(1)},
    };
    for (const Resource& resource : resources) {
        std::vector<WORD> languages;
        EnumResourceLanguagesW(
            Module, resource.Type, resource.Name,
            [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) -> BOOL {
                reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
                // Returning FALSE would stop at the first language and hide a second one.
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&languages));
        // A missing resource leaves the list empty and fails too. The type is a number held in a
        // pointer, so it is printed as a number, not read as text.
        EXPECT_EQ(languages, std::vector<WORD>{Russian})
            << "type " << reinterpret_cast<ULONG_PTR>(resource.Type);
    }
}

// Both programs: the window's and merniks-calc.exe, each under its own name.
struct ProgramVersionCase {
    const wchar_t* File;
    const wchar_t* Description;
};

class ProgramVersion : public ProgramFile,
                       public ::testing::WithParamInterface<ProgramVersionCase> {
protected:
    // Replaces the base SetUp instead of calling it, since a second Open would overwrite the first
    // handle.
    void SetUp() override { Open(GetParam().File); }
};

TEST_P(ProgramVersion, IsTwoPointZeroWithNameDescriptionCompanyAndCopyright) {
    const std::string version = Bytes(RT_VERSION, MAKEINTRESOURCEW(1));
    ASSERT_GT(version.size(), sizeof(VS_FIXEDFILEINFO));
    // The fixed part follows the root block's key "VS_VERSION_INFO", aligned to 4 bytes.
    const std::size_t at = version.find("\xBD\x04\xEF\xFE");
    ASSERT_NE(at, std::string::npos);
    VS_FIXEDFILEINFO fixed{};
    // Copied into a real structure because the match may lie at any alignment in the string.
    version.copy(reinterpret_cast<char*>(&fixed), sizeof fixed, at);
    // Major version in the high word, minor in the low: 0x00020000 is 2.0.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

    // Compares UTF-16 bytes without a terminator, so a text also matches inside a longer one.
    const auto has = [&](std::wstring_view text) {
        const std::string bytes(reinterpret_cast<const char*>(text.data()),
                                text.size() * sizeof(wchar_t));
        return version.find(bytes) != std::string::npos;
    };
    // 041904B0 names the string table: 0x0419 is language 1049, 0x04B0 is code page 1200, Unicode.
    for (const std::wstring_view text :
         {L"ProductName", L"Мерникс", L"FileDescription", GetParam().Description, L"FileVersion",
          L"2.0", L"041904B0", L"CompanyName", L"LegalCopyright",
          L"Copyright © 2026 Мерникс developers", L"OriginalFilename", GetParam().File})
        EXPECT_TRUE(has(text)) << win32::ToUtf8(text);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramVersion,
    ::testing::Values(ProgramVersionCase{L"merniks.exe", L"Расчет НДС и налога с продаж"},
                      ProgramVersionCase{L"merniks-calc.exe",
                                         L"Расчет НДС и налога с продаж в командной строке"}),
    [](const auto& info) {
        // Test names can't hold dots or hyphens. Index 7 follows "merniks": '-' in
        // merniks-calc.exe, '.' in merniks.exe.
        return std::string(info.param.File[7] == L'-' ? "CommandLine" : "Window");
    });

TEST_F(ProgramFile, ManifestRunsAsInvokerSystemDpiAwareWithoutCommonControlsSix) {
    const std::string manifest = Bytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
    for (const char* part :
         {"level=\"asInvoker\"", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", ">true</dpiAware>", ">system</dpiAwareness>"})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    // An empty manifest would pass here, but the searches above have failed by then.
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
}

} // namespace
} // namespace merniks
