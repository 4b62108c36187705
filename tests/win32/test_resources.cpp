// The program's resources, read back from this executable, which carries the same ones.
#include "check.h"
#include "host/win32/resources/resource.h"

#include <string>
#include <windows.h>

namespace {

// The string is built from the returned length, not from a search for the terminator.
std::wstring ownPath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

// Resource data is not null-terminated, so its size comes from SizeofResource. A missing resource
// gives an empty string, which fails the text searches made on it.
std::string resourceText(LPCWSTR type, LPCWSTR name) {
    HRSRC resource = FindResourceW(nullptr, name, type);
    if (!resource)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, resource);
    return std::string(static_cast<const char*>(LockResource(loaded)),
                       SizeofResource(nullptr, resource));
}

} // namespace

TEST_CASE(resources, versionBlock) {
    const std::wstring path = ownPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    CHECK(size > 0);
    std::string block(size, '\0');
    CHECK(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    // VerQueryValueW returns pointers into block, so the buffer must stay alive and unchanged
    // while the fields are read.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    CHECK(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    // A failed CHECK does not leave the test, so the pointer is tested again before it is used.
    if (fixed) {
        CHECK_EQ(fixed->dwSignature, DWORD{0xFEEF04BD});
        // The version is packed as four 16-bit words, two in each DWORD: 1 and 2 in the upper one,
        // 0 and 39 in the lower. The string fields write the same version as 1.2.0+39.
        CHECK_EQ(HIWORD(fixed->dwFileVersionMS), 1);
        CHECK_EQ(LOWORD(fixed->dwFileVersionMS), 2);
        CHECK_EQ(HIWORD(fixed->dwFileVersionLS), 0);
        CHECK_EQ(LOWORD(fixed->dwFileVersionLS), 39);
        CHECK_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        CHECK_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        CHECK_EQ(fixed->dwFileType, DWORD{VFT_APP});
    }

    struct Field {
        const wchar_t* name;
        std::wstring expected;
    };
    const Field fields[] = {
        {L"FileVersion", L"1.2.0+39"},       {L"ProductVersion", L"1.2.0+39"},
        {L"FileDescription", L"studyquill"}, {L"InternalName", L"studyquill"},
        {L"ProductName", L"studyquill"},     {L"OriginalFilename", L"studyquill.exe"},
    };
    for (const Field& field : fields) {
        // Copies each wide character into a char, which works because the field names are plain
        // ASCII.
        check::Row row(std::string(field.name, field.name + wcslen(field.name)));
        // The eight hex digits select the string table: language 0409, then code page 04e4, which
        // is 1252. A block compiled for another pair would not be found.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + field.name;
        wchar_t* value = nullptr;
        UINT length = 0;
        CHECK(
            VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
        // A missing field leaves the pointer null and is compared as an empty string, so the
        // failure shows the expected text instead of crashing.
        CHECK_EQ(std::wstring(value ? value : L""), field.expected);
    }
}

TEST_CASE(resources, iconAndManifest) {
    CHECK(FindResourceW(nullptr, MAKEINTRESOURCEW(IDI_APP_ICON), MAKEINTRESOURCEW(14)) !=
          nullptr); // RT_GROUP_ICON
    for (const int size : {16, 32, 48, 256}) {
        check::Row row("icon " + std::to_string(size));
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON),
                                 IMAGE_ICON, size, size, 0);
        CHECK(icon != nullptr);
        // An icon loaded without LR_SHARED belongs to the caller, so each one is destroyed before
        // the next size is tried.
        if (icon)
            DestroyIcon(static_cast<HICON>(icon));
    }
    const std::string manifest = resourceText(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    // These are plain text searches, so the manifest must keep this exact spelling, including the
    // double quotes around the level.
    CHECK(manifest.find("<dpiAwareness") != std::string::npos);
    CHECK(manifest.find(">PerMonitorV2<") != std::string::npos);
    CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
    for (const char* windows :
         {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
          "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"}) {
        // Each identifier is its own row, so a failure names the one that is missing from the
        // manifest.
        check::Row row(windows);
        CHECK(manifest.find(windows) != std::string::npos);
    }
}
