#pragma once

// Window class names of the backend, which the robot looks for too.

namespace merniks::win32 {

inline constexpr wchar_t FrameClass[] = L"MerniksFrame";
inline constexpr wchar_t PostClass[] = L"MerniksPost";
// The system's class of dialog windows, message boxes included.
inline constexpr wchar_t DialogClass[] = L"#32770";

} // namespace merniks::win32
