#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace merniks::win32 {

// What a screen reader is told of one window, beyond what the system's own accessible object
// for its class says: an empty text leaves the system's answer.
struct Annotation {
    std::wstring Name;
    bool NameFromText = false; // the window's text now, its '&' marks left out
    bool Unnamed = false;      // no name at all, whatever the system would say
    std::wstring Description;
    LONG Role = 0;
    bool ValueFromText = false; // a result: the number is its value, the name its place
};

// The system's accessible object for a window's client with the annotation put over it; the
// rest, children and navigation included, is the system's. Answers WM_GETOBJECT.
LRESULT AnnotatedClientObject(HWND window, WPARAM wParam, const Annotation& annotation);

} // namespace merniks::win32
