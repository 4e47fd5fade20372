#!/usr/bin/env python3
"""Presses keys on an X display as a keyboard would, with a keyboard-layout group locked.

Usage: press-keys.py GROUP KEY...   (DISPLAY names the display; KEY is a keysym name)

The group is locked first and checked; each key is then pressed and released through XTest by
its keycode, so the server adds the group to the state of every key event it sends.
"""
import ctypes
import sys
import time

XkbUseCoreKbd = 0x0100


class XkbStateRec(ctypes.Structure):
    _fields_ = [("group", ctypes.c_ubyte), ("locked_group", ctypes.c_ubyte),
                ("base_group", ctypes.c_ushort), ("latched_group", ctypes.c_ushort),
                ("mods", ctypes.c_ubyte), ("base_mods", ctypes.c_ubyte),
                ("latched_mods", ctypes.c_ubyte), ("locked_mods", ctypes.c_ubyte),
                ("compat_state", ctypes.c_ubyte), ("grab_mods", ctypes.c_ubyte),
                ("compat_grab_mods", ctypes.c_ubyte), ("lookup_mods", ctypes.c_ubyte),
                ("compat_lookup_mods", ctypes.c_ubyte), ("ptr_buttons", ctypes.c_ushort)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    group = int(sys.argv[1])
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
    x11.XkbGetState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(XkbStateRec)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("press-keys: cannot open the display")
    x11.XkbLockGroup(display, XkbUseCoreKbd, group)
    x11.XSync(display, 0)
    state = XkbStateRec()
    x11.XkbGetState(display, XkbUseCoreKbd, ctypes.byref(state))
    if state.group != group:
        sys.exit(f"press-keys: group {group} is not active (group {state.group})")
    for name in sys.argv[2:]:
        keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
        if keycode == 0:
            sys.exit(f"press-keys: no key for {name}")
        xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
        x11.XSync(display, 0)
        time.sleep(0.1)


if __name__ == "__main__":
    main()
