// The C++ library throws its logic and runtime errors with their text in a std::string, and the
// code behind that (two string implementations and what they pull in) is a quarter of the
// program. Nothing in the program catches these by type or reads their text: its barrier keeps
// and rethrows whatever comes, and the end is the quiet terminate. So here they unwind the same
// frames, carrying the library's text in a buffer of their own.
// Linked into the program (and its own test) only; the other tests keep the library's own.

#include <bits/functexcept.h>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryError final : public std::exception {
public:
    explicit LibraryError(const char* what) noexcept {
        std::snprintf(Text, sizeof Text, "%s", what);
    }
    LibraryError(const char* format, std::va_list arguments) noexcept {
        std::vsnprintf(Text, sizeof Text, format, arguments);
    }
    const char* what() const noexcept override { return Text; }

private:
    // Long enough for any of the library's messages; a longer one is cut, never overrun.
    char Text[256];
};

} // namespace

namespace std {

void __throw_bad_exception() {
    throw std::bad_exception();
}
void __throw_bad_alloc() {
    throw std::bad_alloc();
}
void __throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}
void __throw_bad_cast() {
    throw std::bad_cast();
}
void __throw_bad_typeid() {
    throw std::bad_typeid();
}

void __throw_logic_error(const char* what) {
    throw LibraryError(what);
}
void __throw_domain_error(const char* what) {
    throw LibraryError(what);
}
void __throw_invalid_argument(const char* what) {
    throw LibraryError(what);
}
void __throw_length_error(const char* what) {
    throw LibraryError(what);
}
void __throw_out_of_range(const char* what) {
    throw LibraryError(what);
}
void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    LibraryError error(format, arguments);
    va_end(arguments);
    throw error;
}
void __throw_runtime_error(const char* what) {
    throw LibraryError(what);
}
void __throw_range_error(const char* what) {
    throw LibraryError(what);
}
void __throw_overflow_error(const char* what) {
    throw LibraryError(what);
}
void __throw_underflow_error(const char* what) {
    throw LibraryError(what);
}

} // namespace std
