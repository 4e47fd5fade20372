/*
 * Holds constants alone, which are ORed together into a style word or an extended style word. In a
 * style word the upper 16 bits mean the same for every window, while the lower 16 depend on the
 * window class: 0x1 is a default push button for BUTTON but centred text for STATIC. Dialog,
 * button, static and edit values must therefore not be mixed.
 */
#pragma once

// The window, dialog and control style bits that the resource script writes, as the Win32
// documentation gives their values. The writer runs on the build machine, without windows.h.

#include <cstdint>

namespace merniks::win32::bits {

inline constexpr std::uint32_t WsPopup = 0x80000000;
inline constexpr std::uint32_t WsChild = 0x40000000;
inline constexpr std::uint32_t WsVisible = 0x10000000;
// Two bits, one of them WsBorder, so a caption always brings a border.
inline constexpr std::uint32_t WsCaption = 0x00C00000;
inline constexpr std::uint32_t WsBorder = 0x00800000;
inline constexpr std::uint32_t WsSysMenu = 0x00080000;
inline constexpr std::uint32_t WsThickFrame = 0x00040000;
inline constexpr std::uint32_t WsGroup = 0x00020000;
inline constexpr std::uint32_t WsTabStop = 0x00010000;

inline constexpr std::uint32_t Ds3dLook = 0x0004;
inline constexpr std::uint32_t DsSetFont = 0x0040;
inline constexpr std::uint32_t DsModalFrame = 0x0080;
inline constexpr std::uint32_t DsContextHelp = 0x2000;

// Extended styles go in a word of their own: WsExStaticEdge has the same value as WsGroup.
inline constexpr std::uint32_t WsExStaticEdge = 0x00020000;
inline constexpr std::uint32_t WsExClientEdge = 0x00000200;

// Kinds up to 0x9 are numbers, not flags: ORing 0x7 with 0x9 would give 0xF, a different kind.
inline constexpr std::uint32_t BsPushButton = 0x0;
inline constexpr std::uint32_t BsDefPushButton = 0x1;
inline constexpr std::uint32_t BsAutoCheckBox = 0x3;
inline constexpr std::uint32_t BsGroupBox = 0x7;
inline constexpr std::uint32_t BsAutoRadioButton = 0x9;
inline constexpr std::uint32_t BsCenter = 0x300;
inline constexpr std::uint32_t BsFlat = 0x8000;

inline constexpr std::uint32_t SsLeft = 0x0;
inline constexpr std::uint32_t SsCenter = 0x1;

inline constexpr std::uint32_t EsLeft = 0x0;
inline constexpr std::uint32_t EsAutoHScroll = 0x80;
inline constexpr std::uint32_t EsNumber = 0x2000;

} // namespace merniks::win32::bits
