#pragma once

// The Windows headers in the order they need: <windows.h> before the others.
// clang-format off
#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on
