#pragma once

// A class's response table: command id -> member handler. A class looks up its own table and
// falls through to its base class; a window that handles nothing hands the command to its parent.

#include <span>

namespace merniks {

template <class T> struct Response {
    int Id;
    void (T::*Handler)();
};

template <class T> bool Respond(T& self, std::span<const Response<T>> table, int id) {
    for (const Response<T>& row : table) {
        if (row.Id == id) {
            (self.*row.Handler)();
            return true;
        }
    }
    return false;
}

} // namespace merniks
