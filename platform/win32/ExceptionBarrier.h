#pragma once

#include <windows.h>

#include <exception>
#include <utility>

namespace merniks::win32 {

// Nothing may unwind through the system's frames. A handler's exception is kept here, the
// running loops (the program's and any modal one) are told to end, and it is thrown again
// once control is back in our own frames.
class ExceptionBarrier {
public:
    template <class Result, class Handler> Result Run(Result failed, Handler&& handler) noexcept {
        try {
            return std::forward<Handler>(handler)();
        } catch (...) {
            if (!Pending)
                Pending = std::current_exception();
            PostQuitMessage(1);
            return failed;
        }
    }

    // The exception now ends the loops itself: the quit message asked for is taken back, so
    // that a later loop on this thread (a message box, the caller's own) still runs.
    void RethrowPending() {
        if (!Pending)
            return;
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        std::rethrow_exception(std::exchange(Pending, nullptr));
    }

private:
    std::exception_ptr Pending;
};

} // namespace merniks::win32
