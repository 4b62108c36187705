// The title bar follows "AppsUseLightTheme", read from the registry of the Wine prefix.
#include "check.h"
#include "host/win32/host_window.h"
#include "host/win32/title_bar_theme.h"
#include "stub_embedding.h"

#include <optional>

namespace {

// Relative to HKEY_CURRENT_USER, so the cases change the setting of the user who runs them.
constexpr const wchar_t* kPersonalize =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Holds a copy of the value, not the pointer, because the caller's variable need not outlive the
// call.
struct AttributeCall {
    DWORD attribute;
    BOOL value;
    DWORD size;
};
std::vector<AttributeCall> g_calls;

// Matches the signature of the attribute setter and reports success. The pointer is read only when
// the size fits a BOOL; otherwise -1 is stored, which equals neither TRUE nor FALSE.
HRESULT WINAPI recordAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    g_calls.push_back(
        {attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1, size});
    return S_OK;
}

// Writes the DWORD, or deletes the value for nullopt, so that a missing setting stays distinct
// from 0.
void setLightTheme(std::optional<DWORD> value) {
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &*value,
                        sizeof *value);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
    }
}

// Recording for the length of a case, and the setting removed afterwards.
struct Recording {
    // Must exist before the window is created, since creation already sets the attribute.
    Recording() {
        g_calls.clear();
        win32::setWindowAttributeSetter(&recordAttribute);
    }
    // Declared ahead of the window in both cases, so it is destroyed after it and calls made
    // during the window's destruction still reach the recorder.
    ~Recording() {
        win32::setWindowAttributeSetter(nullptr);
        setLightTheme(std::nullopt);
    }
};

const std::vector<win32::PluginEntry> kNoPlugins;

} // namespace

TEST_CASE(title_bar, followsAppsUseLightThemeAtCreation) {
    struct Case {
        const char* name;
        std::optional<DWORD> setting;
        std::optional<BOOL> dark; // nullopt: nothing asked of the window manager
    };
    // The sense is inverted: setting 0 (no light theme) expects TRUE for dark, while 1 and 2
    // expect FALSE.
    const Case cases[] = {
        {"dark applications", 0, TRUE},
        {"light applications", 1, FALSE},
        {"any other value is light", 2, FALSE},
        {"setting missing", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        check::Row row(c.name);
        Recording recording;
        setLightTheme(c.setting);
        stub::Embedding engine(96);
        win32::HostWindow window(engine, {}, kNoPlugins);
        CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));
        if (c.dark) {
            CHECK_EQ(g_calls.size(), size_t{1});
            // Keeps the index off an empty list when the size check above has failed.
            if (!g_calls.empty()) {
                CHECK_EQ(g_calls[0].attribute, DWORD{20}); // DWMWA_USE_IMMERSIVE_DARK_MODE
                CHECK_EQ(g_calls[0].size, DWORD{4});
                CHECK_EQ(g_calls[0].value, *c.dark);
            }
        } else {
            CHECK(g_calls.empty());
        }
    }
}

TEST_CASE(title_bar, followsAChangeWhileRunning) {
    Recording recording;
    setLightTheme(1);
    stub::Embedding engine(96);
    win32::HostWindow window(engine, {}, kNoPlugins);
    CHECK(window.create(L"studyquill", {10, 10}, {400, 300}));

    struct Step {
        const char* name;
        std::optional<DWORD> setting;
        UINT message;
        const wchar_t* text;
        std::optional<BOOL> dark;
    };
    // One window goes through the steps in order. In the third the registry already says dark
    // while the window was last set to light, so a handler that ignored the text "intl" would be
    // recorded. In the fourth the message counts but there is no value to apply.
    const Step steps[] = {
        {"dark, colourisation change", 0, WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, TRUE},
        {"light, colour set change", 1, WM_SETTINGCHANGE, L"ImmersiveColorSet", FALSE},
        {"dark, another setting", 0, WM_SETTINGCHANGE, L"intl", std::nullopt},
        {"removed, colourisation change", std::nullopt, WM_DWMCOLORIZATIONCOLORCHANGED, nullptr,
         std::nullopt},
    };
    for (const Step& step : steps) {
        check::Row row(step.name);
        // Drops the calls of the creation and of the previous step, so the count of 1 belongs to
        // this message alone.
        g_calls.clear();
        setLightTheme(step.setting);
        // SendMessageW returns after the window has handled the message, so the result can be
        // checked without pumping.
        SendMessageW(window.handle(), step.message, 0, reinterpret_cast<LPARAM>(step.text));
        if (step.dark) {
            CHECK_EQ(g_calls.size(), size_t{1});
            if (!g_calls.empty())
                CHECK_EQ(g_calls[0].value, *step.dark);
        } else {
            CHECK(g_calls.empty());
        }
    }
}
